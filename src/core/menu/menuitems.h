// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

namespace vintrel {

class LineList;
class MenuTree;

// The fields of a menu item's record line that a user gives.
struct MenuEntry {
    QString name;
    QString link;
    QString target;
};

// A menu item taken from outside the window (a page read back): those fields and its level (0 for the top level).
struct MenuItem : MenuEntry {
    int depth = 0;
};

// Adds `items`, given in pre-order, each at most one level below the one before and the first at the top level,
// to the end of `tree`, as one bulk change, and their record lines to `records`. A node's text is its name without
// the blanks and tabs it may begin with, which the tree outline file would read as levels. The flag of a line says,
// as "Menupunkt ändern" writes it, whether the item has sub-items. Raises "Ungültige Ebene" for an item whose level
// does not fit and leaves the items before it.
void appendMenuItems(const std::vector<MenuItem>& items, MenuTree& tree, LineList& records);

} // namespace vintrel
