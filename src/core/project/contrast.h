// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

namespace vintrel {

// WCAG 2 contrast ratio of two colour values (red in the lowest byte; the highest byte is ignored, as the page
// ignores it), from 1 to 21.
double contrastRatio(std::int32_t foreground, std::int32_t background);

// Below it, normal text is too hard to read.
inline constexpr double kMinimumContrast = 4.5;

// "4,5": German, rounded (not cut) to one decimal.
QString ratioText(double ratio);

} // namespace vintrel
