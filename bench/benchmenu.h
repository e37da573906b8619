// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Menus for the benchmarks, made outside any window and handed to the project in one operation.
#include "core/menu/menutree.h"
#include "core/project/project.h"

#include <QStringList>

#include <functional>

namespace vintrel::bench {

// `items` nodes named `prefix` and their number, in blocks of one menu item followed by `blockSize - 1`
// sub-items; `line(name, i, heads)` gives item i's record line. Nothing to undo afterwards.
inline void fillMenu(Project& project, int items, int blockSize, const QString& prefix,
                     const std::function<QString(const QString& name, int i, bool heads)>& line) {
    MenuTree tree;
    QStringList records;
    records.reserve(items);
    tree.beginBulk();
    MenuNode* block = nullptr;
    for (int i = 0; i < items; ++i) {
        const QString name = prefix + QString::number(i);
        const bool heads = i % blockSize == 0;
        if (heads)
            block = tree.addChild(nullptr, name);
        else
            tree.addChild(block, name);
        records.append(line(name, i, heads));
    }
    tree.endBulk();
    project.replaceMenu(tree.takeContents(), records);
    project.clearHistory();
}

} // namespace vintrel::bench
