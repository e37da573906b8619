// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/settingsfile.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/page/sitestyle.h"
#include "core/project/colornames.h"
#include "core/project/inifile.h"
#include "core/project/integertext.h"
#include "core/project/sitemarkupfile.h"
#include "core/safefile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vintrel {

QString settingsSection(SettingSection section) {
    // "Website" holds what the project knows of a site: its markup and the style the site update writes in.
    return section == SettingSection::Website ? u"Website"_s : u"Main"_s;
}

namespace {

QString sectionOf(const PageSetting& setting) { return settingsSection(setting.section); }

// Whole numbers may come from other programs as C hex ("0x1F"); an unreadable one is the default.
std::int32_t readNumber(const IniFile& ini, const QString& section, const QString& key, std::int32_t defaultValue) {
    QString text = ini.value(section, key).value_or(QString());
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text.replace(0, 2, u"$"_s);
    return parseInteger(text).value_or(defaultValue);
}

SettingValue readSetting(const IniFile& ini, const PageSetting& setting, const SiteMarkup& markup) {
    const QString section = sectionOf(setting);
    switch (setting.kind) {
    case SettingKind::Text:
        return ini.value(settingsSection(SettingSection::Main), setting.key)
            .value_or(std::get<QString>(setting.defaultValue));
    case SettingKind::Integer:
        return readNumber(ini, section, setting.key, std::get<std::int32_t>(setting.defaultValue));
    case SettingKind::Flag:
        return readNumber(ini, section, setting.key, std::get<bool>(setting.defaultValue) ? 1 : 0) != 0;
    case SettingKind::Choice: {
        const std::int32_t defaultValue = settingDefault(setting, markup);
        const std::int32_t value = readNumber(ini, section, setting.key, defaultValue);
        return value >= 0 && value <= setting.maximum ? value : defaultValue;
    }
    case SettingKind::Color: {
        // A key that is there with an empty value is not missing: its text must read as a colour.
        const auto text = ini.value(settingsSection(SettingSection::Main), setting.key);
        return text ? parseColorSetting(*text) : std::get<std::int32_t>(setting.defaultValue);
    }
    }
    Q_UNREACHABLE();
    return {};
}

QString storedText(const PageSetting& setting, const SettingValue& value) {
    switch (setting.kind) {
    case SettingKind::Text:
        return std::get<QString>(value);
    case SettingKind::Integer:
    case SettingKind::Choice:
        return integerText(std::get<std::int32_t>(value));
    case SettingKind::Flag:
        return std::get<bool>(value) ? u"1"_s : u"0"_s;
    case SettingKind::Color:
        return colorSettingText(std::get<std::int32_t>(value));
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace

std::int32_t settingDefault(const PageSetting& setting, const SiteMarkup& markup) {
    // A project that keeps a site's markup writes in it unless told otherwise.
    if (setting.member == decltype(setting.member)(&PageSettings::siteStyle) && markup.menu)
        return static_cast<std::int32_t>(SiteStyle::AsSite);
    return std::get<std::int32_t>(setting.defaultValue);
}

void readSettingsFile(const QString& path, const SettingSink& apply, SiteMarkup* markup) {
    // A missing or unreadable settings file gives every default, as the profile functions do.
    if (QFileInfo::exists(path) && !isRegularFile(path))
        throw Error(messages::cannotOpen(path));
    const IniFile ini = IniFile::fromFile(path);
    const SiteMarkup read = readSiteMarkup(ini);
    if (markup)
        *markup = read;
    const auto table = pageSettingTable();
    for (std::size_t row = 0; row < table.size(); ++row)
        apply(row, readSetting(ini, table[row], read));
}

void writeSettings(IniFile& ini, const PageSettings& settings, const SiteMarkup& markup) {
    writeSiteMarkup(ini, markup);
    for (const PageSetting& setting : pageSettingTable()) {
        const SettingValue value = setting.get(settings);
        // The section of the site is written only where there is something to say, or was before.
        if (setting.section == SettingSection::Website && markup.isEmpty() &&
            value == SettingValue(settingDefault(setting, markup)) &&
            !ini.value(settingsSection(SettingSection::Website), setting.key))
            continue;
        ini.setValue(sectionOf(setting), setting.key, storedText(setting, value));
    }
}

} // namespace vintrel
