// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

namespace vintrel {

// Which entry of the menu is a visitor's page: the first in menu order whose link leads to it. Both forms of the
// menu in a site's pages (Vintrel's own and the site's) mark it alike.
class PageEntries final {
public:
    // Told from the last entry to the first, so that of two links to one page the first in menu order is kept.
    // `target` is where the entry's link leads, a clean absolute path.
    void add(const QString& target, int entry) { m_firstEntryOf.insert(target, entry); }
    // The entry whose link leads to the page at `pagePath` (absolute, clean), or to its folder when `folderIndex` says
    // that a link to the folder shows this page; -1 for none.
    int currentEntry(const QString& pagePath, bool folderIndex) const;

private:
    QHash<QString, int> m_firstEntryOf;
};

} // namespace vintrel
