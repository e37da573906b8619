#include "core/menu/fields.h"

namespace vintrel {

namespace {

// One walk for both forms of a line: ";" is one byte in Windows-1252, so the bytes split exactly as the text.
template <class View, class Separator> View field(int mode, View line, Separator separator) {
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

} // namespace

QString gettocken(int mode, QStringView line) { return gettockenView(mode, line).toString(); }

QStringView gettockenView(int mode, QStringView line) { return field(mode, line, u';'); }

QByteArrayView gettockenView(int mode, QByteArrayView line) { return field(mode, line, ';'); }

} // namespace vintrel
