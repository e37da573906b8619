// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QStringList>

namespace vintrel {

// The font families as a user knows them, from the names the font database gives: each family once under its
// own name, without the foundry added to a family that several foundries provide ("C059 [urw]"), and without
// the generic aliases of the font configuration ("Sans Serif"), which are no installed family. A browser knows
// a family by its own name only.
QStringList screenFontFamilies(const QStringList& databaseFamilies);

// The installed screen font families, from the application's font database.
QStringList installedFontFamilies();

// Whether every character of the font takes one width on screen, as its glyphs say (fontconfig reports some such
// fonts, Noto Sans Mono among them, as not fixed-pitch).
bool isOneWidth(const QFont& font);

// A font whose characters are all one width, at that pixel size: the system's fixed font when it is one, else the
// first installed family that is.
QFont oneWidthFont(int pixelSize);

} // namespace vintrel
