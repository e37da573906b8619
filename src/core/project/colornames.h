// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colors.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>

namespace vintrel {

struct ColorName {
    QStringView name;
    std::int32_t value;
};

// All 42 named colours in lookup order; the entries from clScrollBar (0x80000000) to clInfoBk
// (0x80000018) are system-colour references.
std::span<const ColorName> colorNameTable();

// The table name spelled as in the table, otherwise "$" and eight upper-case hex digits of the bit pattern.
QString colorSettingText(std::int32_t color);

// A table name in any mix of ASCII letter case, or an integer text; throws Error for anything else.
[[nodiscard]] std::int32_t parseColorSetting(QStringView text);

} // namespace vintrel
