// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/menu/menuitems.h"

#include <QString>

#include <vector>

namespace vintrel {

// A page's relative links lead from the page's folder; a project's from the folder of its output file. Each
// relative link of `items` (read from the page in `pageFolder`, absolute) is written as "Durchsuchen" writes a picked
// file, relative to `outputFile`, its query and fragment kept; every other link stays as it is.
void leadLinksFrom(std::vector<MenuItem>& items, const QString& pageFolder, const QString& outputFile);

} // namespace vintrel
