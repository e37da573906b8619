// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/import/readitem.h"
#include "core/project/findings.h"

#include <QString>

#include <vector>

namespace vintrel {

// How a menu read from a page is made to fit the project, shared by the page's and the site's import.

bool fitsProjectFiles(const QString& text);
// Each character the files cannot hold as one "?", also one of two UTF-16 halves.
QString windows1252Form(const QString& text);

// Makes the item's fields fit the project files, with a warning for each field changed.
void fitProjectFiles(ReadItem& entry, std::vector<Finding>& warnings);

// Each item at most one level below the one before, the first at the top; a foreign page's fourth level and below
// go up to the third. An entry that names nothing or leads nowhere is said too.
// `previousLevel` is the level the item before stands on in the page; gives this item's.
int fitForeignItem(ReadItem& read, int previousLevel, bool hasSubItems, std::vector<Finding>& warnings);

// Both for every item of a foreign page's menu, in order.
void fitForeignItems(std::vector<ReadItem>& items, std::vector<Finding>& warnings);

} // namespace vintrel
