// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/menu/fields.h"

#include "core/textlines.h"

#include <algorithm>

namespace vintrel {

namespace {

// Field `field` (1 to 4) of a record line; the empty text for any other number or a missing field.
QStringView fieldAt(int field, QStringView line) {
    if (field < 1 || field > kFlagField) {
        return {};
    }
    qsizetype start = 0;
    for (int n = 1; n < field; ++n) {
        const qsizetype pos = line.indexOf(QLatin1Char(kRecordSeparator), start);
        if (pos < 0) {
            return {};
        }
        start = pos + 1;
    }
    // The flag field keeps every further ";": there is no quoting, so a ";" typed into a target ends up here.
    if (field == kFlagField) {
        return line.sliced(start);
    }
    const qsizetype end = line.indexOf(QLatin1Char(kRecordSeparator), start);
    return end < 0 ? line.sliced(start) : line.sliced(start, end - start);
}

} // namespace

QString recordLine(const QString& name, const QString& link, const QString& target, bool hasSubItems) {
    const QLatin1Char separator(kRecordSeparator);
    return name + separator + link + separator + target + separator +
           (hasSubItems ? QStringLiteral("yes") : QStringLiteral("no"));
}

QString recordField(int field, QStringView line) { return recordFieldView(field, line).toString(); }

QStringView recordFieldView(int field, QStringView line) { return fieldAt(field, line); }

// ";" is one byte in Windows-1252, so the bytes split exactly as the text. The line is read once for its first
// three separators: a search per field would stop and start three times per line.
RecordFields recordFields(QByteArrayView line) {
    const char* data = line.data();
    const qsizetype size = line.size();
    qsizetype separators[3] = {size, size, size};
    int found = 0;
    forEachByteOf<kRecordSeparator>(data, size, 0, [&](qsizetype at) {
        separators[found++] = at;
        return found < 3;
    });
    // A field without the separator that would start it is empty; one without the separator that ends it
    // runs to the end of the line.
    const auto field = [&](int n) {
        const qsizetype begin = n == 0 ? 0 : std::min(separators[n - 1] + 1, size);
        return QByteArrayView(data + begin, std::max<qsizetype>(separators[n] - begin, 0));
    };
    return {field(0), field(1), field(2)};
}

} // namespace vintrel
