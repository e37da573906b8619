// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace vintrel {

// How a site marks the visitor's own entry in its menu.
enum class CurrentMark {
    Nothing,
    // A class (`currentClass`) on the link, or on the entry that holds it.
    LinkClass,
    EntryClass,
    // aria-current on the link, and nothing else.
    AriaCurrent,
    // The entry written as its text without a link, in the level's text markup.
    PlainText,
};

// One level of a block as the site wrote it, the pieces copied from the page's source as they stand (every line
// end as "\n"). An entry with a link is written as
//   entryStart, linkStart (href put in at hrefAt), nameBefore, name, nameAfter, linkEnd, then linkAfter for an
//   entry without sub-items, or the next level's open, its entries, its close; then entryEnd;
// an entry without a link as textStart, name, textEnd, then as above with textEntryEnd for entryEnd. Between two
// entries stands `between`; the level starts with `open` (for the top level: from the block's start tag on; below:
// what follows the parent's link or text) and ends with `close` (for the top level: through the block's end tag).
struct MarkupLevel {
    QString open;
    QString between;
    QString close;
    // From the entry's start tag (none where links stand side by side) to the link, wrappers such as <b> included.
    QString entryStart;
    // The link's start tag without href, target and what only the page's own entry carries.
    QString linkStart;
    qsizetype hrefAt = 0;
    QString nameBefore;
    QString nameAfter;
    QString linkEnd;
    QString linkAfter;
    QString entryEnd;
    // entryStart of an entry with sub-items, where the site writes it apart (a class such as "has-sub").
    bool hasBranch = false;
    QString branchStart;
    // For an entry without a link; empty when the level showed none (the writer then takes the entry's own tags).
    bool hasText = false;
    QString textStart;
    QString textEnd;
    QString textEntryEnd;
    bool operator==(const MarkupLevel&) const = default;
};

// The markup of one block of a site's menu as the site wrote it: for each level its elements and their attributes,
// what stands between entries, and how a page marks its own entry. Levels the block never showed are not in it.
struct BlockMarkup {
    std::vector<MarkupLevel> levels;
    CurrentMark current = CurrentMark::Nothing;
    // For LinkClass and EntryClass: the class names, blank-separated.
    QString currentClass;
    bool operator==(const BlockMarkup&) const = default;
};

// What a project keeps of a site's markup: the menu's block, and the block a section's pages carry of their own.
struct SiteMarkup {
    std::optional<BlockMarkup> menu;
    std::optional<BlockMarkup> submenu;
    bool isEmpty() const { return !menu && !submenu; }
    bool operator==(const SiteMarkup&) const = default;
};

} // namespace vintrel
