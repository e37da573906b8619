// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/site/sitereport.h"

#include <QString>

#include <vector>

namespace vintrel {

// Where the markers go in one page of the site, found while it was read.
struct PageMarks {
    // From the site's folder.
    QString path;
    // In the page's bytes; -1 when the page carries no copy of the menu (of its section's navigation).
    qsizetype menuBegin = -1;
    qsizetype menuEnd = -1;
    qsizetype submenuBegin = -1;
    qsizetype submenuEnd = -1;
    bool alreadyMarked = false;
    bool unreadable = false;
    qint64 size = -1;
    qint64 modified = 0;
};

// The marker pair "<!-- vintrel-menu -->" … "<!-- /vintrel-menu -->" around the menu's copy in every page of the site
// at `root` (absolute, clean) that carries one, as the site's import found them, and "<!-- vintrel-submenu -->" … "<!--
// /vintrel-submenu -->" around its section's own navigation: right before the block's start tag and right after its
// end. Nothing else of a page changes: its encoding, its line ends and every other byte stay. All pages or none, as the
// site update writes them; a page that already holds markers is left as it is, and a page changed since it was read is
// an error. With `dryRun` the report says what would happen and nothing is written.
SiteReport markSite(const QString& root, const std::vector<PageMarks>& pages, bool dryRun);

} // namespace vintrel
