// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/page/sitemarkup.h"
#include "core/page/sitestyle.h"
#include "core/site/sitereport.h"

#include <QString>

#include <functional>

namespace vintrel {

class LineList;
class MenuTree;
struct PageSettings;

// The menu in every page of a site: each *.htm and *.html file below the site's folder that holds the markers
// gets the accessible menu between them, made for its own folder, with the page itself and the items above it
// marked. Markers outside the page's <body> are an error. Every byte
// outside the markers stays. All pages or none: every changed page is staged beside itself first, and only when
// all of them (and the two shared files) could be written are they put in place. A page that would not change is
// not written at all.
struct SiteUpdate {
    QString siteFolder;
    // Where the project's relative links lead from.
    QString linkFolder;
    // A dry run also says whether the two shared files would change.
    bool dryRun = false;
    // The site's markup the project keeps; with AsSite the menu is written in it, without the two shared files.
    SiteMarkup markup;
    // What goes between the markers: the project's own look as a column or as a bar.
    SiteStyle style = SiteStyle::OwnVertical;
    // Told the pages done of all, before the first and after each; false cancels the run, which then writes
    // nothing and raises "Das Einsetzen des Menüs wurde abgebrochen".
    std::function<bool(int done, int total)> progress;
};

// Raises "Ordner %1 gibt es nicht" when the site's folder is not one; the caller has made sure that the menu does
// not stop short.
SiteReport updateSite(const PageSettings& settings, const MenuTree& tree, const LineList& records,
                      const SiteUpdate& update);

} // namespace vintrel
