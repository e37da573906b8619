// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp1252.h"

#include <array>

namespace vintrel {

namespace {

// 0x80..0x9F; the unassigned bytes map to themselves.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for one UTF-16 unit, or -1 when there is none. Units below 0x80 and from 0xA0 to 0xFF
// are their own byte; the rest are searched for in kHigh, so U+20AC at index 0 gives 0x80, while
// U+0080, which has no entry, gives -1.
int byteFor(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == u)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// The byte of every character up to the last one the code page holds; "?" for those it does not.
constexpr char16_t kLastMapped = 0x2122;
const std::array<char, kLastMapped + 1>& encodeTable() {
    // Built on the first call and kept, so encoding indexes an array instead of searching kHigh
    // for each character.
    static const auto table = [] {
        std::array<char, kLastMapped + 1> bytes{};
        for (std::size_t u = 0; u < bytes.size(); ++u) {
            const int b = byteFor(char16_t(u));
            // The -1 has to be caught before the cast, which would turn it into byte 0xFF, a real
            // letter.
            bytes[u] = static_cast<char>(b < 0 ? '?' : b);
        }
        return bytes;
    }();
    return table;
}

} // namespace

QChar* fromWindows1252(QByteArrayView bytes, QChar* out) {
    for (const char c : bytes) {
        // Plain char may be signed; bytes from 0x80 up would then be negative and miss the range
        // test.
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QString fromWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    fromWindows1252(bytes, text.data());
    return text;
}

char* encodeWindows1252(QStringView text, char* out) {
    const auto& table = encodeTable();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *out++ = u < 0x80 ? static_cast<char>(u) : u <= kLastMapped ? table[u] : '?';
    }
    return out;
}

QByteArray toWindows1252(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    encodeWindows1252(text, bytes.data());
    return bytes;
}

// Asks byteFor, not the table, where a real "?" and a replacement look the same.
bool fitsWindows1252(QChar c) { return byteFor(c.unicode()) >= 0; }

bool fitsWindows1252(QStringView text) {
    for (const QChar c : text) {
        if (!fitsWindows1252(c))
            return false;
    }
    return true;
}

} // namespace vintrel
