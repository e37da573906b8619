// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/import/blockreader.h"
#include "core/import/readitem.h"

#include <QByteArrayView>

#include <gumbo.h>
#include <vector>

namespace vintrel {

// The menu of any page, built as a browser builds the page (an HTML5 parser: missing end tags, upper-case tags and
// unquoted attributes read as browsers read them), with the markup it is written in: the first <nav> whose lists
// hold links, or else the list of the page that holds the most links, or else, on a page without a list of links,
// the element that holds the most links (a table row, links separated by text), read by readBlock(). The levels
// are as the block nests them; pageimport.cpp fits them to the tree. `utf8` is the page in UTF-8, `pageName` its
// file name. Raises an Error when the page has no list of links and no two links side by side, or when the page
// nests too deep to be parsed in reasonable time.
ReadBlock readPageMenu(QByteArrayView utf8, const QString& pageName);

// The entries of these lists (elements of a page parsed by parseHtml()) as the list reader before the block reader read
// them.
std::vector<ReadItem> readLists(const std::vector<const GumboNode*>& lists);

} // namespace vintrel
