// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

namespace vintrel {

class LineList;
class MenuTree;

// A menu item taken from outside the window (a page read back): its level (0 for the top level) and the fields of
// its record line.
struct MenuItem {
    int depth = 0;
    QString name;
    QString link;
    QString target;
};

// Adds `items`, given in pre-order, each at most one level below the one before and the first at the top level,
// to the end of `tree`, as one bulk change, and their record lines to `records`. A node's text is its name without
// the blanks and tabs it may begin with, which the tree outline file would read as levels. The flag of a line says,
// as "Menupunkt ändern" writes it, whether the item has sub-items. Raises "Ungültige Ebene" for an item whose level
// does not fit and leaves the items before it.
void appendMenuItems(const std::vector<MenuItem>& items, MenuTree& tree, LineList& records);

} // namespace vintrel
