// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/page/pagesettings.h"
#include "core/page/sitemarkup.h"

#include <QString>

#include <cstddef>
#include <functional>

namespace vintrel {

class IniFile;

// Told of each setting as soon as it is read: its row in the settings table and its value.
using SettingSink = std::function<void(std::size_t row, const SettingValue& value)>;

// The name of a section of the settings file.
QString settingsSection(SettingSection section);

// Reads the keys of section "Main" in table order. A FIFO or a device in the file's place raises "Datei %1
// kann nicht geöffnet werden" before anything is read from it. Each value goes to `apply` before the next key is read,
// so whatever the receiver does with it happens in key order. A missing or unreadable file, a missing key
// and a number that is no integer text give the row's default. A colour text that is neither a colour name
// nor an integer text raises the conversion error; the keys before it have been applied.
// The site's markup (section "Website") is read first, into `markup` when given: the style's default depends on it.
void readSettingsFile(const QString& path, const SettingSink& apply, SiteMarkup* markup = nullptr);

// Sets the keys of section "Main" in table order, leaving every other line of the file as it was; the section
// "Website" only when the project keeps a site's markup, or its style is not the default, or the file has it.
void writeSettings(IniFile& ini, const PageSettings& settings, const SiteMarkup& markup = {});

// A row's default: the site style's depends on whether the project keeps a site's markup.
std::int32_t settingDefault(const PageSetting& setting, const SiteMarkup& markup);

} // namespace vintrel
