#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>

namespace vintrel {

// Colours are 32-bit values: an RGB colour keeps red in the lowest byte; a value with the top bit set
// refers to a system colour by its low byte.
struct ColorName {
    QStringView name;
    std::int32_t value;
};

inline constexpr std::int32_t clBlack = 0x00000000;
inline constexpr std::int32_t clPurple = 0x00800080;
inline constexpr std::int32_t clRed = 0x000000FF;
inline constexpr std::int32_t clBlue = 0x00FF0000;
inline constexpr std::int32_t clWhite = 0x00FFFFFF;

// All 42 named colours in lookup order; the entries from clScrollBar (0x80000000) to clInfoBk
// (0x80000018) are system-colour references.
std::span<const ColorName> colorNameTable();

// The table name spelled as in the table, otherwise "$" and eight upper-case hex digits of the bit pattern.
QString colortotext(std::int32_t color);

// A table name in any mix of ASCII letter case, or an integer text; throws Error for anything else.
[[nodiscard]] std::int32_t texttocolor(QStringView text);

} // namespace vintrel
