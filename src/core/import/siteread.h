// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/import/siteblocks.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QTemporaryFile;

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vintrel {

// Told how many pages of how many are read; false stops the reading.
using ReadProgress = std::function<bool(int read, int total)>;

// A set of links that some pages carry as a block, each distinct set once for the whole site.
struct LinkSet {
    // Numbers of links (SiteBlocksRead::links), sorted.
    std::vector<int> links;
    // The pages that carry it.
    int pages = 0;
    // The first of them in the walk's order.
    int firstPage = -1;
    // Some page holds it in its body and nowhere smaller.
    bool wholePage = false;
};

// Where a page carries a set: its line, and where its markers would go in the page's bytes.
// Kept small: ten thousand pages hold some sixty each.
struct PageSet {
    std::int32_t set = -1;
    std::int32_t line = 0;
    std::int32_t elementOffset = -1;
    std::int32_t begin = -1;
    std::int32_t end = -1;
    std::uint16_t tag = 0;
};

struct ReadPage : PageFacts {
    // From the site's folder, "/" between folders.
    QString path;
    // Where its sets are kept (SiteBlocksRead::setsOf()).
    qint64 setsAt = -1;
    std::int32_t setCount = 0;
    bool setsInMemory = false;
    // What the page was when it was read, so that a later write notices a change.
    qint64 size = -1;
    qint64 modified = 0;
};

// The pages' sets, written to a temporary file as the pages are read and read back a page at a time: the choice
// makes a few passes over them, and kept in memory they would grow with the site (some sixty a page). In memory
// only where no file can be written.
class PageSetStore {
public:
    PageSetStore();
    PageSetStore(PageSetStore&&) noexcept;
    PageSetStore& operator=(PageSetStore&&) noexcept;
    ~PageSetStore();

    // Not thread-safe: the set table's lock guards it.
    void append(ReadPage& page, const std::vector<PageSet>& sets);
    std::vector<PageSet> read(const ReadPage& page) const;

private:
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_size = 0;
    std::vector<PageSet> m_memory;
};

// Every page of a site as far as its blocks of links go: what the site's import chooses its menu from.
struct SiteBlocksRead {
    // Absolute and clean, without symbolic links.
    QString root;
    std::vector<ReadPage> pages;
    std::vector<LinkSet> sets;
    std::vector<BlockLink> links;
    PageSetStore store;

    // The page's sets, in document order.
    std::vector<PageSet> setsOf(const ReadPage& page) const { return store.read(page); }
    std::vector<PageSet> setsOf(int page) const { return store.read(pages[static_cast<std::size_t>(page)]); }
};

// Reads every page that the site's walk takes (a page behind a symbolic link once, as the site's own page when it is
// one), on as many threads as the machine has. Raises "Ordner %1 gibt es nicht" when `folder` is none, and the
// cancel's message when `progress` stops it.
SiteBlocksRead readSiteBlocks(const QString& folder, const ReadProgress& progress = {});

} // namespace vintrel
