// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/import/readitem.h"

#include <QByteArrayView>

#include <gumbo.h>
#include <vector>

namespace vintrel {

// The menu of any page, built as a browser builds the page (an HTML5 parser: missing end tags, upper-case tags and
// unquoted attributes read as browsers read them): the lists of the first <nav> that hold links, or else the list
// of the page that holds the most links. Each entry's link is an item (its text with blanks collapsed, its href and
// target as the attributes give them); an entry's nested list holds its sub-items; an entry with text and a nested
// list but no link is an item with an empty link. `utf8` is the page in UTF-8. The levels are as the lists nest;
// pageimport.cpp fits them to the tree. Raises an Error when no list holds a link, or when the page nests too
// deep to be parsed in reasonable time.
std::vector<ReadItem> readListMenu(QByteArrayView utf8);

// The entries of these lists (elements of a page parsed by parseHtml()) as readListMenu() reads them.
std::vector<ReadItem> readLists(const std::vector<const GumboNode*>& lists);

} // namespace vintrel
