// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/page/pagesettings.h"

namespace vintrel {

class LineList;
class MenuTree;
class PageSink;

// Writes the accessible form of the page into `sink`: valid HTML in UTF-8 (write it through a Utf8Sink), the menu
// as a labelled <nav> of lists, every sub-item link there without a script, and a script that at load turns each
// block's name into a button that opens and closes it. Same inputs and same stop as writePage(): record line i
// describes the tree's node at absolute index i; returns false when the records outnumber the menu items, the sink
// then holding every entry that had an item and no page end, and the caller raises "Ungültiger Index".
[[nodiscard]] bool writeAccessiblePage(const PageSettings& settings, const MenuTree& tree, const LineList& records,
                                       PageSink& sink);

} // namespace vintrel
