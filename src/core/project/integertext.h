// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vintrel {

// Reads an integer text: leading spaces, then either "$" and at most eight significant hex digits
// (read as a 32-bit pattern), or an optional sign and decimal digits within the signed 32-bit range.
// Nothing may follow the digits. Gives nothing for any other text.
std::optional<std::int32_t> parseInteger(QStringView text);

// Plain decimal, "-" for negative values, no plus sign, no leading zeros.
QString integerText(std::int32_t value);

} // namespace vintrel
