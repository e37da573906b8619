#pragma once

#include <QString>

#include <exception>

namespace vintrel {

// The one error type of the program. Its message is the German text the window shows; handlers never
// catch it, the dispatch point in TForm1 does.
class Error : public std::exception {
public:
    explicit Error(QString message);

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Messages raised in more than one place.
QString invalidIndexMessage();

} // namespace vintrel
