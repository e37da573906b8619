// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/page/sitemarkup.h"
#include "core/site/sitemenu.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace vintrel {

class LineList;
class MenuTree;

// One entry of a menu written in a site's markup.
struct MarkupEntry {
    // From 0, each at most one below the entry before.
    int level = 0;
    QString name;
    // The href as it goes into the page, led from the page's folder; none for an entry without a link.
    std::optional<QString> address;
    QString target;
    // The visitor's page: marked the site's way and with aria-current="page".
    bool current = false;
};

// The entries in the block's markup, every line end as "\n": the block's own start and end tags, each level's
// elements with their attributes, its separators. Entries on a level the block never showed are left out with the
// entries below them; an entry without a link is its text in the level's markup for text.
QString writeMarkupMenu(const BlockMarkup& markup, const std::vector<MarkupEntry>& entries);

// A project's menu in a site's markup for the pages of a site.
class SiteMarkupMenu final {
public:
    // `linkFolder`: where the project's relative links lead from, absolute and clean.
    SiteMarkupMenu(const BlockMarkup& markup, const MenuTree& tree, const LineList& records, QString linkFolder);

    // The first entry in menu order whose link leads to the page at `pagePath` (absolute, clean), or to its folder
    // when `folderIndex` says that a link to the folder shows this page; -1 for none. Every entry with a link is a
    // link in the site's markup, an item with sub-items too, so each can be the page's own.
    int currentEntry(const QString& pagePath, bool folderIndex) const;

    // What goes between the markers of a page in `pageFolder` (absolute, clean) whose own entry is `current`
    // (-1 for none), in the page's encoding and with its line ends.
    QByteArray text(const QString& pageFolder, const PageLayout& layout, int current);

private:
    const BlockMarkup& m_markup;
    std::vector<SiteLink> m_links;
    // An item without a link is written as its text.
    std::vector<bool> m_linked;
    QHash<QString, int> m_firstEntryOf;
    std::vector<MarkupEntry> m_entries;
    QString m_folder;
    bool m_known = false;
};

} // namespace vintrel
