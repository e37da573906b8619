// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace vintrel {

// Windows-1252 exists only at the file boundary. The five bytes the code page leaves unassigned map to
// the control characters of the same number, so every one of the 256 byte values round-trips.
QString fromWindows1252(QByteArrayView bytes);
// Characters the code page cannot hold become "?"; callers that must not lose anything check first.
QByteArray toWindows1252(QStringView text);
// The same into `out`, which takes text.size() bytes; gives the end of what was written.
char* encodeWindows1252(QStringView text, char* out);
bool fitsWindows1252(QStringView text);
// The same into `out`, which takes bytes.size() characters; gives the end of what was written.
QChar* fromWindows1252(QByteArrayView bytes, QChar* out);
bool fitsWindows1252(QChar c);

} // namespace vintrel
