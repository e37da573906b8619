// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a tree outline file. A tree that was read writes an outline that reads back to itself.
#include "core/error.h"
#include "core/menu/menutree.h"
#include "core/project/projectfiles.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vintrel;
    MenuTree tree;
    try {
        readOutline(QByteArrayView(data, static_cast<qsizetype>(size)), tree);
    } catch (const Error&) {
        // The depth error keeps the nodes read so far; they are a tree like any other.
    }
    const QByteArray written = outlineBytes(tree);
    MenuTree again;
    readOutline(written, again);
    if (again.count() != tree.count() || outlineBytes(again) != written)
        std::abort();
    for (int i = 0; i < tree.count(); ++i) {
        if (tree.nodeAt(i)->text() != again.nodeAt(i)->text() || tree.parentIndex(i) != again.parentIndex(i))
            std::abort();
    }
    return 0;
}
