// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/import/readitem.h"
#include "core/page/sitemarkup.h"

#include <gumbo.h>
#include <vector>

namespace vintrel {

// A block of links read as a person reads it, with the markup it was written in.
struct ReadBlock {
    // In document order, levels from 0 as the block nests them.
    std::vector<ReadItem> items;
    BlockMarkup markup;
};

// `block` is an element of a page parsed by parseHtml(), `utf8` that page's text in UTF-8 (the source the parser's
// positions point into).
ReadBlock readBlock(const GumboNode* block, QByteArrayView utf8);

} // namespace vintrel
