// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/menu/linelist.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstring>
#include <functional>

namespace vintrel {

// Where the generator writes the page: the pieces of a line, then its end. How a line ends is the sink's.
// A sink that gathers bytes lends the free part of its buffer, and a piece that fits there is copied in
// without a call: a page of a million entries is made of some ten million pieces.
class PageSink {
public:
    PageSink() = default;
    // A copy would write into the original's buffer.
    PageSink(const PageSink&) = delete;
    PageSink& operator=(const PageSink&) = delete;
    virtual ~PageSink() = default;
    virtual void append(QStringView text) = 0;
    // A text in Windows-1252, the form in which the record list and the tree keep theirs.
    void appendBytes(QByteArrayView windows1252) {
        const auto size = static_cast<std::size_t>(windows1252.size());
        if (size <= static_cast<std::size_t>(m_end - m_next)) {
            if (size > 0)
                std::memcpy(m_next, windows1252.data(), size);
            m_next += size;
            return;
        }
        appendBytesSlowly(windows1252);
    }
    virtual void endLine() = 0;

    void line(QStringView text) {
        append(text);
        endLine();
    }
    void lineBytes(QByteArrayView windows1252) {
        appendBytes(windows1252);
        endLine();
    }

protected:
    // Bytes that do not fit the lent buffer, or every byte when none is lent.
    virtual void appendBytesSlowly(QByteArrayView windows1252) = 0;
    // The free part of the buffer, [next, end), that appendBytes() may fill.
    void lendBuffer(char* next, char* end) {
        m_next = next;
        m_end = end;
    }
    char* m_next = nullptr;
    char* m_end = nullptr;
};

// The lines as texts, added to a list: the window's source lines.
class LineSink final : public PageSink {
public:
    explicit LineSink(QStringList& lines) : m_lines(lines) {}
    void append(QStringView text) override { m_line.append(text); }
    void endLine() override;

private:
    void appendBytesSlowly(QByteArrayView windows1252) override;

    QStringList& m_lines;
    QString m_line; // keeps its capacity from line to line
};

// The lines as a line list keeps them: Windows-1252 gathered in one block, handed to the list in one piece by
// finish(), so the window's source lines are filled at once and never line by line.
class LineListSink final : public PageSink {
public:
    explicit LineListSink(LineList& lines);
    void append(QStringView text) override;
    void endLine() override;
    // The lines written so far go after those the list holds.
    void finish();

private:
    void appendBytesSlowly(QByteArrayView windows1252) override;
    // Room for `bytes` more in the block, which then lends all its free room.
    char* reserve(qsizetype bytes);

    LineList& m_lines;
    QByteArray m_block;
};

// The page as a file holds it: Windows-1252 with CR LF after every line, gathered in a large buffer that is
// handed on whenever it is full and by flush().
class Windows1252Sink final : public PageSink {
public:
    using Output = std::function<void(QByteArrayView bytes)>;
    explicit Windows1252Sink(Output output, qsizetype bufferSize = qsizetype(1) << 20);
    void append(QStringView text) override;
    void endLine() override;
    void flush();

private:
    void appendBytesSlowly(QByteArrayView windows1252) override;
    template <class View, class Copy> void put(View piece, Copy copy);

    Output m_output;
    QByteArray m_buffer;
};

// The accessible page as a file holds it: UTF-8 with CR LF after every line, buffered as Windows1252Sink is. It
// lends no buffer, since every byte of Windows-1252 beyond ASCII becomes two or three.
class Utf8Sink final : public PageSink {
public:
    using Output = std::function<void(QByteArrayView bytes)>;
    explicit Utf8Sink(Output output, qsizetype bufferSize = qsizetype(1) << 20);
    void append(QStringView text) override;
    void endLine() override;
    void flush();

private:
    void appendBytesSlowly(QByteArrayView windows1252) override;
    void putCodePoint(char32_t codePoint);

    Output m_output;
    QByteArray m_buffer;
    char* m_at = nullptr;
    char* m_limit = nullptr;
};

} // namespace vintrel
