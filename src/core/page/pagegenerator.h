// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/page/pagesettings.h"

#include <QString>

#include <cstdint>

namespace vintrel {

class LineList;
class MenuTree;
class PageSink;

// Red, green and blue as six upper-case hex digits; the highest byte is ignored.
QString htmlColor(std::int32_t color);

// Writes the page for the menu into `sink`: record line i describes the tree's node at absolute index i.
// Returns false when the records outnumber the menu items: the sink then has every entry that had an item,
// hide lines in place but no page end, and the caller raises "Ungültiger Index".
[[nodiscard]] bool writePage(const PageSettings& settings, const MenuTree& tree, const LineList& records,
                             PageSink& sink);

// Whether writePage would stop short. A writer that must leave its target untouched then asks first.
bool pageStopsShort(const MenuTree& tree, const LineList& records);

} // namespace vintrel
