// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <gumbo.h>
#include <vector>

namespace vintrel {

// A link as pages of one site are compared by: its name with blanks collapsed and references decoded, and where it
// leads, taken from the site's folder (so "../kontakt.htm" in verein/ and "kontakt.htm" at the top are one link).
struct BlockLink {
    QString name;
    // Relative links: the path from the site's folder with query and fragment; others as they stand.
    QString place;
    bool relative = false;
};
// One number for name and place, the same on every page.
std::uint64_t linkKey(const QString& name, const QString& place);

// A block of links on one page: an element that holds two or more of them.
struct PageBlock {
    // Sorted, each once.
    std::vector<std::uint64_t> keys;
    // The links in document order, in the same order as keys' first appearance.
    std::vector<BlockLink> links;
    int line = 0;
    // The page's body holds it and no smaller element does: the whole page, a block only on a frame's page.
    bool wholePage = false;
    // Where the innermost element holding the links starts in the page's text as UTF-8, and its tag: found again
    // in the page parsed anew.
    qsizetype elementOffset = -1;
    int tag = 0;
    // Where the block begins and ends in the page's own bytes: where the markers go.
    qsizetype begin = -1;
    qsizetype end = -1;
};

// What the site's import knows of a page besides its blocks.
struct PageFacts {
    // A frameset page: its frames' names and pages (paths from the site's folder).
    QStringList frameNames;
    QStringList framePages;
    // The target attributes its links name, each once.
    QStringList linkTargets;
    bool hasMenuMarkers = false;
    bool hasSubmenuMarkers = false;
    // The page nests too deep to be read.
    bool unreadable = false;
};

// What the site's import reads of one page.
struct PageBlocks : PageFacts {
    std::vector<PageBlock> blocks;
};

// The blocks of the page at `page` (its path from the site's folder, "/" between folders) with `bytes` its content,
// in the encoding a browser decides. Each set of links once, as the innermost element that holds it; the block is
// that element, or an ancestor that holds nothing else. A link to a place in the page itself ("#top") is no link
// of a block, nor a linked picture at either end of one that has two links with text (a logo beside the menu).
PageBlocks readPageBlocks(QByteArrayView bytes, const QString& page);

// The element of a parsed page that a block's elementOffset and tag name.
const GumboNode* elementAt(const GumboNode* root, qsizetype offset, int tag);

// The link's place as readPageBlocks() takes it, for a page in `folder` (from the site's folder).
BlockLink blockLink(const QString& name, const QString& href, const QString& folder);
// The site's folder of a page's path: "" at the top.
QString folderOfPage(const QString& page);

} // namespace vintrel
