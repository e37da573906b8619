// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/import/readitem.h"
#include "core/import/sitechoice.h"

#include <QString>

#include <vector>

namespace vintrel {

// A section's own navigation: a block that the pages of one item's section share and whose links the menu lacks.
struct SectionBlock {
    // The item's index in the menu's items.
    int item = -1;
    // Where it is read: on the item's own page.
    BlockChoice block;
    std::vector<int> links;
    // The pages that carry a copy of it.
    std::vector<int> pages;
};

// For each top-level item of `items` (links leading from `linkFolder`, the site's folder's path of the start page's
// folder) whose page carries such a block, the block. `menuLinks` are the menu's links (sorted numbers).
std::vector<SectionBlock> findSections(const SiteBlocksRead& site, const std::vector<int>& menuLinks,
                                       const std::vector<ReadItem>& items, const QString& linkFolder);

} // namespace vintrel
