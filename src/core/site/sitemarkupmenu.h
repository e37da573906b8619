// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/page/sitemarkup.h"
#include "core/site/pageentries.h"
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
    // `linkFolder`: where the project's relative links lead from, `siteFolder` the site's root, both absolute and
    // clean. `submenu`: the markup of a section's own navigation, when the project keeps one.
    SiteMarkupMenu(const BlockMarkup& markup, const BlockMarkup* submenu, const MenuTree& tree, const LineList& records,
                   QString linkFolder, QString siteFolder);

    // The entry that is the page's own (PageEntries::currentEntry()). Every entry with a link is a
    // link in the site's markup, an item with sub-items too, so each can be the page's own.
    int currentEntry(const QString& pagePath, bool folderIndex) const {
        return m_pageEntries.currentEntry(pagePath, folderIndex);
    }

    // What goes between the markers of a page in `pageFolder` (absolute, clean) whose own entry is `current`
    // (-1 for none), in the page's encoding and with its line ends. `copy`, the text between the page's markers,
    // says where they stand: a page whose markers hold an inner element of the block the markup was read from (the
    // row of a table whose other row is a section's) gets the block from that element on.
    QByteArray text(const QString& pageFolder, const PageLayout& layout, int current, QStringView copy = {});

    bool hasSubmenu() const { return m_submenu != nullptr; }
    // The entry whose sub-items the page's submenu pair holds: of the items whose sub-items the menu's block does not
    // show, the one above the page's own entry, or for a page that is none, the one whose link leads into the folder
    // that holds the page (not the site's root; the deepest such folder). -1 for none.
    int sectionOf(const QString& pagePath, int current) const;
    // What goes between the submenu markers: the section's sub-items in the submenu's markup; nothing for a page
    // outside any section or a section without sub-items.
    QByteArray submenuText(const QString& pageFolder, const PageLayout& layout, int current, int section);

private:
    void placeFor(const QString& pageFolder, int current);
    QByteArray forPage(QString text, const PageLayout& layout) const;

    const BlockMarkup& m_markup;
    const BlockMarkup* m_submenu;
    QString m_siteFolder;
    // Each entry's parent, and the folder its link leads into (empty for none or the site's root).
    std::vector<int> m_parentOf;
    std::vector<QString> m_sectionFolder;
    std::vector<SiteLink> m_links;
    // An item without a link is written as its text.
    std::vector<bool> m_linked;
    PageEntries m_pageEntries;
    std::vector<MarkupEntry> m_entries;
    QString m_folder;
    bool m_known = false;
};

} // namespace vintrel
