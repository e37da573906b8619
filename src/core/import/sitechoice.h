// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/import/siteread.h"

#include <vector>

namespace vintrel {

// Which of a site's blocks is its menu.

// The site's start page: index.html, else index.htm, at the top; else the first page. -1 for a site without pages.
int startPageIndex(const SiteBlocksRead& site);

// Whether two sets of links (sorted numbers) are copies of one block: they share most of their links, one lacking or
// adding a few (a drifted copy, the page's own entry as text).
bool nearSets(const std::vector<int>& a, const std::vector<int>& b);
// How many links one of the sets has that the other lacks.
int setDistance(const std::vector<int>& a, const std::vector<int>& b);

// Whether `copy`, a block of `page`, is a copy of the block with `links`, the page's own entry forgiven where the copy
// shows it as text (it then lacks the link to the page itself).
bool nearOnPage(const SiteBlocksRead& site, const ReadPage& page, const std::vector<int>& copy,
                const std::vector<int>& links);
// How many links the copy differs by, the own entry forgiven; -1 when it is no copy.
int pageDistance(const SiteBlocksRead& site, const ReadPage& page, const std::vector<int>& copy,
                 const std::vector<int>& links);
bool ownLinkMissing(const SiteBlocksRead& site, const ReadPage& page, const std::vector<int>& copy,
                    const std::vector<int>& links);

// A page and one of its blocks.
struct BlockChoice {
    int page = -1;
    // Into the page's sets.
    int pageSet = -1;
    bool isValid() const { return page >= 0; }
};

// The menu: on a frames site the block of the navigation frame's page; else the set that the most pages carry,
// copies of it counting, of equals the one with the most links, read from the start page when it carries a copy.
// Invalid when no block is carried by two pages (by one, on a site of one page).
BlockChoice chooseMenu(const SiteBlocksRead& site, int startPage);

// Of the page's sets (SiteBlocksRead::setsOf()), the one nearest to `links` among the copies of it; -1 for none.
int nearestSet(const SiteBlocksRead& site, const ReadPage& page, const std::vector<PageSet>& sets,
               const std::vector<int>& links);

} // namespace vintrel
