// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/page/ownpagelines.h"
#include "core/page/pagesettings.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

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

// The pieces of that page, which the menu in a site's pages shares. There the menu stands among the page's own
// content, so its rules and its script reach only into its own nav, and its ids carry a prefix of their own.
struct MenuScope {
    // Where the settings' font, colours and picture apply ("body" on the menu's own page).
    QString page = ownpage::accessible::kPageSelector.toString();
    QString nav = QStringLiteral("nav");
    // Put before the selectors of links and buttons ("" on the menu's own page: every link of it is the menu's).
    QString links;
    // A class of the nav element, none on the menu's own page.
    QString navClass;
    QString idPrefix = QStringLiteral("m");
    // Rules for the visitor's page (aria-current) and the items that hold it.
    bool marksCurrentPage = false;
    // The top level in one row, each block opening below its item, the whole folding behind one button on a
    // narrow screen; otherwise a column.
    bool bar = false;
};

// The style sheet's rules, without the <style> element.
void writeMenuStyleSheet(const PageSettings& settings, const MenuScope& scope, PageSink& sink);
// The script's lines, without the <script> element.
void writeMenuScript(const MenuScope& scope, PageSink& sink);

// The places in the nav where a page may add an attribute: just after "<a" of entry i's link, and just after "<li"
// of item i's entry (at every level).
enum class MarkPlace { Link, Item };

struct MenuLinks {
    // The address written for entry i's link instead of its record's; nothing writes the link without an address.
    std::function<std::optional<QString>(int index, QByteArrayView recordLink)> address;
    // Told at each place as the sink reaches it.
    std::function<void(MarkPlace place, int index)> mark;
};

// The <nav> with its lists: a top-level item with sub-items is a block, whose name the script turns into a button
// (or, for an item with a link of its own, its link and after it the button); a sub-item's own sub-items are a list
// inside its entry, at every depth. An entry without a link is its text. Returns false where writePage() stops
// short, without the nav's end.
[[nodiscard]] bool writeMenuNav(const MenuTree& tree, const LineList& records, const MenuScope& scope,
                                const MenuLinks& links, PageSink& sink);

} // namespace vintrel
