#include "core/menu/fields.h"

namespace vintrel {

QString gettocken(int mode, QStringView line) { return gettockenView(mode, line).toString(); }

QStringView gettockenView(int mode, QStringView line) {
    if (mode < 1 || mode > 4) {
        return {};
    }
    qsizetype start = 0;
    for (int separator = 1; separator < mode; ++separator) {
        const qsizetype pos = line.indexOf(u';', start);
        if (pos < 0) {
            return {};
        }
        start = pos + 1;
    }
    // The flag field keeps every further ";": there is no quoting, so a ";" typed into a target ends up here.
    if (mode == 4) {
        return line.sliced(start);
    }
    const qsizetype end = line.indexOf(u';', start);
    return end < 0 ? line.sliced(start) : line.sliced(start, end - start);
}

} // namespace vintrel
