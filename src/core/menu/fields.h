#pragma once

#include <QByteArrayView>
#include <QString>

namespace vintrel {

// Field `mode` (1 name, 2 link, 3 target, 4 flag and the rest) of a record line "name;link;target;flag".
// Any other mode gives the empty text. When a hand-edited line lacks the separator that would end the
// field, the field runs to the end of the line; when it lacks the one that would start it, it is empty.
QString gettocken(int mode, QStringView line);
// The same field as a view into `line`, of its text or of its Windows-1252 bytes.
QStringView gettockenView(int mode, QStringView line);
QByteArrayView gettockenView(int mode, QByteArrayView line);

} // namespace vintrel
