// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace vintrel {

// A colour value is one 32-bit integer: an RGB colour keeps red in the lowest byte, green in the next and
// blue in the third; a value with the top bit set refers to a system colour by its low byte.
inline constexpr std::int32_t kBlack = 0x00000000;
inline constexpr std::int32_t kPurple = 0x00800080;
inline constexpr std::int32_t kRed = 0x000000FF;
inline constexpr std::int32_t kBlue = 0x00FF0000;
inline constexpr std::int32_t kWhite = 0x00FFFFFF;

struct RgbBytes {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// The low three bytes of a colour value. The highest byte is not looked at: the page writes a system colour's
// number as if it were red.
constexpr RgbBytes rgbBytes(std::int32_t color) {
    return {std::uint8_t(color & 0xFF), std::uint8_t((color >> 8) & 0xFF), std::uint8_t((color >> 16) & 0xFF)};
}

// The RGB colour value of three bytes.
constexpr std::int32_t colorValue(RgbBytes rgb) { return rgb.red | rgb.green << 8 | rgb.blue << 16; }

// Nothing in the highest byte.
constexpr bool isRgbColor(std::int32_t color) { return (color & 0xFF000000) == 0; }

// The value that refers to the system colour of a number, from 0.
constexpr std::int32_t systemColor(std::uint8_t number) { return std::int32_t(0x80000000u | number); }

// The number of the system colour a value refers to; none for an RGB colour or a value that is neither.
constexpr std::optional<int> systemColorNumber(std::int32_t color) {
    return (color & ~0xFF) == systemColor(0) ? std::optional<int>(color & 0xFF) : std::nullopt;
}

} // namespace vintrel
