// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/blockreader.h"

#include "core/html/htmltree.h"
#include "core/import/listmenu.h"

namespace vintrel {

ReadBlock readBlock(const GumboNode* block, QByteArrayView utf8) {
    (void)utf8;
    ReadBlock read;
    if (isList(block)) {
        read.items = readLists({block});
        return read;
    }
    std::vector<const GumboNode*> lists;
    forEachBelow(block, [&lists](const GumboNode* node) {
        if (isList(node)) {
            lists.push_back(node);
            return false;
        }
        return node->type == GUMBO_NODE_ELEMENT;
    });
    if (!lists.empty()) {
        read.items = readLists(lists);
        return read;
    }
    // Links side by side: one level.
    forEachBelow(block, [&read](const GumboNode* node) {
        if (!isLink(node))
            return node->type == GUMBO_NODE_ELEMENT;
        ReadItem item;
        item.line = static_cast<int>(node->v.element.start_pos.line);
        item.item.name = visibleText(node);
        item.item.link = linkAddress(attribute(node, "href"));
        if (const char* target = attribute(node, "target"))
            item.item.target = QString::fromUtf8(target);
        read.items.push_back(std::move(item));
        return false;
    });
    return read;
}

} // namespace vintrel
