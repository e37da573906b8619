// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/import/siteread.h"
#include "core/menu/menuitems.h"
#include "core/page/sitemarkup.h"
#include "core/project/findings.h"
#include "core/site/sitemark.h"

#include <QString>

#include <vector>

namespace vintrel {

// The menu of a site taken over: the block of links its pages share, read from one of them.
struct SiteImport {
    // Absolute and clean.
    QString root;
    // What Project::replaceMenu() takes; links lead from the start page's folder.
    std::vector<MenuItem> items;
    // The project's output file: the site's start page, absolute.
    QString startPage;
    SiteMarkup markup;
    // Each page whose copy differs [menu-differs], then the page import's warnings, pages named from the site's folder.
    std::vector<Finding> warnings;
    int pages = 0;
    int carrying = 0;
    int differing = 0;
    int without = 0;
    // Every page in the walk's order.
    std::vector<PageMarks> marks;
};

// The site's menu: the block that the most pages carry (a copy that lost or gained an item counting), of equals the
// one with the most links; a frames site's navigation page; a section's own block as its item's sub-items. Raises
// an Error naming the page import when the pages share no block, "Ordner %1 gibt es nicht", and the cancel's message.
SiteImport importSite(const QString& folder, const ReadProgress& progress = {});

// "Menü mit 8 Punkten aus 231 von 240 Seiten übernommen; 12 Seiten weichen ab; 9 Seiten ohne Menü"
QString siteImportSummary(const SiteImport& site);

} // namespace vintrel
