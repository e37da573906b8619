// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace vintrel {

// The fields of a record line "name;link;target;flag". The flag says whether the item has sub-items ("yes").
enum RecordField : int { kNameField = 1, kLinkField = 2, kTargetField = 3, kFlagField = 4 };

// What ends a field of a record line; one byte in Windows-1252.
inline constexpr char kRecordSeparator = ';';

// The record line of a menu item. There is no escaping: the window keeps ";" out of the fields it writes.
QString recordLine(const QString& name, const QString& link, const QString& target, bool hasSubItems);

// Field `field` (1 to 4; the flag field holds the rest of the line) of a record line. Any other number gives
// the empty text. When a hand-edited line lacks the separator that would end the field, the field runs to the
// end of the line; when it lacks the one that would start it, it is empty.
QString recordField(int field, QStringView line);
// The same field as a view into `line`.
QStringView recordFieldView(int field, QStringView line);

// Fields 1 to 3 of a line in Windows-1252, split in one walk exactly as recordFieldView splits the text.
struct RecordFields {
    QByteArrayView name;
    QByteArrayView link;
    QByteArrayView target;
};
RecordFields recordFields(QByteArrayView line);

} // namespace vintrel
