// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/integertext.h"

namespace vintrel {

namespace {

// Reads signed 32-bit integers from decimal or "$" hexadecimal text and writes them as decimal.
// Digits are gathered in a wider or unsigned number, with a check before each step that the next
// digit still fits.
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> parseInteger(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    if (i == n)
        return std::nullopt;

    if (text[i] == u'$') {
        ++i;
        if (i == n)
            return std::nullopt;
        std::uint32_t value = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(text[i]);
            // Above 0x0FFFFFFF eight significant digits are already in, and a ninth would push the
            // top one out. Leading zeros do not count. "$FFFFFFFF" gives -1.
            if (d < 0 || value > 0x0FFFFFFFu)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(d);
        }
        return static_cast<std::int32_t>(value);
    }

    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-') {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == n)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        const char16_t u = text[i].unicode();
        // Up to 214748364 one more digit makes at most 2147483649, far within 64 bits. The exact
        // limit waits for the sign, since 2147483648 fits only as a negative number.
        if (u < u'0' || u > u'9' || magnitude > 214748364)
            return std::nullopt;
        magnitude = magnitude * 10 + (u - u'0');
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

QString integerText(std::int32_t value) { return QString::number(value); }

} // namespace vintrel
