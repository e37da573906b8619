// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"

#include "core/messages.h"

#include <new>

namespace vintrel {

// m_utf8 is converted from the member, as the parameter is already moved from; this relies on
// m_message being declared first.
Error::Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

QString currentErrorMessage() {
    try {
        // Rethrows the current exception to sort it by type; with none being handled, this
        // terminates the program.
        throw;
    } catch (const Error& error) {
        return error.message();
    } catch (const std::bad_alloc&) {
        return messages::outOfMemory();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
}

// "Fehler" becomes "Fehler."; "Fehler!" stays, since "!" sorts before ".".
QString errorDisplayText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

} // namespace vintrel
