#pragma once

#include <cstdint>

namespace vintrel {

// A colour value is one 32-bit integer: an RGB colour keeps red in the lowest byte, green in the next and
// blue in the third; a value with the top bit set refers to a system colour by its low byte.
inline constexpr std::int32_t clBlack = 0x00000000;
inline constexpr std::int32_t clPurple = 0x00800080;
inline constexpr std::int32_t clRed = 0x000000FF;
inline constexpr std::int32_t clBlue = 0x00FF0000;
inline constexpr std::int32_t clWhite = 0x00FFFFFF;

} // namespace vintrel
