// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site/siteupdate.h"

#include "core/error.h"
#include "core/html/htmltree.h"
#include "core/html/pageencoding.h"
#include "core/messages.h"
#include "core/safefile.h"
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

QString markerProblemText(MarkerProblem problem) {
    switch (problem) {
    case MarkerProblem::EndWithoutStart:
        return messages::endMarkerWithoutStart();
    case MarkerProblem::StartWithoutEnd:
        return messages::startMarkerWithoutEnd();
    case MarkerProblem::TwoStarts:
        return messages::twoStartMarkers();
    case MarkerProblem::EndBeforeStart:
        return messages::endMarkerBeforeStart();
    case MarkerProblem::None:
    case MarkerProblem::NoMarkers:
        break;
    }
    return {};
}

// The bytes' code units in the machine's order, the byte-order mark as the first.
std::u16string utf16Units(QByteArrayView bytes, bool little) {
    std::u16string units(static_cast<std::size_t>(bytes.size() / 2), u'\0');
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const unsigned first = b[2 * i];
        const unsigned second = b[2 * i + 1];
        units[i] = static_cast<char16_t>(little ? first | (second << 8) : (first << 8) | second);
    }
    return units;
}

// A page as far as the markers go: where they are, in bytes, and how the menu is written between them.
struct MarkedPage {
    MarkerScan scan;
    PageLayout layout;
    // Bytes a code unit takes.
    qsizetype unit = 1;
};

MarkedPage markedPage(QByteArrayView bytes) {
    MarkedPage page;
    page.layout.charset = pageCharset(bytes);
    // A page that names no encoding is read by each browser's own default, which is rarely UTF-8: the menu's
    // characters past ASCII go in as references, which every encoding reads alike.
    const bool bom = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (!bom && declaredLabel(bytes).isEmpty())
        page.layout.charset = PageCharset::Ascii;
    std::string_view lineEnd;
    QString indent;
    if (isUtf16(page.layout.charset)) {
        page.unit = 2;
        const std::u16string units = utf16Units(bytes, page.layout.charset == PageCharset::Utf16LE);
        page.scan = findMenuMarkers(units);
        lineEnd = lineEndOf(units);
        if (page.scan.problem == MarkerProblem::None)
            indent = QString(reinterpret_cast<const QChar*>(units.data() + page.scan.indentBegin),
                             page.scan.startBegin - page.scan.indentBegin);
    } else {
        page.scan = findMenuMarkers(bytes);
        lineEnd = lineEndOf(bytes);
        if (page.scan.problem == MarkerProblem::None)
            indent =
                QString::fromLatin1(bytes.sliced(page.scan.indentBegin, page.scan.startBegin - page.scan.indentBegin));
    }
    page.layout.lineEnd = std::string(lineEnd);
    page.layout.indent = indent;
    return page;
}

// Whether both markers stand in the page's <body> as a browser builds it; not in its head, not in a <frameset>, not
// inside an element whose text is no markup (a <title>, a <script>, <noframes>), where the menu would break the page.
bool markersInBody(QByteArrayView bytes, PageCharset charset) {
    QByteArray utf8;
    if (isUtf16(charset)) {
        const std::u16string units = utf16Units(bytes.sliced(2), charset == PageCharset::Utf16LE);
        utf8 = QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size())).toUtf8();
    }
    // Every other encoding keeps ASCII, and only the markup's ASCII matters here.
    const ParsedHtml parsed = parseHtml(isUtf16(charset) ? QByteArrayView(utf8) : bytes);
    int inBody = 0;
    forEachBelow(parsed->document, [&inBody](const GumboNode* node) {
        if (node->type == GUMBO_NODE_COMMENT) {
            const QByteArrayView text = QByteArrayView(node->v.text.text).trimmed();
            if (text == "vintrel-menu" || text == "/vintrel-menu") {
                const GumboNode* up = node->parent;
                while (up && !isElement(up, GUMBO_TAG_BODY))
                    up = up->parent;
                inBody += up ? 1 : 0;
            }
        }
        return node->type == GUMBO_NODE_DOCUMENT || node->type == GUMBO_NODE_ELEMENT ||
               node->type == GUMBO_NODE_TEMPLATE;
    });
    return inBody == 2;
}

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
    void updatePage(const QString& relative, Mode mode, PageReport& report);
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
    walkSite(m_root, visitor);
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

void SiteWriter::updatePage(const QString& relative, Mode mode, PageReport& report) {
    const QString pagePath = absolute(relative);
    const QByteArray path = QFile::encodeName(pagePath);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        fail(report, messages::fileUnreadable());
        return;
    }
    const bool read = readOpenFile(fd, st, m_bytes);
    ::close(fd);
    if (!read) {
        fail(report, messages::fileUnreadable());
        return;
    }

    const MarkedPage page = markedPage(m_bytes);
    if (page.scan.problem == MarkerProblem::NoMarkers) {
        report.outcome = PageOutcome::WithoutMarkers;
        return;
    }
    m_anyMarked = true;
    if (page.scan.problem != MarkerProblem::None) {
        fail(report, markerProblemText(page.scan.problem));
        return;
    }
    try {
        if (!markersInBody(m_bytes, pageCharset(m_bytes))) {
            fail(report, messages::markersOutsideBody());
            return;
        }
    } catch (const Error& error) {
        fail(report, error.message());
        return;
    }

    const qsizetype slash = pagePath.lastIndexOf(u'/');
    const QString folder = pagePath.first(slash);
    const QStringView name = QStringView(pagePath).sliced(slash + 1);
    // A link to the folder shows its index page, index.html before index.htm.
    const bool folderIndex =
        name == u"index.html" || (name == u"index.htm" && !QFileInfo::exists(folder + u"/index.html"_s));
    const int current =
        m_markupMenu ? m_markupMenu->currentEntry(pagePath, folderIndex) : m_menu.currentEntry(pagePath, folderIndex);
    std::vector<QByteArrayView> pieces;
    const QByteArrayView bytes(m_bytes);
    const qsizetype contentBegin = page.scan.startEnd * page.unit;
    const qsizetype contentEnd = page.scan.endBegin * page.unit;
    pieces.push_back(bytes.first(contentBegin));
    // In the site's own markup the page's text is made for it alone. The pieces point into these.
    QByteArray markupText;
    QByteArray currentMark;
    QByteArray blockMark;
    if (m_markupMenu) {
        markupText = m_markupMenu->text(folder, page.layout, current);
        pieces.push_back(markupText);
    } else {
        const MenuText& text = m_menu.text(folder, page.layout);
        // The new text between the markers: the folder's text with the marks of this page put in, on the entry of
        // every item above the page's own (they come before it in the text, the outermost first) and on its link.
        std::vector<std::pair<qsizetype, QByteArrayView>> marks;
        if (current >= 0) {
            currentMark = encodeAscii(m_currentMark, page.layout.charset);
            blockMark = encodeAscii(m_blockMark, page.layout.charset);
            for (int up = m_menu.parentOf(current); up >= 0; up = m_menu.parentOf(up))
                marks.emplace_back(text.itemMarks[static_cast<std::size_t>(up)], blockMark);
            std::reverse(marks.begin(), marks.end());
            marks.emplace_back(text.linkMarks[static_cast<std::size_t>(current)], currentMark);
        }
        qsizetype from = 0;
        for (const auto& [at, mark] : marks) {
            if (at < 0)
                continue;
            pieces.push_back(QByteArrayView(text.bytes).sliced(from, at - from));
            pieces.push_back(mark);
            from = at;
        }
        pieces.push_back(QByteArrayView(text.bytes).sliced(from));
    }
    pieces.push_back(bytes.sliced(contentEnd));
    const std::size_t count = pieces.size();

    // Up to date when the old text between the markers is the new one, piece by piece.
    const QByteArrayView old = bytes.sliced(contentBegin, contentEnd - contentBegin);
    qsizetype newSize = 0;
    for (std::size_t i = 1; i + 1 < count; ++i)
        newSize += pieces[i].size();
    bool same = newSize == old.size();
    for (qsizetype at = 0, i = 1; same && i + 1 < static_cast<qsizetype>(count); ++i) {
        const QByteArrayView piece = pieces[static_cast<std::size_t>(i)];
        same =
            piece.isEmpty() || std::memcmp(old.data() + at, piece.data(), static_cast<std::size_t>(piece.size())) == 0;
        at += piece.size();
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
        m_files.stage(pagePath, std::span<const QByteArrayView>(pieces.data(), count), messages::fileUnwritable());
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
        markupMenu.emplace(*update.markup.menu, tree, records, update.linkFolder);
    return SiteWriter(menu, markupMenu ? &*markupMenu : nullptr, update, root).run();
}

} // namespace vintrel
