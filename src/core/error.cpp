#include "core/error.h"

namespace vintrel {

Error::Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

QString invalidIndexMessage() { return QStringLiteral("Ungültiger Index"); }

} // namespace vintrel
