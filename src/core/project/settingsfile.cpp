// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/settingsfile.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/project/colornames.h"
#include "core/project/inifile.h"
#include "core/project/integertext.h"
#include "core/safefile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

const QString& mainSection() {
    static const QString section = u"Main"_s;
    return section;
}

// Whole numbers may come from other programs as C hex ("0x1F"); an unreadable one is the default.
std::int32_t readNumber(const IniFile& ini, const QString& key, std::int32_t defaultValue) {
    QString text = ini.value(mainSection(), key).value_or(QString());
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text.replace(0, 2, u"$"_s);
    return parseInteger(text).value_or(defaultValue);
}

SettingValue readSetting(const IniFile& ini, const PageSetting& setting) {
    switch (setting.kind) {
    case SettingKind::Text:
        return ini.value(mainSection(), setting.key).value_or(std::get<QString>(setting.defaultValue));
    case SettingKind::Integer:
        return readNumber(ini, setting.key, std::get<std::int32_t>(setting.defaultValue));
    case SettingKind::Flag:
        return readNumber(ini, setting.key, std::get<bool>(setting.defaultValue) ? 1 : 0) != 0;
    case SettingKind::Color: {
        // A key that is there with an empty value is not missing: its text must read as a colour.
        const auto text = ini.value(mainSection(), setting.key);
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

void readSettingsFile(const QString& path, const SettingSink& apply) {
    // A missing or unreadable settings file gives every default, as the profile functions do.
    if (QFileInfo::exists(path) && !isRegularFile(path))
        throw Error(messages::cannotOpen(path));
    const IniFile ini = IniFile::fromFile(path);
    const auto table = pageSettingTable();
    for (std::size_t row = 0; row < table.size(); ++row)
        apply(row, readSetting(ini, table[row]));
}

void writeSettings(IniFile& ini, const PageSettings& settings) {
    for (const PageSetting& setting : pageSettingTable())
        ini.setValue(mainSection(), setting.key, storedText(setting, setting.get(settings)));
}

} // namespace vintrel
