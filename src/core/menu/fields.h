#pragma once

#include <QByteArrayView>
#include <QString>

namespace vintrel {

// Field `mode` (1 name, 2 link, 3 target, 4 flag and the rest) of a record line "name;link;target;flag".
// Any other mode gives the empty text. When a hand-edited line lacks the separator that would end the
// field, the field runs to the end of the line; when it lacks the one that would start it, it is empty.
QString gettocken(int mode, QStringView line);
// The same field as a view into `line`.
QStringView gettockenView(int mode, QStringView line);

// Fields 1 to 3 of a line in Windows-1252, split in one walk exactly as gettockenView splits the text.
struct RecordFields {
    QByteArrayView name;
    QByteArrayView link;
    QByteArrayView target;
};
RecordFields recordFields(QByteArrayView line);

} // namespace vintrel
