// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site/siteupdate.h"

#include "core/error.h"
#include "core/html/bodyplace.h"
#include "core/html/pageencoding.h"
#include "core/messages.h"
#include "core/safefile.h"
#include "core/site/markedpage.h"
#include "core/site/markers.h"
#include "core/site/sitemarkupmenu.h"
#include "core/site/sitemenu.h"
#include "core/site/sitewalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// Whether a write to the file would be refused to anyone but root: its mode bits say so, which root's writes ignore.
bool isReadOnly(const QByteArray& path, const struct stat& st) {
    return (st.st_mode & 0222) == 0 || ::access(path.constData(), W_OK) != 0;
}

class SiteWriter {
public:
    SiteWriter(SiteMenu& menu, SiteMarkupMenu* markupMenu, const SiteUpdate& update, QString root)
        : m_menu(menu), m_markupMenu(markupMenu), m_update(update), m_root(std::move(root)),
          m_currentMark(" aria-current=\"page\""), m_blockMark(" class=\"current-branch\"") {}

    SiteReport run();

private:
    // A page reached through a link to a page of the site only says what happens to that page.
    enum class Mode { Write, Mirror };
    // What goes into the page: its text before the markers, the new text between them in pieces, its text after.
    struct PageText {
        std::vector<QByteArrayView> pieces;
        // For each pair that gets a new text: where its old text stands in the page, and its pieces.
        struct Region {
            qsizetype begin;
            qsizetype end;
            std::size_t firstPiece;
            std::size_t endPiece;
        };
        std::vector<Region> regions;
        // What the pieces between the markers point into, but for the folder's text.
        QByteArray markupText;
        QByteArray submenuText;
        QByteArray currentMark;
        QByteArray blockMark;
    };
    void updatePage(const QString& relative, Mode mode, PageReport& report);
    // Into m_bytes.
    bool readPage(const QByteArray& path, struct stat& st, PageReport& report);
    bool placedInBody(const MarkedPage& page, bool unchanged, PageReport& report);
    // Whether the page's submenu pair gets the sections's sub-items; a faulty pair is an error of the page.
    bool usesSubmenu(const MarkedPage& page, PageReport& report);
    PageText pageText(const QString& pagePath, const MarkedPage& page, bool submenu);
    void updateLinkedPage(const QString& relative);
    void updateSharedFile(const char* name, const QByteArray& bytes);
    void fail(PageReport& report, const QString& text) {
        report.outcome = PageOutcome::Error;
        report.error = text;
        m_report.failed = true;
    }
    QString absolute(const QString& relative) const { return relative.isEmpty() ? m_root : m_root + u'/' + relative; }

    SiteMenu& m_menu;
    // Set when the menu is written in the site's own markup.
    SiteMarkupMenu* m_markupMenu;
    const SiteUpdate& m_update;
    QString m_root;
    std::string_view m_currentMark;
    std::string_view m_blockMark;
    SiteReport m_report;
    FileSet m_files;
    QByteArray m_bytes;
    // The outcome for each file that pages reached through a symbolic link lead to outside the site, so that two
    // links write it once.
    std::map<std::pair<dev_t, ino_t>, PageOutcome> m_linkTargets;
    bool m_anyMarked = false;
};

SiteReport SiteWriter::run() {
    SiteVisitor visitor;
    visitor.page = [this](const QString& relative) {
        PageReport report{relative, PageOutcome::Unchanged, {}};
        updatePage(relative, Mode::Write, report);
        m_report.add(report);
    };
    visitor.linkedPage = [this](const QString& relative) { updateLinkedPage(relative); };
    visitor.unreadableFolder = [this](const QString& relative) {
        PageReport report{relative.isEmpty() ? u"."_s : relative + u'/', PageOutcome::Error, {}};
        fail(report, messages::folderUnreadable());
        m_report.add(report);
    };
    if (m_update.progress) {
        // The pages are counted first, so that the progress can say of how many.
        std::vector<std::pair<const std::function<void(const QString&)>*, QString>> visits;
        SiteVisitor count;
        count.page = [&visits, &visitor](const QString& relative) { visits.emplace_back(&visitor.page, relative); };
        count.linkedPage = [&visits, &visitor](const QString& relative) {
            visits.emplace_back(&visitor.linkedPage, relative);
        };
        count.unreadableFolder = [&visits, &visitor](const QString& relative) {
            visits.emplace_back(&visitor.unreadableFolder, relative);
        };
        walkSite(m_root, count);
        const int total = static_cast<int>(visits.size());
        for (int done = 0; done <= total; ++done) {
            if (!m_update.progress(done, total)) {
                // The display ends either way.
                m_update.progress(total, total);
                throw Error(messages::updatingCancelled());
            }
            if (done < total)
                (*visits[static_cast<std::size_t>(done)].first)(visits[static_cast<std::size_t>(done)].second);
        }
    } else {
        walkSite(m_root, visitor);
    }
    if (m_anyMarked && !m_markupMenu) {
        updateSharedFile(kSiteStyleSheet, m_menu.styleSheet());
        updateSharedFile(kSiteScript, m_menu.script());
    }
    if (!m_report.failed && !m_update.dryRun) {
        try {
            m_files.commit(messages::fileUnwritable());
        } catch (const Error& error) {
            m_report.add({QString(), PageOutcome::Error, error.message()});
            m_report.failed = true;
        }
    }
    return std::move(m_report);
}

void SiteWriter::updateLinkedPage(const QString& relative) {
    PageReport report{relative, PageOutcome::Unchanged, {}};
    const QByteArray path = QFile::encodeName(absolute(relative));
    char* real = ::realpath(path.constData(), nullptr);
    const QByteArray realPath = real ? QByteArray(real) : QByteArray();
    std::free(real);
    struct stat st {};
    if (realPath.isEmpty() || ::stat(realPath.constData(), &st) != 0) {
        fail(report, messages::fileUnreadable());
    } else if (const QString own = walkedPage(m_root, realPath); !own.isEmpty()) {
        // The site's own page of that file got the menu made for its place; the link says what happened to it.
        PageReport mirrored{own, PageOutcome::Unchanged, {}};
        updatePage(own, Mode::Mirror, mirrored);
        report.outcome = mirrored.outcome == PageOutcome::Error ? PageOutcome::Unchanged : mirrored.outcome;
    } else if (const auto known = m_linkTargets.find({st.st_dev, st.st_ino}); known != m_linkTargets.end()) {
        report.outcome = known->second == PageOutcome::Error ? PageOutcome::Unchanged : known->second;
    } else {
        updatePage(relative, Mode::Write, report);
        m_linkTargets.emplace(std::pair{st.st_dev, st.st_ino}, report.outcome);
    }
    m_report.add(report);
}

bool SiteWriter::readPage(const QByteArray& path, struct stat& st, PageReport& report) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        fail(report, messages::fileUnreadable());
        return false;
    }
    const bool read = readOpenFile(fd, st, m_bytes);
    ::close(fd);
    if (!read)
        fail(report, messages::fileUnreadable());
    return read;
}

bool SiteWriter::placedInBody(const MarkedPage& page, bool unchanged, PageReport& report) {
    try {
        // A menu already as it should be is this program's own text, which closes all it opens: where the start
        // marker stands in the body, so does the end marker.
        const bool inBody =
            unchanged && !isUtf16(page.layout.charset)
                ? commentsInBody(m_bytes, page.scan.startBegin, page.scan.startBegin, page.scan.startEnd)
                : markersInBody(m_bytes, page);
        if (!inBody)
            fail(report, messages::markersOutsideBody());
        return inBody;
    } catch (const Error& error) {
        fail(report, error.message());
        return false;
    }
}

bool SiteWriter::usesSubmenu(const MarkedPage& page, PageReport& report) {
    // Without the site's markup of a section's navigation the pair stays as it is.
    if (!m_markupMenu || !m_markupMenu->hasSubmenu() || page.submenu.problem == MarkerProblem::NoMarkers)
        return false;
    if (page.submenu.problem != MarkerProblem::None) {
        fail(report, markerProblemText(page.submenu.problem));
        return false;
    }
    // A pair inside the menu's (or across its edge) is the menu's text, which replaces it.
    return page.submenu.endEnd <= page.scan.startBegin || page.submenu.startBegin >= page.scan.endEnd;
}

SiteWriter::PageText SiteWriter::pageText(const QString& pagePath, const MarkedPage& page, bool submenu) {
    const qsizetype slash = pagePath.lastIndexOf(u'/');
    const QString folder = pagePath.first(slash);
    const QStringView name = QStringView(pagePath).sliced(slash + 1);
    // A link to the folder shows its index page, index.html before index.htm.
    const bool folderIndex =
        name == u"index.html" || (name == u"index.htm" && !QFileInfo::exists(folder + u"/index.html"_s));
    const int current =
        m_markupMenu ? m_markupMenu->currentEntry(pagePath, folderIndex) : m_menu.currentEntry(pagePath, folderIndex);
    PageText out;
    const QByteArrayView bytes(m_bytes);
    std::vector<QByteArrayView> menu;
    if (m_markupMenu) {
        // In the site's own markup the page's text is made for it alone.
        out.markupText =
            m_markupMenu->text(folder, page.layout, current, copyBetween(bytes, page.scan, page.layout.charset));
        menu.push_back(out.markupText);
    } else {
        const MenuText& text = m_menu.text(folder, page.layout);
        // The folder's text with the marks of this page put in, on the entry of every item above the page's own
        // (they come before it in the text, the outermost first) and on its link.
        std::vector<std::pair<qsizetype, QByteArrayView>> marks;
        if (current >= 0) {
            out.currentMark = encodeAscii(m_currentMark, page.layout.charset);
            out.blockMark = encodeAscii(m_blockMark, page.layout.charset);
            for (int up = m_menu.parentOf(current); up >= 0; up = m_menu.parentOf(up))
                marks.emplace_back(text.itemMarks[static_cast<std::size_t>(up)], out.blockMark);
            std::reverse(marks.begin(), marks.end());
            marks.emplace_back(text.linkMarks[static_cast<std::size_t>(current)], out.currentMark);
        }
        qsizetype from = 0;
        for (const auto& [at, mark] : marks) {
            if (at < 0)
                continue;
            menu.push_back(QByteArrayView(text.bytes).sliced(from, at - from));
            menu.push_back(mark);
            from = at;
        }
        menu.push_back(QByteArrayView(text.bytes).sliced(from));
    }
    // The pairs in the page's order, each with its new text.
    struct Place {
        qsizetype begin;
        qsizetype end;
        std::vector<QByteArrayView> pieces;
    };
    std::vector<Place> places{{page.scan.startEnd * page.unit, page.scan.endBegin * page.unit, std::move(menu)}};
    if (submenu) {
        out.submenuText =
            m_markupMenu->submenuText(folder, page.layout, current, m_markupMenu->sectionOf(pagePath, current));
        const qsizetype at = page.submenu.startEnd * page.unit;
        const Place place{at, page.submenu.endBegin * page.unit, {out.submenuText}};
        places.insert(at < places.front().begin ? places.begin() : places.end(), place);
    }
    qsizetype from = 0;
    for (const Place& place : places) {
        out.pieces.push_back(bytes.sliced(from, place.begin - from));
        const std::size_t first = out.pieces.size();
        out.pieces.insert(out.pieces.end(), place.pieces.begin(), place.pieces.end());
        out.regions.push_back({place.begin, place.end, first, out.pieces.size()});
        from = place.end;
    }
    out.pieces.push_back(bytes.sliced(from));
    return out;
}

namespace {

// Whether the text between a pair's markers, `old`, is the new one, piece by piece: pieces `first` to `end`.
bool sameText(QByteArrayView old, const std::vector<QByteArrayView>& pieces, std::size_t first, std::size_t end) {
    qsizetype newSize = 0;
    for (std::size_t i = first; i < end; ++i)
        newSize += pieces[i].size();
    if (newSize != old.size())
        return false;
    qsizetype at = 0;
    for (std::size_t i = first; i < end; ++i) {
        const QByteArrayView piece = pieces[i];
        if (!piece.isEmpty() && std::memcmp(old.data() + at, piece.data(), static_cast<std::size_t>(piece.size())) != 0)
            return false;
        at += piece.size();
    }
    return true;
}

} // namespace

void SiteWriter::updatePage(const QString& relative, Mode mode, PageReport& report) {
    const QString pagePath = absolute(relative);
    const QByteArray path = QFile::encodeName(pagePath);
    struct stat st {};
    if (!readPage(path, st, report))
        return;
    const MarkedPage page = markedPage(m_bytes, m_markupMenu && m_markupMenu->hasSubmenu());
    if (page.scan.problem == MarkerProblem::NoMarkers) {
        report.outcome = PageOutcome::WithoutMarkers;
        return;
    }
    m_anyMarked = true;
    if (page.scan.problem != MarkerProblem::None) {
        fail(report, markerProblemText(page.scan.problem));
        return;
    }
    const bool submenu = usesSubmenu(page, report);
    if (report.outcome == PageOutcome::Error)
        return;
    const PageText text = pageText(pagePath, page, submenu);
    const bool same = std::all_of(text.regions.begin(), text.regions.end(), [&](const PageText::Region& region) {
        return sameText(QByteArrayView(m_bytes).sliced(region.begin, region.end - region.begin), text.pieces,
                        region.firstPiece, region.endPiece);
    });
    if (!placedInBody(page, same, report))
        return;
    try {
        if (submenu && !markersInBody(m_bytes, page, true)) {
            fail(report, messages::markersOutsideBody());
            return;
        }
    } catch (const Error& error) {
        fail(report, error.message());
        return;
    }
    if (same) {
        report.outcome = PageOutcome::Unchanged;
        return;
    }
    report.outcome = PageOutcome::Changed;
    if (mode == Mode::Mirror)
        return;
    if (isReadOnly(path, st)) {
        fail(report, messages::pageReadOnly());
        return;
    }
    if (m_update.dryRun || m_report.failed)
        return;
    try {
        m_files.stage(pagePath, std::span<const QByteArrayView>(text.pieces), messages::fileUnwritable());
    } catch (const Error& error) {
        fail(report, error.message());
    }
}

void SiteWriter::updateSharedFile(const char* name, const QByteArray& bytes) {
    const QString path = m_root + u'/' + QLatin1StringView(name);
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    if (::stat(encoded.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        const int fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        const bool read = fd >= 0 && readOpenFile(fd, st, m_bytes);
        if (fd >= 0)
            ::close(fd);
        if (read && m_bytes == bytes) {
            if (m_update.dryRun)
                m_report.add({QLatin1StringView(name).toString(), PageOutcome::Unchanged, {}});
            return;
        }
    }
    PageReport report{QLatin1StringView(name).toString(), PageOutcome::Changed, {}};
    if (m_update.dryRun)
        m_report.add(report);
    if (!m_update.dryRun && !m_report.failed) {
        try {
            const QByteArrayView piece(bytes);
            m_files.stage(path, std::span<const QByteArrayView>(&piece, 1), messages::fileUnwritable());
        } catch (const Error& error) {
            fail(report, error.message());
            m_report.add(report);
        }
    }
}

} // namespace

SiteReport updateSite(const PageSettings& settings, const MenuTree& tree, const LineList& records,
                      const SiteUpdate& update) {
    const QByteArray folder = QFile::encodeName(update.siteFolder);
    struct stat st {};
    char* real =
        ::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) ? ::realpath(folder.constData(), nullptr) : nullptr;
    if (!real)
        throw Error(messages::noSuchFolder(update.siteFolder));
    const QString root = QDir::cleanPath(QFile::decodeName(real));
    std::free(real);
    SiteMenu menu(settings, tree, records, update.linkFolder, root, update.style == SiteStyle::OwnHorizontal);
    std::optional<SiteMarkupMenu> markupMenu;
    if (update.style == SiteStyle::AsSite && update.markup.menu)
        markupMenu.emplace(*update.markup.menu, update.markup.submenu ? &*update.markup.submenu : nullptr, tree,
                           records, update.linkFolder, root);
    return SiteWriter(menu, markupMenu ? &*markupMenu : nullptr, update, root).run();
}

} // namespace vintrel
