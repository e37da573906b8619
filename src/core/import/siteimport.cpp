// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/siteimport.h"

#include "core/error.h"
#include "core/html/htmltree.h"
#include "core/html/pagedecode.h"
#include "core/import/blockreader.h"
#include "core/import/itemfit.h"
#include "core/import/sitechoice.h"
#include "core/import/sitesections.h"
#include "core/links/sitelinks.h"
#include "core/messages.h"
#include "core/site/sitewalk.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// The block a page carries, read again from the page as a person reads it.
ReadBlock readChosenBlock(const SiteBlocksRead& site, const BlockChoice& choice) {
    // The choice must be valid, since both of its indexes are used unchecked; importSite() raises
    // its error before it comes here with an invalid one.
    const ReadPage& page = site.pages[static_cast<std::size_t>(choice.page)];
    // setsOf() returns a fresh vector, so the set is copied out of it before that vector goes
    // away.
    const PageSet set = site.setsOf(page)[static_cast<std::size_t>(choice.pageSet)];
    QByteArray bytes;
    if (!readPageFile(site.root + u'/' + page.path, bytes))
        throw Error(messages::cannotOpen(page.path));
    const DecodedPage decoded = decodePage(bytes);
    const QByteArray utf8 = decoded.text.toUtf8();
    const ParsedHtml parsed = parseHtml(utf8);
    // The first reading kept only the element's offset and tag, not its tree, so the page is
    // parsed again and the element looked up by these two. When nothing is found there, the import
    // ends as for a page that cannot be opened.
    const GumboNode* element = elementAt(parsed->document, set.elementOffset, set.tag);
    if (!element)
        throw Error(messages::cannotOpen(page.path));
    // The Gumbo nodes belong to `parsed` and point into `utf8`, so the block has to be read while
    // both still live.
    return readBlock(element, utf8);
}

// The link's index in the site's list, -1 when no page has it. Name and place must both match: the
// same page linked under another name has a number of its own.
int linkNumber(const SiteBlocksRead& site, const QString& name, const QString& place) {
    for (std::size_t i = 0; i < site.links.size(); ++i) {
        if (site.links[i].name == name && site.links[i].place == place)
            return static_cast<int>(i);
    }
    return -1;
}

// The items with their links leading from `toFolder`; the page's own entry, shown as text, leads to the page.
void placeItems(std::vector<ReadItem>& items, const SiteBlocksRead& site, const QString& page, const QString& toFolder,
                std::vector<int>* menuLinks) {
    const QString fromFolder = folderOfPage(page);
    bool ownFound = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        MenuItem& item = items[i].item;
        // An item is a leaf when the next one is not deeper. With depths 0, 1, 0 the first item
        // has a child and is none; the second and the last are leaves.
        const bool leaf = i + 1 == items.size() || items[i + 1].item.depth <= item.depth;
        // Only the first leaf without a link is taken for the page's own entry. An unlinked item
        // with sub-items is a heading and stays text, and so do later unlinked leaves.
        if (item.link.isEmpty() && leaf && !item.name.isEmpty() && !ownFound) {
            ownFound = true;
            // The file name alone, as a link written in the page itself would be: for "a/b/x.html"
            // the folder "a/b" has 3 characters, and the slice from 4 gives "x.html". The step
            // below then moves it to `toFolder` like the other links.
            item.link = page.sliced(fromFolder.isEmpty() ? 0 : fromFolder.size() + 1);
            if (menuLinks) {
                // The entry joins the menu's numbers only when some page shows it as a link with
                // this name and place; otherwise it has no number to add.
                if (const int own = linkNumber(site, item.name, page); own >= 0) {
                    // Put in at its sorted place, and dropped again if it was there already: the
                    // binary searches and set differences over these numbers need them sorted and
                    // without duplicates.
                    menuLinks->insert(std::lower_bound(menuLinks->begin(), menuLinks->end(), own), own);
                    menuLinks->erase(std::unique(menuLinks->begin(), menuLinks->end()), menuLinks->end());
                }
            }
        }
        // A link for which siteAddress() gives no value stays as it was written.
        if (!item.link.isEmpty())
            item.link = siteAddress(item.link, fromFolder, toFolder).value_or(item.link);
    }
}

bool isOwnPlace(const QString& place, const QString& page) {
    if (place == page)
        return true;
    // A link to the folder shows its index page.
    const QString folder = folderOfPage(page);
    // For "a/index.html" the name is "index.html" and the matching folder place is "a/"; for
    // "index.html" at the top it is "./".
    const QString name = page.sliced(folder.isEmpty() ? 0 : folder.size() + 1);
    return (name == u"index.html" || name == u"index.htm") && place == (folder.isEmpty() ? u"./"_s : folder + u'/');
}

// What a page's copy has other than the menu taken, or nothing when it is the same.
QString differences(const SiteBlocksRead& site, const std::vector<int>& menu, const std::vector<int>& copy,
                    const QString& page) {
    std::vector<int> missing;
    std::vector<int> extra;
    // Both lists must be sorted. A menu of 1, 2, 5 against a copy of 1, 5, 7 gives 2 as missing
    // and 7 as extra.
    std::set_difference(menu.begin(), menu.end(), copy.begin(), copy.end(), std::back_inserter(missing));
    std::set_difference(copy.begin(), copy.end(), menu.begin(), menu.end(), std::back_inserter(extra));
    // The page's own entry as text.
    std::erase_if(missing,
                  [&](int link) { return isOwnPlace(site.links[static_cast<std::size_t>(link)].place, page); });
    QStringList lacks;
    QStringList adds;
    QStringList others;
    for (const int link : missing) {
        const BlockLink& taken = site.links[static_cast<std::size_t>(link)];
        // A missing and an extra link of the same name are one item that leads elsewhere, and are
        // told as that instead of as one lost and one added.
        const auto other = std::find_if(extra.begin(), extra.end(), [&](int e) {
            return site.links[static_cast<std::size_t>(e)].name == taken.name;
        });
        if (other != extra.end()) {
            others.append(messages::menuOtherLink(taken.name, site.links[static_cast<std::size_t>(*other)].place));
            // Taken out so that the link is not told again among the added ones, nor paired with a
            // second missing link of that name.
            extra.erase(other);
        } else {
            lacks.append(taken.name);
        }
    }
    for (const int link : extra)
        adds.append(site.links[static_cast<std::size_t>(link)].name);
    QStringList parts;
    if (!lacks.isEmpty())
        parts.append(messages::menuLacks(lacks.join(u", "_s)));
    if (!adds.isEmpty())
        parts.append(messages::menuAdds(adds.join(u", "_s)));
    parts += others;
    return parts.join(u"; "_s);
}

// A section's own navigation: its links under the section's item, after its own sub-items; the section markup is
// the first section's. Gives each page's section, -1 for none.
std::vector<int> placeSections(const SiteBlocksRead& site, const std::vector<SectionBlock>& sections,
                               const std::vector<int>& menuLinks, const QString& startFolder, ReadBlock& menu,
                               SiteImport& out) {
    std::vector<int> sectionOf(site.pages.size(), -1);
    // From the last section to the first, because each insertion shifts the items behind it. With
    // sections at items 1 and 4, adding three after item 4 leaves 1 right; the other way round,
    // item 4 would have moved by the time its turn came.
    for (std::size_t s = sections.size(); s-- > 0;) {
        ReadBlock block = readChosenBlock(site, sections[s].block);
        const ReadPage& page = site.pages[static_cast<std::size_t>(sections[s].block.page)];
        // No numbers are passed: the section's own entry gets its link, but the menu's numbers
        // stay as they are.
        placeItems(block.items, site, page.path, startFolder, nullptr);
        if (!out.markup.submenu)
            out.markup.submenu = block.markup;
        std::vector<ReadItem> subItems;
        const int depth = menu.items[static_cast<std::size_t>(sections[s].item)].item.depth + 1;
        for (ReadItem& item : block.items) {
            // Built after placeItems(), when the links lead from the start folder, so that name
            // and place can be compared with the site's links.
            const BlockLink link = blockLink(item.item.name, item.item.link, startFolder);
            // Links that the menu already has are left out of the sub-items. A link without a
            // number cannot be one of them and is kept.
            if (linkNumber(site, link.name, link.place) >= 0 &&
                std::binary_search(menuLinks.begin(), menuLinks.end(), linkNumber(site, link.name, link.place)))
                continue;
            // The block's depths start anew below the section's item: under an item of depth 0,
            // depths 0 and 1 become 1 and 2.
            item.item.depth += depth;
            subItems.push_back(std::move(item));
        }
        // After the item's own sub-items.
        std::size_t at = static_cast<std::size_t>(sections[s].item) + 1;
        while (at < menu.items.size() && menu.items[at].item.depth >= depth)
            ++at;
        menu.items.insert(menu.items.begin() + static_cast<std::ptrdiff_t>(at), subItems.begin(), subItems.end());
        // A page that two sections list ends up with the earlier one, which is written last here.
        for (const int sectionPage : sections[s].pages)
            sectionOf[static_cast<std::size_t>(sectionPage)] = static_cast<int>(s);
    }

    return sectionOf;
}

// Where each page's copies of the menu and of its section's navigation stand, and how each menu copy differs.
void markPages(const SiteBlocksRead& site, const std::vector<SectionBlock>& sections, const std::vector<int>& sectionOf,
               const std::vector<int>& menuLinks, SiteImport& out, std::vector<Finding>& warnings) {
    out.marks.reserve(site.pages.size());
    for (std::size_t p = 0; p < site.pages.size(); ++p) {
        const ReadPage& page = site.pages[p];
        PageMarks marks{page.path,       -1,        -1,           -1, -1, page.hasMenuMarkers || page.hasSubmenuMarkers,
                        page.unreadable, page.size, page.modified};
        // Read once and used for both the menu and the section, since setsOf() goes to the store
        // each time.
        const std::vector<PageSet> sets = site.setsOf(page);
        // An unreadable page has no sets and so counts as one without the menu. Each page raises
        // exactly one of the two counters, so together they make up the number of pages.
        const int near = nearestSet(site, page, sets, menuLinks);
        if (near < 0) {
            ++out.without;
        } else {
            ++out.carrying;
            const PageSet& set = sets[static_cast<std::size_t>(near)];
            marks.menuBegin = set.begin;
            marks.menuEnd = set.end;
            // Sets of numbers are compared, so a copy with the same links in another order does
            // not count as differing.
            const QString text =
                differences(site, menuLinks, site.sets[static_cast<std::size_t>(set.set)].links, page.path);
            if (!text.isEmpty()) {
                ++out.differing;
                Finding finding = warningFinding(set.line, messages::menuDiffers(text), u"menu-differs"_s);
                finding.file = page.path;
                warnings.push_back(std::move(finding));
            }
        }
        if (const int section = sectionOf[p]; section >= 0) {
            const SectionBlock& block = sections[static_cast<std::size_t>(section)];
            if (const int at = nearestSet(site, page, sets, block.links); at >= 0) {
                marks.submenuBegin = sets[static_cast<std::size_t>(at)].begin;
                marks.submenuEnd = sets[static_cast<std::size_t>(at)].end;
            }
        }
        out.marks.push_back(std::move(marks));
    }
}

} // namespace

// Reads all pages, picks the block to take as the menu, then reads that block again in full. The
// links are placed first, because the section search and the marks both work with the completed
// link numbers and with links that lead from the start folder.
SiteImport importSite(const QString& folder, const ReadProgress& progress) {
    const SiteBlocksRead site = readSiteBlocks(folder, progress);
    SiteImport out;
    out.root = site.root;
    out.pages = static_cast<int>(site.pages.size());
    const int start = startPageIndex(site);
    const BlockChoice choice = chooseMenu(site, start);
    // A site without pages has -1 as its start page and no block to choose, so it ends here,
    // before `start` is used as an index.
    if (!choice.isValid())
        throw Error(messages::siteWithoutSharedMenu());
    const QString startPath = site.pages[static_cast<std::size_t>(start)].path;
    const QString startFolder = folderOfPage(startPath);
    out.startPage = site.root + u'/' + startPath;

    const ReadPage& chosen = site.pages[static_cast<std::size_t>(choice.page)];
    const int menuSet = site.setsOf(chosen)[static_cast<std::size_t>(choice.pageSet)].set;
    // A copy, because placeItems() may add the page's own entry; the site's set stays as it was
    // read.
    std::vector<int> menuLinks = site.sets[static_cast<std::size_t>(menuSet)].links;
    ReadBlock menu = readChosenBlock(site, choice);
    placeItems(menu.items, site, chosen.path, startFolder, &menuLinks);
    out.markup.menu = menu.markup;

    const std::vector<SectionBlock> sections = findSections(site, menuLinks, menu.items, startFolder);
    const std::vector<int> sectionOf = placeSections(site, sections, menuLinks, startFolder, menu, out);
    std::vector<Finding> warnings;
    // The marks compare with the menu's own links only, so the sub-items just added from the
    // sections do not make pages differ.
    markPages(site, sections, sectionOf, menuLinks, out, warnings);

    std::vector<Finding> importWarnings;
    // Runs after the sections are in place, so that their items are fitted as well.
    fitForeignItems(menu.items, importWarnings);
    for (Finding& warning : importWarnings) {
        warning.file = chosen.path;
        warnings.push_back(std::move(warning));
    }
    out.warnings = std::move(warnings);
    out.items.reserve(menu.items.size());
    for (ReadItem& item : menu.items)
        out.items.push_back(std::move(item.item));
    return out;
}

QString siteImportSummary(const SiteImport& site) {
    return messages::siteImportSummary(static_cast<int>(site.items.size()), site.carrying, site.pages, site.differing,
                                       site.without);
}

} // namespace vintrel
