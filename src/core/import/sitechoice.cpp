// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/sitechoice.h"

#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <numeric>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

int sharedLinks(const std::vector<int>& a, const std::vector<int>& b) {
    int shared = 0;
    for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end();) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++shared;
            ++i;
            ++j;
        }
    }
    return shared;
}

bool nearByCounts(int shared, int sizeA, int sizeB) {
    const int larger = std::max(sizeA, sizeB);
    const int distance = sizeA + sizeB - 2 * shared;
    return shared >= 2 && 2 * shared > larger && distance <= std::max(3, larger / 5);
}

// For the first count: also a small menu's copies whose own entries are text are near.
bool roughlyNear(int shared, int sizeA, int sizeB) {
    const int larger = std::max(sizeA, sizeB);
    return nearByCounts(shared, sizeA, sizeB) || (larger <= 4 && shared >= 1 && sizeA + sizeB - 2 * shared <= 2);
}

// The page that a frameset loads into its navigation frame: the frame named so, else the one no frame's links
// target.
int navigationFrame(const SiteBlocksRead& site, int startPage) {
    const ReadPage& frameset = site.pages[static_cast<std::size_t>(startPage)];
    QHash<QString, int> byPath;
    for (std::size_t i = 0; i < site.pages.size(); ++i)
        byPath.insert(site.pages[i].path, static_cast<int>(i));
    const auto pageOf = [&](qsizetype frame) { return byPath.value(frameset.framePages[frame], -1); };
    static const QRegularExpression named(u"nav|men[uü]|links|left|inhalt|index|toc"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    for (qsizetype f = 0; f < frameset.framePages.size(); ++f) {
        if (named.match(frameset.frameNames[f]).hasMatch() && pageOf(f) >= 0)
            return pageOf(f);
    }
    QStringList targeted;
    for (qsizetype f = 0; f < frameset.framePages.size(); ++f) {
        if (const int page = pageOf(f); page >= 0)
            targeted += site.pages[static_cast<std::size_t>(page)].linkTargets;
    }
    for (qsizetype f = 0; f < frameset.framePages.size(); ++f) {
        if (!targeted.contains(frameset.frameNames[f]) && pageOf(f) >= 0)
            return pageOf(f);
    }
    return -1;
}

int largestSet(const SiteBlocksRead& site, const ReadPage& page) {
    int best = -1;
    std::size_t most = 0;
    const std::vector<PageSet> sets = site.setsOf(page);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const std::size_t size = site.sets[static_cast<std::size_t>(sets[i].set)].links.size();
        if (size > most) {
            most = size;
            best = static_cast<int>(i);
        }
    }
    return best;
}

constexpr std::size_t kContenders = 1000;
constexpr std::size_t kFinalists = 16;

// A set that may be the menu: the pages a quick count gives it, and the sets near it.
struct Contender {
    int set;
    long quick;
    std::vector<int> near;
};

// The sets but a whole page's, those most pages carry exactly first, of equals the one with the most links.
std::vector<int> setsByPages(const SiteBlocksRead& site) {
    const auto& sets = site.sets;
    std::vector<int> order;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        // A whole page's links are no block of it (but on a frame's page, which is chosen by its frame).
        if (!sets[s].wholePage)
            order.push_back(static_cast<int>(s));
    }
    std::sort(order.begin(), order.end(), [&sets](int a, int b) {
        const LinkSet& x = sets[static_cast<std::size_t>(a)];
        const LinkSet& y = sets[static_cast<std::size_t>(b)];
        return x.pages != y.pages ? x.pages > y.pages : x.links.size() > y.links.size();
    });
    return order;
}

// The first sets of `order`, each with a quick count of the pages that carry it or a set near it (a page with two
// copies counting twice).
std::vector<Contender> quickContenders(const SiteBlocksRead& site, const std::vector<int>& order) {
    const auto& sets = site.sets;
    // Which sets hold each link, so that a set meets only the sets it shares links with.
    std::vector<std::vector<int>> holders(site.links.size());
    for (const int s : order) {
        for (const int link : sets[static_cast<std::size_t>(s)].links)
            holders[static_cast<std::size_t>(link)].push_back(s);
    }
    std::vector<int> shared(sets.size(), 0);
    std::vector<int> touched;
    std::vector<Contender> contenders;
    for (std::size_t k = 0; k < std::min(kContenders, order.size()); ++k) {
        const int s = order[k];
        const LinkSet& set = sets[static_cast<std::size_t>(s)];
        touched.clear();
        for (const int link : set.links) {
            for (const int other : holders[static_cast<std::size_t>(link)]) {
                if (shared[static_cast<std::size_t>(other)]++ == 0)
                    touched.push_back(other);
            }
        }
        Contender contender{s, 0, {}};
        for (const int other : touched) {
            const LinkSet& near = sets[static_cast<std::size_t>(other)];
            if (roughlyNear(shared[static_cast<std::size_t>(other)], static_cast<int>(set.links.size()),
                            static_cast<int>(near.links.size()))) {
                contender.quick += near.pages;
                contender.near.push_back(other);
            }
            shared[static_cast<std::size_t>(other)] = 0;
        }
        // A page with two near copies (a list and its entry) counts once at most.
        contender.quick = std::min(contender.quick, static_cast<long>(site.pages.size()));
        contenders.push_back(std::move(contender));
    }
    return contenders;
}

// The pages that carry each finalist or a copy near it, each page once, its own entry forgiven: all finalists in
// one pass over the pages, a bit of a set's mask for each finalist it is near.
std::vector<long> pagesCarrying(const SiteBlocksRead& site, const std::vector<Contender>& finalists) {
    const auto& sets = site.sets;
    static_assert(kFinalists <= 32);
    std::vector<std::uint32_t> nearTo(sets.size(), 0);
    for (std::size_t c = 0; c < finalists.size(); ++c) {
        for (const int s : finalists[c].near)
            nearTo[static_cast<std::size_t>(s)] |= 1u << c;
    }
    std::vector<long> support(finalists.size(), 0);
    for (const ReadPage& page : site.pages) {
        std::uint32_t carried = 0;
        for (const PageSet& set : site.setsOf(page)) {
            const std::vector<int>& copy = sets[static_cast<std::size_t>(set.set)].links;
            for (std::uint32_t open = nearTo[static_cast<std::size_t>(set.set)] & ~carried; open != 0;
                 open &= open - 1) {
                const auto c = static_cast<std::size_t>(std::countr_zero(open));
                if (nearOnPage(site, page, copy, sets[static_cast<std::size_t>(finalists[c].set)].links))
                    carried |= 1u << c;
            }
        }
        for (std::size_t c = 0; c < finalists.size(); ++c)
            support[c] += (carried >> c) & 1u;
    }
    return support;
}

// The menu's set: the one that the most pages carry, copies counting, of equals the one with the most links. The sets
// most pages carry exactly are weighed, first by a quick count, then the best of them by their pages.
int chooseSet(const SiteBlocksRead& site) {
    const auto& sets = site.sets;
    std::vector<Contender> contenders = quickContenders(site, setsByPages(site));
    const auto bySize = [&sets](const Contender& a, const Contender& b, long supportA, long supportB) {
        const LinkSet& x = sets[static_cast<std::size_t>(a.set)];
        const LinkSet& y = sets[static_cast<std::size_t>(b.set)];
        if (supportA != supportB)
            return supportA > supportB;
        if (x.links.size() != y.links.size())
            return x.links.size() > y.links.size();
        return x.pages > y.pages;
    };
    const std::size_t finalists = std::min(kFinalists, contenders.size());
    std::partial_sort(contenders.begin(), contenders.begin() + static_cast<std::ptrdiff_t>(finalists), contenders.end(),
                      [&](const Contender& a, const Contender& b) { return bySize(a, b, a.quick, b.quick); });
    contenders.resize(finalists);
    const std::vector<long> support = pagesCarrying(site, contenders);
    std::size_t best = 0;
    for (std::size_t c = 1; c < contenders.size(); ++c) {
        if (bySize(contenders[c], contenders[best], support[c], support[best]))
            best = c;
    }
    const long needed = site.pages.size() == 1 ? 1 : 2;
    return !contenders.empty() && support[best] >= needed ? contenders[best].set : -1;
}

} // namespace

bool ownLinkMissing(const SiteBlocksRead& site, const ReadPage& page, const std::vector<int>& copy,
                    const std::vector<int>& links) {
    for (const int link : links) {
        const QString& place = site.links[static_cast<std::size_t>(link)].place;
        if (place == page.path && !std::binary_search(copy.begin(), copy.end(), link))
            return true;
    }
    return false;
}

int pageDistance(const SiteBlocksRead& site, const ReadPage& page, const std::vector<int>& copy,
                 const std::vector<int>& links) {
    const int sizeA = static_cast<int>(copy.size());
    const int sizeB = static_cast<int>(links.size());
    // Sizes too far apart for a copy, before any link is compared: a menu's own lists on every page.
    if (std::abs(sizeA - sizeB) > std::max(3, std::max(sizeA, sizeB) / 5) + 1)
        return -1;
    const int shared = sharedLinks(copy, links);
    if (nearByCounts(shared, sizeA, sizeB))
        return sizeA + sizeB - 2 * shared;
    // Only where the own entry decides is it looked for.
    if (nearByCounts(shared + 1, sizeA + 1, sizeB) && ownLinkMissing(site, page, copy, links))
        return sizeA + sizeB - 2 * shared - 1;
    return -1;
}

bool nearOnPage(const SiteBlocksRead& site, const ReadPage& page, const std::vector<int>& copy,
                const std::vector<int>& links) {
    return pageDistance(site, page, copy, links) >= 0;
}

int startPageIndex(const SiteBlocksRead& site) {
    for (const char* name : {"index.html", "index.htm"}) {
        for (std::size_t i = 0; i < site.pages.size(); ++i) {
            if (site.pages[i].path == QLatin1StringView(name))
                return static_cast<int>(i);
        }
    }
    return site.pages.empty() ? -1 : 0;
}

int setDistance(const std::vector<int>& a, const std::vector<int>& b) {
    return static_cast<int>(a.size() + b.size()) - 2 * sharedLinks(a, b);
}

bool nearSets(const std::vector<int>& a, const std::vector<int>& b) {
    return nearByCounts(sharedLinks(a, b), static_cast<int>(a.size()), static_cast<int>(b.size()));
}

int nearestSet(const SiteBlocksRead& site, const ReadPage& page, const std::vector<PageSet>& sets,
               const std::vector<int>& links) {
    int best = -1;
    int bestDistance = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const int distance = pageDistance(site, page, site.sets[static_cast<std::size_t>(sets[i].set)].links, links);
        if (distance < 0)
            continue;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

BlockChoice chooseMenu(const SiteBlocksRead& site, int startPage) {
    if (startPage < 0)
        return {};
    if (!site.pages[static_cast<std::size_t>(startPage)].framePages.isEmpty()) {
        if (const int navigation = navigationFrame(site, startPage); navigation >= 0) {
            const int set = largestSet(site, site.pages[static_cast<std::size_t>(navigation)]);
            if (set >= 0)
                return {navigation, set};
        }
    }
    const int chosen = chooseSet(site);
    if (chosen < 0)
        return {};
    // The menu as most copies have it: each link that more than half of the pages with a copy carry. The copy
    // nearest to it is read, the start page's where it is as near as any.
    const std::vector<int>& links = site.sets[static_cast<std::size_t>(chosen)].links;
    // A copy a page: its nearest, not a part of the menu that is near it too.
    std::vector<int> near;
    std::vector<int> carried(site.links.size(), 0);
    int pages = 0;
    for (const ReadPage& page : site.pages) {
        const std::vector<PageSet> sets = site.setsOf(page);
        const int nearest = nearestSet(site, page, sets, links);
        if (nearest < 0)
            continue;
        const int s = sets[static_cast<std::size_t>(nearest)].set;
        if (std::find(near.begin(), near.end(), s) == near.end())
            near.push_back(s);
        ++pages;
        for (const int link : site.sets[static_cast<std::size_t>(s)].links)
            ++carried[static_cast<std::size_t>(link)];
    }
    std::vector<int> consensus;
    for (std::size_t link = 0; link < carried.size(); ++link) {
        if (2 * carried[link] > pages)
            consensus.push_back(static_cast<int>(link));
    }
    int best = chosen;
    int bestDistance = setDistance(links, consensus);
    for (const int s : near) {
        const LinkSet& set = site.sets[static_cast<std::size_t>(s)];
        const int distance = setDistance(set.links, consensus);
        const LinkSet& current = site.sets[static_cast<std::size_t>(best)];
        if (distance < bestDistance || (distance == bestDistance && set.firstPage < current.firstPage)) {
            best = s;
            bestDistance = distance;
        }
    }
    const ReadPage& start = site.pages[static_cast<std::size_t>(startPage)];
    const std::vector<PageSet> startSets = site.setsOf(start);
    for (std::size_t i = 0; i < startSets.size(); ++i) {
        const int s = startSets[i].set;
        if (nearOnPage(site, start, site.sets[static_cast<std::size_t>(s)].links, links) &&
            setDistance(site.sets[static_cast<std::size_t>(s)].links, consensus) == bestDistance)
            return {startPage, static_cast<int>(i)};
    }
    const int page = site.sets[static_cast<std::size_t>(best)].firstPage;
    const std::vector<PageSet> readSets = site.setsOf(page);
    for (std::size_t i = 0; i < readSets.size(); ++i) {
        if (readSets[i].set == best)
            return {page, static_cast<int>(i)};
    }
    return {};
}

} // namespace vintrel
