#pragma once

#include "core/page/pagesettings.h"

#include <QString>

#include <cstddef>
#include <functional>

namespace vintrel {

// Told of each setting as soon as it is read: its row in the settings table and its value.
using SettingSink = std::function<void(std::size_t row, const SettingValue& value)>;

// Reads the keys of section "Main" in table order. Each value goes to `apply` before the next key is read,
// so whatever the receiver does with it happens in key order. A missing or unreadable file, a missing key
// and a number that is no integer text give the row's default. A colour text that is neither a colour name
// nor an integer text raises the conversion error; the keys before it have been applied.
void readSettingsFile(const QString& path, const SettingSink& apply);

// Writes the keys of section "Main" in table order into the file, keeping every other line of it. Raises
// "nach %s kann nicht geschrieben werden" when the file cannot be read or written.
void writeSettingsFile(const QString& path, const PageSettings& settings);

} // namespace vintrel
