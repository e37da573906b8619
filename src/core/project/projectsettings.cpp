// SPDX-License-Identifier: GPL-3.0-or-later
// The page settings of the project document and their couplings.
//
// A flag is changed only through setFlag, which runs the flag's own coupling at once when it really changes: the
// sub-item and picture rules rely on that nesting.
#include "core/project/project.h"
#include "core/project/projectchanges.h"

#include <algorithm>

namespace vintrel {

using S = PageSettings;

void Project::assign(std::size_t row, const SettingValue& value, bool record) {
    const PageSetting& setting = pageSettingTable()[row];
    SettingValue old = setting.get(m_settings);
    if (old == value)
        return;
    m_settingsHeard.before(&SettingsObserver::settingAboutToChange, row);
    setting.set(m_settings, value);
    if (record)
        m_history.record(std::make_unique<Changes::Setting>(row, std::move(old)));
    m_settingsHeard.after(&SettingsObserver::settingChanged, row);
}

void Project::swapSiteMarkup(SiteMarkup& markup) {
    const std::size_t row = settingRow(&PageSettings::siteStyle);
    m_settingsHeard.before(&SettingsObserver::settingAboutToChange, row);
    std::swap(m_siteMarkup, markup);
    m_settingsHeard.after(&SettingsObserver::settingChanged, row);
}

void Project::setFlag(std::size_t row, bool value) {
    if (std::get<bool>(setting(row)) == value)
        return;
    assign(row, value);
    runCoupling(row);
}

void Project::editSetting(std::size_t row, const SettingValue& value) {
    CommandScope command(*this);
    // A text or a number is typed a character at a time; a flag or a colour is one change.
    if (pageSettingTable()[row].kind == SettingKind::Text || pageSettingTable()[row].kind == SettingKind::Integer)
        m_history.markTyping(static_cast<int>(row));
    assign(row, value);
    runCoupling(row);
}

void Project::setSetting(std::size_t row, const SettingValue& value) {
    SettingValue taken = value;
    // Clamped into the spin box's range, as a value set in code is.
    if (pageSettingTable()[row].kind == SettingKind::Integer)
        taken = std::clamp(std::get<std::int32_t>(value), kSpinMinimum, kSpinMaximum);
    if (pageSettingTable()[row].kind == SettingKind::Choice)
        taken = std::clamp(std::get<std::int32_t>(value), 0, pageSettingTable()[row].maximum);
    if (setting(row) == taken)
        return;
    CommandScope command(*this);
    assign(row, taken);
    runCoupling(row);
}

void Project::chooseColor(std::size_t row, std::int32_t color) {
    CommandScope command(*this);
    assign(row, color);
    setFlag(settingRow(pageSettingTable()[row].standardFlag), false);
}

void Project::runCoupling(std::size_t row) {
    const S& s = m_settings;
    const PageSetting& setting = pageSettingTable()[row];
    const auto is = [row](auto member) { return row == settingRow(member); };
    const bool subItemUnset = s.subItemFontSize == 0 && s.subItemLeftMargin == 0;
    // A colour set in code, as loading sets it, leaves its flag alone: only choosing it clears the flag.
    if (setting.standardFlag && setting.kind != SettingKind::Color) {
        const std::size_t flagRow = settingRow(setting.standardFlag);
        if (is(&S::subItemFontSize) || is(&S::subItemLeftMargin))
            setFlag(flagRow, subItemUnset);
        else if (is(&S::backgroundPicture))
            setFlag(flagRow, s.backgroundPicture.isEmpty());
        else
            setFlag(flagRow, false);
    } else if (is(&S::subItemStandard)) {
        // With no size and no margin there is nothing to write, so the flag cannot be taken off.
        if (subItemUnset)
            setFlag(row, true);
    } else if (is(&S::backgroundPictureStandard)) {
        if (s.backgroundPicture.isEmpty())
            setFlag(row, true);
    }
}

} // namespace vintrel
