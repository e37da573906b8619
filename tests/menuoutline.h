// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Menus in tests are written as outlines: "A(A1,A2),B" is A with the sub-items A1 and A2, then B. An item is a
// name, whose record links to the lower-case name ("A;a.htm;;0"), or a whole record line such as
// "B;;_blank;0", whose first field names the item.
#include "core/menu/fields.h"
#include "core/menu/menutree.h"

#include <QStringList>

#include <vector>

struct OutlineItem {
    int depth;
    QString name;
    QString record;
};

// The items in pre-order, so item i is the node at absolute index i.
inline std::vector<OutlineItem> parseOutline(QStringView outline) {
    std::vector<OutlineItem> items;
    int depth = 0;
    QString text;
    bool pending = false;
    const auto flush = [&] {
        if (!pending)
            return;
        const bool isRecord = text.contains(u';');
        const QString name = isRecord ? vintrel::recordField(1, text) : text;
        items.push_back({depth, name, isRecord ? text : name + u';' + name.toLower() + QStringLiteral(".htm;;0")});
        text.clear();
        pending = false;
    };
    for (const QChar c : outline) {
        if (c == u'(' || c == u')' || c == u',') {
            flush();
            depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        } else {
            text += c;
            pending = true;
        }
    }
    flush();
    return items;
}

// Adds the outline's items to `tree` and gives back their record lines.
inline QStringList buildMenu(vintrel::MenuTree& tree, QStringView outline) {
    std::vector<vintrel::MenuNode*> path;
    QStringList records;
    for (const OutlineItem& item : parseOutline(outline)) {
        path.resize(std::size_t(item.depth));
        path.push_back(tree.addChild(item.depth == 0 ? nullptr : path.back(), item.name));
        records.append(item.record);
    }
    return records;
}

// The names below `parent` (all of the tree for none) in the outline form, found through parents and children
// only, never through the tree's index.
inline QString outlineOf(const vintrel::MenuTree& tree, const vintrel::MenuNode* parent = nullptr) {
    const int count = parent ? parent->childCount() : tree.topLevelCount();
    QStringList items;
    for (int row = 0; row < count; ++row) {
        const vintrel::MenuNode* node = parent ? parent->child(row) : tree.topLevel(row);
        items.append(node->text());
        if (node->childCount() > 0)
            items.last() += u'(' + outlineOf(tree, node) + u')';
    }
    return items.join(u',');
}
