// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/contrast.h"

#include "core/colors.h"

#include <algorithm>
#include <cmath>

namespace vintrel {

namespace {

// Weighs the linearised channels of two colours into luminances and compares them, giving the
// ratio and its display text.
double channelLuminance(std::uint8_t byte) {
    const double c = double(byte) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(std::int32_t color) {
    const RgbBytes rgb = rgbBytes(color);
    return 0.2126 * channelLuminance(rgb.red) + 0.7152 * channelLuminance(rgb.green) +
           0.0722 * channelLuminance(rgb.blue);
}

} // namespace

double contrastRatio(std::int32_t foreground, std::int32_t background) {
    const double a = relativeLuminance(foreground);
    const double b = relativeLuminance(background);
    // Larger over smaller makes the argument order irrelevant: black and white give 1.05 / 0.05 =
    // 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// 4.46 becomes 44.6, then 45, and reads "4,5".
QString ratioText(double ratio) { return QString::number(std::round(ratio * 10.0) / 10.0, 'f', 1).replace(u'.', u','); }

} // namespace vintrel
