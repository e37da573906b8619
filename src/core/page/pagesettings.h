// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colors.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

namespace vintrel {

// The values of the page "Allgemeines" that decide the look of the page. A Standard flag that is set leaves
// its values to the browser. Sizes are spin values: 0 or less means not set. A default-made record holds
// the defaults of the settings table, which are the window's initial values.
struct PageSettings {
    PageSettings();

    QString font;
    QString alternativeFont;
    std::int32_t fontSize;
    bool fontStandard;

    std::int32_t textColor;
    std::int32_t backgroundColor;
    std::int32_t linkColor;
    std::int32_t visitedLinkColor;
    std::int32_t activeLinkColor;
    std::int32_t hoverLinkColor;
    bool textColorStandard;
    bool backgroundColorStandard;

    std::int32_t subItemFontSize;
    std::int32_t subItemLeftMargin;
    bool subItemStandard;

    QString backgroundPicture;
    bool backgroundPictureStandard;

    bool linkUnderlined;
    bool visitedLinkUnderlined;
    bool activeLinkUnderlined;
    bool hoverLinkUnderlined;
    bool linkStandard;
    bool visitedLinkStandard;
    bool activeLinkStandard;
    bool hoverLinkStandard;

    QString title;
    bool titleStandard;

    QString outputFile;

    // What the site update writes between a site's markers: a SiteStyle's number.
    std::int32_t siteStyle;
};

// How a setting is held by its control and written in the settings file.
enum class SettingKind {
    Text,    // an edit field or combo box: its text
    Integer, // a spin box: its spin value
    Flag,    // a check box: checked or not
    Color,   // a colour swatch: its colour value
    Choice,  // a combo box without an edit field: the number of the entry chosen, from 0 to the row's maximum
};

// The sections of the settings file that hold page settings.
enum class SettingSection { Main, Website };

// Text for Text, std::int32_t for Integer and Color, bool for Flag.
using SettingValue = std::variant<QString, std::int32_t, bool>;

// One page setting. Its key in the settings file is its control's name in lower case.
struct PageSetting {
    QString key;
    SettingKind kind;
    SettingValue defaultValue;
    std::variant<QString PageSettings::*, std::int32_t PageSettings::*, bool PageSettings::*> member;
    // The Standard flag this value is written under, if any. Setting the value clears it, except that the sub-item
    // sizes and the picture set it by their own rules, and a colour clears it only when chosen in the dialog.
    bool PageSettings::*standardFlag = nullptr;
    SettingSection section = SettingSection::Main;
    // For Choice: the highest number.
    std::int32_t maximum = 0;

    SettingValue get(const PageSettings& settings) const;
    void set(PageSettings& settings, const SettingValue& value) const;
};

// The range of the spin boxes that hold the sizes; a size set by the program is clamped into it.
inline constexpr std::int32_t kSpinMinimum = 0;
inline constexpr std::int32_t kSpinMaximum = 100;

// The row of the settings table that holds `member`.
std::size_t settingRow(QString PageSettings::*member);
std::size_t settingRow(std::int32_t PageSettings::*member);
std::size_t settingRow(bool PageSettings::*member);

// Every page setting, in the order of the settings file: each value before its Standard flag, so that a
// flag read from the file has the last word over what the value's coupling did to it.
std::span<const PageSetting> pageSettingTable();

} // namespace vintrel
