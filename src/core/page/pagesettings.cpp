// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/page/pagesettings.h"

#include <array>

namespace vintrel {

namespace {

using S = PageSettings;

PageSetting text(const char* key, QString S::*member) {
    return {QString::fromLatin1(key), SettingKind::Text, QString(), member};
}
PageSetting integer(const char* key, std::int32_t S::*member) {
    return {QString::fromLatin1(key), SettingKind::Integer, std::int32_t{0}, member};
}
PageSetting flag(const char* key, bool S::*member) {
    return {QString::fromLatin1(key), SettingKind::Flag, true, member};
}
PageSetting color(const char* key, std::int32_t S::*member, std::int32_t defaultColor) {
    return {QString::fromLatin1(key), SettingKind::Color, defaultColor, member};
}

} // namespace

std::span<const PageSetting> pageSettingTable() {
    static const std::array table{
        text("cbfont", &S::font),
        text("cbfont2", &S::alternativeFont),
        integer("fontsize", &S::fontSize),
        flag("fontstandard", &S::fontStandard),
        color("panel1", &S::textColor, kBlack),
        color("panel2", &S::backgroundColor, kWhite),
        color("panel3", &S::linkColor, kBlue),
        color("panel4", &S::visitedLinkColor, kPurple),
        color("panel5", &S::activeLinkColor, kRed),
        color("panel6", &S::hoverLinkColor, kRed),
        flag("fontcolorstandard", &S::textColorStandard),
        flag("bgroundstandard", &S::backgroundColorStandard),
        integer("ufontsize", &S::subItemFontSize),
        integer("leftmar", &S::subItemLeftMargin),
        flag("upointstandard", &S::subItemStandard),
        text("picfile", &S::backgroundPicture),
        flag("picstandard", &S::backgroundPictureStandard),
        flag("linku", &S::linkUnderlined),
        flag("vlinku", &S::visitedLinkUnderlined),
        flag("alinku", &S::activeLinkUnderlined),
        flag("hoveru", &S::hoverLinkUnderlined),
        flag("linkstandard", &S::linkStandard),
        flag("vlinkstandard", &S::visitedLinkStandard),
        flag("alinkstandard", &S::activeLinkStandard),
        flag("hoverstandard", &S::hoverLinkStandard),
        text("titlename", &S::title),
        flag("titlestandard", &S::titleStandard),
        text("filename", &S::outputFile),
    };
    return table;
}

PageSettings::PageSettings() {
    for (const PageSetting& setting : pageSettingTable())
        setting.set(*this, setting.defaultValue);
}

SettingValue PageSetting::get(const PageSettings& settings) const {
    return std::visit([&settings](auto field) { return SettingValue(settings.*field); }, member);
}

void PageSetting::set(PageSettings& settings, const SettingValue& value) const {
    std::visit(
        [&settings, &value](auto field) {
            using T = std::remove_reference_t<decltype(settings.*field)>;
            settings.*field = std::get<T>(value);
        },
        member);
}

namespace {

template <class T> std::size_t rowOf(T PageSettings::*member) {
    const auto table = pageSettingTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        const auto* held = std::get_if<T PageSettings::*>(&table[row].member);
        if (held && *held == member)
            return row;
    }
    Q_UNREACHABLE();
    return 0;
}

} // namespace

std::size_t settingRow(QString PageSettings::*member) { return rowOf(member); }
std::size_t settingRow(std::int32_t PageSettings::*member) { return rowOf(member); }
std::size_t settingRow(bool PageSettings::*member) { return rowOf(member); }

bool PageSettings::*colorStandardFlag(std::size_t colorRow) {
    const auto color = std::get<std::int32_t PageSettings::*>(pageSettingTable()[colorRow].member);
    const std::pair<std::int32_t PageSettings::*, bool PageSettings::*> pairs[] = {
        {&S::textColor, &S::textColorStandard},
        {&S::backgroundColor, &S::backgroundColorStandard},
        {&S::linkColor, &S::linkStandard},
        {&S::visitedLinkColor, &S::visitedLinkStandard},
        {&S::activeLinkColor, &S::activeLinkStandard},
        {&S::hoverLinkColor, &S::hoverLinkStandard},
    };
    for (const auto& [value, flag] : pairs)
        if (value == color)
            return flag;
    Q_UNREACHABLE();
    return nullptr;
}

} // namespace vintrel
