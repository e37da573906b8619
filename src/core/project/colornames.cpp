// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/colornames.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/project/integertext.h"

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// Turns a colour value into the text of a setting and back, with one table serving both
// directions. Both searches walk the table from the top and stop at the first hit, so its order
// decides which entry wins. What the table lacks goes out as hex digits and comes in through the
// integer reader. Values carry red in the lowest byte, so 0x00000080 is a dark red and 0x00800000
// a dark blue.
constexpr std::array<ColorName, 42> colorNames{{
    {u"clBlack", kBlack},
    {u"clMaroon", 0x00000080},
    {u"clGreen", 0x00008000},
    {u"clOlive", 0x00008080},
    {u"clNavy", 0x00800000},
    {u"clPurple", kPurple},
    {u"clTeal", 0x00808000},
    {u"clGray", 0x00808080},
    {u"clSilver", 0x00C0C0C0},
    {u"clRed", kRed},
    {u"clLime", 0x0000FF00},
    {u"clYellow", 0x0000FFFF},
    {u"clBlue", kBlue},
    {u"clFuchsia", 0x00FF00FF},
    {u"clAqua", 0x00FFFF00},
    {u"clWhite", kWhite},
    {u"clScrollBar", systemColor(0)},
    {u"clBackground", systemColor(1)},
    {u"clActiveCaption", systemColor(2)},
    {u"clInactiveCaption", systemColor(3)},
    {u"clMenu", systemColor(4)},
    {u"clWindow", systemColor(5)},
    {u"clWindowFrame", systemColor(6)},
    {u"clMenuText", systemColor(7)},
    {u"clWindowText", systemColor(8)},
    {u"clCaptionText", systemColor(9)},
    {u"clActiveBorder", systemColor(10)},
    {u"clInactiveBorder", systemColor(11)},
    {u"clAppWorkSpace", systemColor(12)},
    {u"clHighlight", systemColor(13)},
    {u"clHighlightText", systemColor(14)},
    {u"clBtnFace", systemColor(15)},
    {u"clBtnShadow", systemColor(16)},
    {u"clGrayText", systemColor(17)},
    {u"clBtnText", systemColor(18)},
    {u"clInactiveCaptionText", systemColor(19)},
    {u"clBtnHighlight", systemColor(20)},
    {u"cl3DDkShadow", systemColor(21)},
    {u"cl3DLight", systemColor(22)},
    {u"clInfoText", systemColor(23)},
    {u"clInfoBk", systemColor(24)},
    {u"clNone", 0x1FFFFFFF},
}};

char16_t asciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

// Only A-Z fold: Qt's Unicode folding would also let e.g. the Kelvin sign match a "k".
bool equalsIgnoringAsciiCase(QStringView text, QStringView name) {
    // The loop indexes both texts by the length of the first, so unequal lengths must leave here;
    // an empty text thus matches no entry.
    if (text.size() != name.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (asciiLower(text[i].unicode()) != asciiLower(name[i].unicode()))
            return false;
    }
    return true;
}

std::optional<std::int32_t> colorFromName(QStringView text) {
    for (const ColorName& entry : colorNames) {
        if (equalsIgnoringAsciiCase(text, entry.name))
            return entry.value;
    }
    return std::nullopt;
}

} // namespace

std::span<const ColorName> colorNameTable() { return colorNames; }

QString colorSettingText(std::int32_t color) {
    for (const ColorName& entry : colorNames) {
        if (entry.value == color)
            return entry.name.toString();
    }
    // The unsigned cast yields the bit pattern, so -1 becomes "$FFFFFFFF"; the padding brings
    // 0x1234 to "$00001234".
    return u'$' + QString::number(static_cast<std::uint32_t>(color), 16).toUpper().rightJustified(8, u'0');
}

std::int32_t parseColorSetting(QStringView text) {
    // Names are tried first; only a text that matches none reaches the integer reader, and one
    // that fails there too ends in the exception, so no default colour is returned.
    if (const auto named = colorFromName(text))
        return *named;
    if (const auto number = parseInteger(text))
        return *number;
    throw Error(messages::notAnInteger(text));
}

} // namespace vintrel
