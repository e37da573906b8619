// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/menu/menuitems.h"
#include "core/page/pagesettings.h"
#include "core/page/sitemarkup.h"
#include "core/project/findings.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace vintrel {

// Which kind of page a menu was read from.
enum class PageOrigin { ClassicPage, AccessiblePage, OtherPage };

struct ImportedPage {
    PageOrigin origin = PageOrigin::OtherPage;
    // In pre-order, each at most one level below the one before: what Project::replaceMenu() takes.
    std::vector<MenuItem> items;
    // Only from Vintrel's own pages: the settings they were written from, those the page does not write at their
    // Standard.
    std::optional<PageSettings> settings;
    // Only from other pages: the markup of the block the menu was read from.
    SiteMarkup markup;
    // What could not be taken as the page has it, in the check's form, the page being the file.
    std::vector<Finding> warnings;
};

// The menu of an HTML page. Vintrel's own pages come back exactly, settings included; from any other page the
// lists of its first <nav>, or the list holding the most links (see readPageMenu()). The page's encoding is decided
// as a browser decides it: a byte-order mark, then what the page declares, then UTF-8 when the bytes are valid
// UTF-8 (today's pages without a declaration), Windows-1252 otherwise. Nothing is dropped without a warning: a
// character the project files cannot hold becomes "?", a ";" (the record line's separator) becomes ",", "%3B" in a
// link, an item deeper than the third level moves up to it. `pageName` is what the warnings call the page.
// Raises an Error when the page has no list of links.
ImportedPage importPage(QByteArrayView page, const QString& pageName);
// The same for a file, which must be a regular file ("Datei %1 kann nicht geöffnet werden").
ImportedPage importPageFile(const QString& path);

} // namespace vintrel
