// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/siteread.h"

#include "core/error.h"
#include "core/messages.h"
#include "core/site/sitewalk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace vintrel {

namespace {

// Resolves symbolic links, so that the root can be compared with the resolved paths of linked
// pages. A path that exists but is no folder raises the same error as a missing one.
QString realFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    char* real =
        ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) ? ::realpath(path.constData(), nullptr) : nullptr;
    if (!real)
        throw Error(messages::noSuchFolder(folder));
    const QString root = QDir::cleanPath(QFile::decodeName(real));
    // realpath() allocated the buffer, as it was given none; it is freed once the path has been
    // decoded.
    std::free(real);
    return root;
}

// The pages in the walk's order; a page behind a symbolic link only when it leads out of the site, once a file.
QStringList sitePages(const QString& root) {
    QStringList pages;
    // Files by device and inode, so that two links with different names to one file give one page,
    // under the name met first.
    std::set<std::pair<dev_t, ino_t>> outside;
    SiteVisitor visitor;
    visitor.page = [&pages](const QString& relative) { pages.append(relative); };
    visitor.linkedPage = [&](const QString& relative) {
        const QByteArray path = QFile::encodeName(root + u'/' + relative);
        char* real = ::realpath(path.constData(), nullptr);
        const QByteArray realPath = real ? QByteArray(real) : QByteArray();
        std::free(real);
        struct stat st {};
        // Skips a broken link, and a target that walkedPage() names: the walk meets that page
        // under its own path.
        if (realPath.isEmpty() || ::stat(realPath.constData(), &st) != 0 || !walkedPage(root, realPath).isEmpty())
            return;
        if (outside.insert({st.st_dev, st.st_ino}).second)
            pages.append(relative);
    };
    // A folder that cannot be read adds no pages and does not stop the import.
    visitor.unreadableFolder = [](const QString&) {};
    walkSite(root, visitor);
    return pages;
}

// The sets of all pages, each once, filled in from the reading threads.
class SetTable {
public:
    explicit SetTable(SiteBlocksRead& site) : m_site(site) {}

    // Called from the reading threads, each with a page index of its own, so the page's facts are
    // written without the lock. `blocks` is used up by it.
    void add(int pageIndex, PageBlocks&& blocks) {
        ReadPage& page = m_site.pages[static_cast<std::size_t>(pageIndex)];
        // Moves only the facts. The page's path, size and time stay, and the list of blocks is
        // still whole for the loops below.
        static_cast<PageFacts&>(page) = std::move(static_cast<PageFacts&>(blocks));
        std::vector<PageSet> sets;
        sets.reserve(blocks.blocks.size());
        // Hashed before the lock: the threads wait for each other only to look the sets up.
        std::vector<SetId> ids;
        ids.reserve(blocks.blocks.size());
        for (PageBlock& block : blocks.blocks) {
            // The hash only picks the bucket: SetId compares the full keys, so two sets with the
            // same hash stay apart.
            std::uint64_t hash = 0xcbf29ce484222325u;
            for (const std::uint64_t key : block.keys)
                hash = (hash ^ key) * 0x100000001b3u;
            // The keys move out of the block here; from now on they are found in `ids`, at the
            // same index as the block.
            ids.push_back({std::move(block.keys), static_cast<std::size_t>(hash)});
        }
        // Held to the end of the method, since the two maps, the site's sets and links, and the
        // store are shared by all the threads.
        const std::lock_guard lock(m_mutex);
        for (std::size_t b = 0; b < blocks.blocks.size(); ++b) {
            const PageBlock& block = blocks.blocks[b];
            auto at = m_sets.find(ids[b]);
            if (at == m_sets.end())
                at = m_sets.emplace(std::move(ids[b]), newSet(block)).first;
            const int number = at->second;
            // Taken only after newSet(), which may grow the vector and move its elements.
            LinkSet& set = m_site.sets[static_cast<std::size_t>(number)];
            ++set.pages;
            set.wholePage = set.wholePage || block.wholePage;
            // Threads finish pages in any order, so the lowest index is kept: when page 7 comes
            // before page 3, the set still ends with 3.
            if (set.firstPage < 0 || pageIndex < set.firstPage)
                set.firstPage = pageIndex;
            sets.push_back({number, block.line, static_cast<std::int32_t>(block.elementOffset),
                            static_cast<std::int32_t>(block.begin), static_cast<std::int32_t>(block.end),
                            static_cast<std::uint16_t>(block.tag)});
        }
        m_site.store.append(page, sets);
    }

private:
    // Adds a set to the site and gives its index; add() holds the lock. Numbers of sets and links
    // follow the order in which threads arrive, so they may differ from one run to the next.
    int newSet(const PageBlock& block) {
        LinkSet set;
        for (std::size_t i = 0; i < block.links.size(); ++i) {
            const BlockLink& link = block.links[i];
            const std::uint64_t key = linkKey(link.name, link.place);
            auto at = m_links.find(key);
            if (at == m_links.end()) {
                // The size before the push is the index that the link gets, so the two lines
                // belong together.
                at = m_links.insert(key, static_cast<int>(m_site.links.size()));
                m_site.links.push_back(link);
            }
            set.links.push_back(*at);
        }
        // Sorted and each once, as searches and comparisons of sets require: 9, 4, 9 becomes 4, 9.
        std::sort(set.links.begin(), set.links.end());
        set.links.erase(std::unique(set.links.begin(), set.links.end()), set.links.end());
        m_site.sets.push_back(std::move(set));
        return static_cast<int>(m_site.sets.size() - 1);
    }

    // A set by its links' numbers (sorted), hashed once.
    struct SetId {
        std::vector<std::uint64_t> keys;
        std::size_t hash = 0;
        bool operator==(const SetId& other) const { return keys == other.keys; }
    };
    struct SetHash {
        std::size_t operator()(const SetId& id) const { return id.hash; }
    };

    SiteBlocksRead& m_site;
    // Guards both maps below and the site's sets, links and store.
    std::mutex m_mutex;
    // From a set's keys to its index in the site's sets.
    std::unordered_map<SetId, int, SetHash> m_sets;
    // From the key of name and place to the index in the site's links.
    QHash<std::uint64_t, int> m_links;
};

} // namespace

// When no temporary file can be opened, `m_file` stays null and append() keeps everything in
// memory.
PageSetStore::PageSetStore() {
    auto file = std::make_unique<QTemporaryFile>();
    if (file->open())
        m_file = std::move(file);
}

// Defaulted here and not in the header, where QTemporaryFile is only declared and the unique_ptr
// could not delete it.
PageSetStore::PageSetStore(PageSetStore&&) noexcept = default;
PageSetStore& PageSetStore::operator=(PageSetStore&&) noexcept = default;
PageSetStore::~PageSetStore() = default;

void PageSetStore::append(ReadPage& page, const std::vector<PageSet>& sets) {
    page.setCount = static_cast<std::int32_t>(sets.size());
    const auto bytes = static_cast<qint64>(sets.size() * sizeof(PageSet));
    if (m_file) {
        const char* data = reinterpret_cast<const char*>(sets.data());
        qint64 written = 0;
        while (written < bytes) {
            // Writes at a given position and may take fewer bytes than asked, hence the loop.
            const ssize_t n = ::pwrite(m_file->handle(), data + written, static_cast<std::size_t>(bytes - written),
                                       static_cast<off_t>(m_size + written));
            if (n <= 0)
                break;
            written += n;
        }
        if (written == bytes) {
            // A byte offset in the file. `m_size` grows only after a complete write: three sets of
            // 24 bytes written at 240 put the next page at 312.
            page.setsAt = m_size;
            page.setsInMemory = false;
            m_size += bytes;
            return;
        }
        // A full disk keeps the rest in memory; the file's failed tail is written over.
    }
    // Here the place is an index into `m_memory`, not a byte offset; `setsInMemory` tells read()
    // which of the two it is.
    page.setsAt = static_cast<qint64>(m_memory.size());
    page.setsInMemory = true;
    m_memory.insert(m_memory.end(), sets.begin(), sets.end());
}

std::vector<PageSet> PageSetStore::read(const ReadPage& page) const {
    std::vector<PageSet> sets(static_cast<std::size_t>(std::max(0, page.setCount)));
    // A page that was never appended, such as an unreadable one, has no sets.
    if (sets.empty() || page.setsAt < 0)
        return {};
    if (page.setsInMemory) {
        const auto from = m_memory.begin() + static_cast<std::ptrdiff_t>(page.setsAt);
        std::copy(from, from + static_cast<std::ptrdiff_t>(sets.size()), sets.begin());
        return sets;
    }
    char* data = reinterpret_cast<char*>(sets.data());
    const auto bytes = static_cast<qint64>(sets.size() * sizeof(PageSet));
    qint64 got = 0;
    while (got < bytes) {
        const ssize_t n = ::pread(m_file->handle(), data + got, static_cast<std::size_t>(bytes - got),
                                  static_cast<off_t>(page.setsAt + got));
        // The end of the file counts as a failure too; otherwise the loop would never finish.
        if (n <= 0)
            throw Error(messages::cannotOpen(page.path));
        got += n;
    }
    return sets;
}

SiteBlocksRead readSiteBlocks(const QString& folder, const ReadProgress& progress) {
    SiteBlocksRead site;
    site.root = realFolder(folder);
    const QStringList paths = sitePages(site.root);
    // Sized once before the threads start and not changed after, so their references to pages stay
    // valid.
    site.pages.resize(static_cast<std::size_t>(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i)
        site.pages[static_cast<std::size_t>(i)].path = paths[i];

    SetTable table(site);
    const int total = static_cast<int>(paths.size());
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    std::mutex waitMutex;
    std::condition_variable finished;
    const auto work = [&] {
        QByteArray bytes;
        // Each index goes to one thread only. A stop is noticed between pages; a page already
        // begun is finished.
        for (int i = next++; i < total && !stop; i = next++) {
            ReadPage& page = site.pages[static_cast<std::size_t>(i)];
            // Places in a page are kept in 32 bits: a page past 2 GiB is none a browser shows either.
            if (readPageFile(site.root + u'/' + page.path, bytes, &page.size, &page.modified) &&
                bytes.size() < std::numeric_limits<std::int32_t>::max())
                table.add(i, readPageBlocks(bytes, page.path));
            else
                page.unreadable = true;
            if (++done == total) {
                // Without the lock the notice could fall between the waiting thread's check and
                // its sleep, and be missed.
                const std::lock_guard lock(waitMutex);
                finished.notify_all();
            }
        }
    };
    // One page's tree a thread: the parse is most of the work, so every core takes pages.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(1, total));
    // Declared after everything the threads use, so that on any way out they are joined before
    // those objects go.
    std::vector<std::jthread> workers;
    // Without a progress to tell, this thread reads too.
    for (int t = progress ? 0 : 1; t < threads; ++t)
        workers.emplace_back(work);
    // With 8 threads and no progress, 7 workers run beside this thread; with a progress there are
    // 8, and this one only reports and waits.
    if (!progress) {
        work();
    } else {
        // Asked at least once, so that a cancel is heard however fast the pages are read.
        std::unique_lock lock(waitMutex);
        do {
            // Called on the calling thread, about every 50 ms until all pages are done. The wait
            // below releases the lock while it sleeps.
            if (!progress(done, total)) {
                stop = true;
                break;
            }
        } while (!finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return done == total; }));
    }
    // Joins the threads. Only after this may the site be read without the lock or handed back.
    workers.clear();
    // The display ends either way.
    if (progress)
        progress(total, total);
    // A cancel holds even when the last page was read in the meantime.
    if (stop)
        throw Error(messages::readingCancelled());
    return site;
}

} // namespace vintrel
