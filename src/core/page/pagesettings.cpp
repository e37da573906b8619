// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/page/pagesettings.h"

#include "core/page/sitestyle.h"

#include <array>

namespace vintrel {

namespace {

using S = PageSettings;

// Without a flag the value stands on its own; section and maximum keep their defaults, Main and 0.
PageSetting text(const char* key, QString S::*member, bool S::*standardFlag = nullptr) {
    return {QString::fromLatin1(key), SettingKind::Text, QString(), member, standardFlag};
}
PageSetting integer(const char* key, std::int32_t S::*member, bool S::*standardFlag) {
    return {QString::fromLatin1(key), SettingKind::Integer, std::int32_t{0}, member, standardFlag};
}
// The default is true, so a fresh record leaves the look to the browser and has its links
// underlined once a link flag is cleared. A Standard flag's own row names no further flag.
PageSetting flag(const char* key, bool S::*member, bool S::*standardFlag = nullptr) {
    return {QString::fromLatin1(key), SettingKind::Flag, true, member, standardFlag};
}
// No Standard flag governs a choice; the nullptr only fills the place before section and maximum.
PageSetting choice(const char* key, std::int32_t S::*member, std::int32_t defaultValue, std::int32_t maximum,
                   SettingSection section) {
    return {QString::fromLatin1(key), SettingKind::Choice, defaultValue, member, nullptr, section, maximum};
}
PageSetting color(const char* key, std::int32_t S::*member, std::int32_t defaultColor, bool S::*standardFlag) {
    return {QString::fromLatin1(key), SettingKind::Color, defaultColor, member, standardFlag};
}

} // namespace

// Built on the first call and kept for the rest of the run, so spans and row numbers stay valid.
std::span<const PageSetting> pageSettingTable() {
    static const std::array table{
        text("cbfont", &S::font, &S::fontStandard),
        text("cbfont2", &S::alternativeFont, &S::fontStandard),
        integer("fontsize", &S::fontSize, &S::fontStandard),
        flag("fontstandard", &S::fontStandard),
        color("panel1", &S::textColor, kBlack, &S::textColorStandard),
        color("panel2", &S::backgroundColor, kWhite, &S::backgroundColorStandard),
        color("panel3", &S::linkColor, kBlue, &S::linkStandard),
        color("panel4", &S::visitedLinkColor, kPurple, &S::visitedLinkStandard),
        color("panel5", &S::activeLinkColor, kRed, &S::activeLinkStandard),
        color("panel6", &S::hoverLinkColor, kRed, &S::hoverLinkStandard),
        flag("fontcolorstandard", &S::textColorStandard),
        flag("bgroundstandard", &S::backgroundColorStandard),
        integer("ufontsize", &S::subItemFontSize, &S::subItemStandard),
        integer("leftmar", &S::subItemLeftMargin, &S::subItemStandard),
        flag("upointstandard", &S::subItemStandard),
        text("picfile", &S::backgroundPicture, &S::backgroundPictureStandard),
        flag("picstandard", &S::backgroundPictureStandard),
        flag("linku", &S::linkUnderlined, &S::linkStandard),
        flag("vlinku", &S::visitedLinkUnderlined, &S::visitedLinkStandard),
        flag("alinku", &S::activeLinkUnderlined, &S::activeLinkStandard),
        flag("hoveru", &S::hoverLinkUnderlined, &S::hoverLinkStandard),
        flag("linkstandard", &S::linkStandard),
        flag("vlinkstandard", &S::visitedLinkStandard),
        flag("alinkstandard", &S::activeLinkStandard),
        flag("hoverstandard", &S::hoverLinkStandard),
        text("titlename", &S::title, &S::titleStandard),
        flag("titlestandard", &S::titleStandard),
        text("filename", &S::outputFile),
        // The default of a project that keeps no site markup; one that keeps one writes in it (settingsfile.cpp).
        choice("sitestyle", &S::siteStyle, static_cast<std::int32_t>(SiteStyle::OwnVertical),
               static_cast<std::int32_t>(SiteStyle::OwnHorizontal), SettingSection::Website),
    };
    return table;
}

// The number and flag members have no initialisers of their own, so the table is what gives them a
// value: a new one without a row would stay uninitialised.
PageSettings::PageSettings() {
    for (const PageSetting& setting : pageSettingTable())
        setting.set(*this, setting.defaultValue);
}

// The result holds the member's own type, so what get() returns can be handed to set() of the same
// row.
SettingValue PageSetting::get(const PageSettings& settings) const {
    return std::visit([&settings](auto field) { return SettingValue(settings.*field); }, member);
}

// The value must hold the member's type, or std::get throws std::bad_variant_access. Only this one
// member is written: neither its Standard flag nor a choice's maximum is looked at, which is left
// to the caller.
void PageSetting::set(PageSettings& settings, const SettingValue& value) const {
    std::visit(
        [&settings, &value](auto field) {
            using T = std::remove_reference_t<decltype(settings.*field)>;
            settings.*field = std::get<T>(value);
        },
        member);
}

namespace {

// get_if gives null for a row whose member has another type, so only pointers of the same type are
// compared. For fontSize, rows 0 and 1 hold texts and are passed over, and row 2 matches.
template <class T> std::size_t rowOf(T PageSettings::*member) {
    const auto table = pageSettingTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        const auto* held = std::get_if<T PageSettings::*>(&table[row].member);
        if (held && *held == member)
            return row;
    }
    // Each member passed in needs a row; reaching this line is undefined behaviour in a release
    // build.
    Q_UNREACHABLE();
    return 0;
}

} // namespace

std::size_t settingRow(QString PageSettings::*member) { return rowOf(member); }
std::size_t settingRow(std::int32_t PageSettings::*member) { return rowOf(member); }
std::size_t settingRow(bool PageSettings::*member) { return rowOf(member); }

} // namespace vintrel
