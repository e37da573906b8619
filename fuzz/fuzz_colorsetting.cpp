// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a colour text: it reads as a colour whose text reads back to it, or raises the conversion
// error with the whole text.
#include "core/cp1252.h"
#include "core/error.h"
#include "core/project/colornames.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vintrel;
    const QString text = fromWindows1252(QByteArrayView(data, static_cast<qsizetype>(size)));
    std::int32_t color = 0;
    try {
        color = parseColorSetting(text);
    } catch (const Error& error) {
        if (error.message() != QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text))
            std::abort();
        return 0;
    }
    if (parseColorSetting(colorSettingText(color)) != color)
        std::abort();
    return 0;
}
