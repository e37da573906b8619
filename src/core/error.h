// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>

namespace vintrel {

// The one error type of the program. Its message is the German text the window shows; handlers never
// catch it, the dispatch point in MainForm does.
class Error : public std::exception {
public:
    explicit Error(QString message);

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The message of the exception being handled, for a catch block: an Error's own text, "Zu wenig
// Arbeitsspeicher" when memory ran out, or what any other standard exception says. Anything else is rethrown.
QString currentErrorMessage();

// The text an error is shown with: a full stop is added when the message's last character sorts after ".".
QString errorDisplayText(const QString& message);

} // namespace vintrel
