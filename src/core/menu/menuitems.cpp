// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/menu/menuitems.h"

#include "core/cp1252.h"
#include "core/error.h"
#include "core/menu/fields.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/messages.h"

namespace vintrel {

void appendMenuItems(const std::vector<MenuItem>& items, MenuTree& tree, LineList& records) {
    std::vector<QByteArray> lines;
    lines.reserve(items.size());
    // The items above the next one, outermost first: the path's length is the next item's deepest level.
    std::vector<MenuNode*> path;
    tree.beginBulk();
    try {
        tree.reserve(static_cast<qsizetype>(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            const MenuItem& item = items[i];
            if (item.depth < 0 || static_cast<std::size_t>(item.depth) > path.size())
                throw Error(messages::invalidLevel(item.depth, item.name));
            path.resize(static_cast<std::size_t>(item.depth));
            // The tree outline file reads blanks and tabs at a line's start as levels: the tree's text goes without
            // them, the record line (which the page is written from) keeps the name as it is.
            qsizetype start = 0;
            while (start < item.name.size() && (item.name[start] == u' ' || item.name[start] == u'\t'))
                ++start;
            path.push_back(tree.addChild(path.empty() ? nullptr : path.back(), item.name.sliced(start)));
            const bool hasSubItems = i + 1 < items.size() && items[i + 1].depth > item.depth;
            lines.push_back(toWindows1252(recordLine(item.name, item.link, item.target, hasSubItems)));
        }
    } catch (...) {
        records.insertBytes(records.count(), lines);
        tree.endBulk();
        throw;
    }
    records.insertBytes(records.count(), lines);
    tree.endBulk();
}

} // namespace vintrel
