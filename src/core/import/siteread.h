// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/import/siteblocks.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace vintrel {

// Told how many pages of how many are read; false stops the reading.
using ReadProgress = std::function<bool(int read, int total)>;

// A set of links that some pages carry as a block, each distinct set once for the whole site.
struct LinkSet {
    // Numbers of links (SiteBlocksRead::links), sorted.
    std::vector<int> links;
    // The pages that carry it.
    int pages = 0;
    // The first of them in the walk's order.
    int firstPage = -1;
    // Some page holds it in its body and nowhere smaller.
    bool wholePage = false;
};

// Where a page carries a set: its line, and where its markers would go in the page's bytes.
// Kept small: ten thousand pages hold some sixty each.
struct PageSet {
    std::int32_t set = -1;
    std::int32_t line = 0;
    std::int32_t elementOffset = -1;
    std::int32_t begin = -1;
    std::int32_t end = -1;
    std::uint16_t tag = 0;
};

struct ReadPage {
    // From the site's folder, "/" between folders.
    QString path;
    std::vector<PageSet> sets;
    QStringList frameNames;
    QStringList framePages;
    QStringList linkTargets;
    bool hasMenuMarkers = false;
    bool hasSubmenuMarkers = false;
    bool unreadable = false;
    // What the page was when it was read, so that a later write notices a change.
    qint64 size = -1;
    qint64 modified = 0;
};

// Every page of a site as far as its blocks of links go: what the site's import chooses its menu from.
struct SiteBlocksRead {
    // Absolute and clean, without symbolic links.
    QString root;
    std::vector<ReadPage> pages;
    std::vector<LinkSet> sets;
    std::vector<BlockLink> links;
};

// Reads every page that the site's walk takes (a page behind a symbolic link once, as the site's own page when it is
// one), on as many threads as the machine has. Raises "Ordner %1 gibt es nicht" when `folder` is none, and the
// cancel's message when `progress` stops it.
SiteBlocksRead readSiteBlocks(const QString& folder, const ReadProgress& progress = {});

} // namespace vintrel
