// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/import/readitem.h"
#include "core/page/sitemarkup.h"
#include "core/project/findings.h"

#include <QByteArrayView>
#include <QString>

#include <gumbo.h>
#include <vector>

namespace vintrel {

// A block of links read as a person reads it, with the markup it was written in.
struct ReadBlock {
    // In document order, levels from 0 as the block nests them.
    std::vector<ReadItem> items;
    BlockMarkup markup;
    // The item that the page marked as its own (a class such as "active", aria-current, the entry as text, a link
    // to the page itself); -1 for none.
    int current = -1;
    // What could not be read as it stands (a link with only a picture that has no alt text), in the check's form
    // without the page's name.
    std::vector<Finding> warnings;
};

// `block` is an element of a page parsed by parseHtml(), `utf8` that page's text in UTF-8 (the source the parser's
// positions point into). Nested lists give levels; a heading (h1-h6, b, strong, a paragraph or cell of text)
// followed by a list is an item without a link over that list's items; a table, a row of cells, or links side by
// side separated by text such as " | " give one level. `pageName` is the file name of the page (for a link to
// itself), which the page's own entry shown as text gets as its link; empty when not known.
ReadBlock readBlock(const GumboNode* block, QByteArrayView utf8, const QString& pageName = {});

} // namespace vintrel
