// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/menu/menuitems.h"
#include "core/page/pagesettings.h"

#include <vector>

namespace vintrel {

// A menu item as a page gives it, before the project files' rules are applied, with the page's line it stands on
// (from 1).
struct ReadItem {
    MenuItem item;
    int line = 0;
};

// What one of Vintrel's own pages says: its menu and the page settings it was written from.
struct OwnPage {
    std::vector<ReadItem> items;
    PageSettings settings;
};

} // namespace vintrel
