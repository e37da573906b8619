// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/page/sitemarkup.h"

#include <QString>

namespace vintrel {

class IniFile;

// The site's markup as the section holds it; none where it holds none. Each piece of markup is one key (continued
// in keys ".2", ".3" … past the length a value may have), its line ends, backslashes and the characters the file
// cannot hold written as escapes.
SiteMarkup readSiteMarkup(const IniFile& ini);
// Writes the markup's keys; a file that holds none and gets none is left as it is.
void writeSiteMarkup(IniFile& ini, const SiteMarkup& markup);

} // namespace vintrel
