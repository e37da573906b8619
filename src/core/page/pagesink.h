#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace vintrel {

// Where the generator writes the page: the pieces of a line, then its end. How a line ends is the sink's.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void append(QStringView text) = 0;
    // A text in Windows-1252, the form in which the record list and the tree keep theirs.
    virtual void appendBytes(QByteArrayView windows1252) = 0;
    virtual void endLine() = 0;

    void line(QStringView text) {
        append(text);
        endLine();
    }
    void lineBytes(QByteArrayView windows1252) {
        appendBytes(windows1252);
        endLine();
    }
};

// The lines as texts, added to a list: the window's source lines.
class LineSink final : public PageSink {
public:
    explicit LineSink(QStringList& lines) : m_lines(lines) {}
    void append(QStringView text) override { m_line.append(text); }
    void appendBytes(QByteArrayView windows1252) override;
    void endLine() override;

private:
    QStringList& m_lines;
    QString m_line; // keeps its capacity from line to line
};

// The page as a file holds it: Windows-1252 with CR LF after every line, gathered in a large buffer that is
// handed on whenever it is full and by flush().
class Windows1252Sink final : public PageSink {
public:
    using Output = std::function<void(QByteArrayView bytes)>;
    explicit Windows1252Sink(Output output, qsizetype bufferSize = qsizetype(1) << 20);
    void append(QStringView text) override;
    void appendBytes(QByteArrayView windows1252) override;
    void endLine() override;
    void flush();

private:
    template <class View, class Copy> void put(View piece, Copy copy);

    Output m_output;
    QByteArray m_buffer;
    qsizetype m_used = 0;
};

} // namespace vintrel
