#include "core/menu/fields.h"

#include "core/textlines.h"

namespace vintrel {

namespace {

QStringView field(int mode, QStringView line, QChar separator) {
    if (mode < 1 || mode > 4) {
        return {};
    }
    qsizetype start = 0;
    for (int n = 1; n < mode; ++n) {
        const qsizetype pos = line.indexOf(separator, start);
        if (pos < 0) {
            return {};
        }
        start = pos + 1;
    }
    // The flag field keeps every further ";": there is no quoting, so a ";" typed into a target ends up here.
    if (mode == 4) {
        return line.sliced(start);
    }
    const qsizetype end = line.indexOf(separator, start);
    return end < 0 ? line.sliced(start) : line.sliced(start, end - start);
}

qsizetype separatorAt(QByteArrayView line, qsizetype from) {
    const qsizetype at = findFirstOf<';'>(line.data(), line.size(), from);
    return at < line.size() ? at : -1;
}

} // namespace

QString gettocken(int mode, QStringView line) { return gettockenView(mode, line).toString(); }

QStringView gettockenView(int mode, QStringView line) { return field(mode, line, u';'); }

// ";" is one byte in Windows-1252, so the bytes split exactly as the text.
RecordFields recordFields(QByteArrayView line) {
    QByteArrayView fields[3];
    qsizetype start = 0;
    for (QByteArrayView& part : fields) {
        const qsizetype end = separatorAt(line, start);
        if (end < 0) {
            part = line.sliced(start);
            break;
        }
        part = line.sliced(start, end - start);
        start = end + 1;
    }
    return {fields[0], fields[1], fields[2]};
}

} // namespace vintrel
