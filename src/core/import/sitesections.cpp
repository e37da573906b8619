// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/sitesections.h"

#include "core/import/siteblocks.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// Cuts at the first of the two signs: "a.html?x=1#top" gives "a.html".
QString withoutQuery(const QString& place) {
    const qsizetype at = place.indexOf(QRegularExpression(u"[?#]"_s));
    return at < 0 ? place : place.first(at);
}

// True at any depth below the folder. The slash keeps "shop" from matching "shop-old/a.html", and
// the empty top folder matches nothing, as it would otherwise take in the whole site.
bool inFolder(const QString& page, const QString& folder) {
    return !folder.isEmpty() && page.startsWith(folder + u'/');
}

} // namespace

// For each linked top-level item, looks among the blocks of the page it leads to for one that
// belongs to that section. The sections come out in the order of the items, which placeSections()
// relies on when it inserts from the back.
std::vector<SectionBlock> findSections(const SiteBlocksRead& site, const std::vector<int>& menuLinks,
                                       const std::vector<ReadItem>& items, const QString& linkFolder) {
    QHash<QString, int> byPath;
    for (std::size_t i = 0; i < site.pages.size(); ++i)
        byPath.insert(site.pages[i].path, static_cast<int>(i));
    // The index of the page at a place, -1 for none. A folder stands for its index page: "a/"
    // tries "a/index.html", then "a/index.htm".
    const auto pageAt = [&byPath](QString place) {
        place = withoutQuery(place);
        if (place.isEmpty() || place.endsWith(u'/')) {
            for (const char* index : {"index.html", "index.htm"}) {
                if (const int page = byPath.value(place + QLatin1StringView(index), -1); page >= 0)
                    return page;
            }
            return -1;
        }
        return byPath.value(place, -1);
    };
    const auto inMenu = [&menuLinks](int link) { return std::binary_search(menuLinks.begin(), menuLinks.end(), link); };
    const std::size_t total = site.pages.size();
    std::vector<SectionBlock> sections;
    // Sets already given to an item, so that a later item does not get the same block.
    std::vector<int> used;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i].item;
        if (item.depth != 0 || item.link.isEmpty())
            continue;
        const BlockLink link = blockLink(item.name, item.link, linkFolder);
        const int target = link.relative ? pageAt(link.place) : -1;
        if (target < 0)
            continue;
        const ReadPage& page = site.pages[static_cast<std::size_t>(target)];
        const QString folder = folderOfPage(page.path);
        SectionBlock best;
        const std::vector<PageSet> pageSets = site.setsOf(page);
        for (std::size_t s = 0; s < pageSets.size(); ++s) {
            const int set = pageSets[s].set;
            const LinkSet& links = site.sets[static_cast<std::size_t>(set)];
            const auto outside =
                std::count_if(links.links.begin(), links.links.end(), [&](int l) { return !inMenu(l); });
            // At least two links, and at least half, must be new to the menu: 3 of 6 pass, 2 of 5
            // do not. These cheap checks come first, because the scan below reads the sets of page
            // after page from the store.
            if (links.pages < 2 || outside < 2 || 2 * static_cast<std::size_t>(outside) < links.links.size() ||
                std::find(used.begin(), used.end(), set) != used.end())
                continue;
            // The pages with a copy: the item's page, its folder's pages and the block's own pages, and not most of
            // the site (a footer).
            std::vector<int> pages;
            bool others = false;
            for (std::size_t p = 0; p < total && !others; ++p) {
                if (nearestSet(site, site.pages[p], site.setsOf(site.pages[p]), links.links) < 0)
                    continue;
                const QString& path = site.pages[p].path;
                const bool own = static_cast<int>(p) == target || inFolder(path, folder) ||
                                 std::any_of(links.links.begin(), links.links.end(), [&](int l) {
                                     return withoutQuery(site.links[static_cast<std::size_t>(l)].place) == path;
                                 });
                // One page with a copy outside the section rules the block out and ends the scan.
                others = !own;
                pages.push_back(static_cast<int>(p));
            }
            // At most four fifths of the pages may carry it: of 10 pages, 8 pass (40 against 40)
            // and 9 do not (45 against 40).
            if (others || pages.size() < 2 || 5 * pages.size() > 4 * total)
                continue;
            // The block on the most pages wins, then the one with more links; on a full tie the
            // earlier one in the page stays.
            if (best.pages.size() < pages.size() ||
                (best.pages.size() == pages.size() && best.links.size() < links.links.size())) {
                best.item = static_cast<int>(i);
                best.block = {target, static_cast<int>(s)};
                best.links = links.links;
                best.pages = std::move(pages);
            }
        }
        if (best.item >= 0) {
            used.push_back(pageSets[static_cast<std::size_t>(best.block.pageSet)].set);
            sections.push_back(std::move(best));
        }
    }
    return sections;
}

} // namespace vintrel
