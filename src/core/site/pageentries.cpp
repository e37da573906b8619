// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site/pageentries.h"

#include <algorithm>

namespace vintrel {

// Looks the page up by its own path and, with `folderIndex`, by its folder too; the smaller entry
// number, the earlier in the menu, wins.
int PageEntries::currentEntry(const QString& pagePath, bool folderIndex) const {
    int entry = m_firstEntryOf.value(pagePath, -1);
    if (folderIndex) {
        const int viaFolder =
            m_firstEntryOf.value(pagePath.first(std::max<qsizetype>(pagePath.lastIndexOf(u'/'), 1)), -1);
        if (viaFolder >= 0 && (entry < 0 || viaFolder < entry))
            entry = viaFolder;
    }
    return entry;
}

} // namespace vintrel
