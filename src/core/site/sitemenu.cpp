// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site/sitemenu.h"

#include "core/cp1252.h"
#include "core/links/linkresolver.h"
#include "core/links/sitelinks.h"
#include "core/menu/fields.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/accessiblepage.h"
#include "core/page/pagesink.h"
#include "core/page/pagetext.h"

#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

MenuScope siteScope(bool bar) {
    MenuScope scope;
    scope.bar = bar;
    scope.page = u"nav.vintrel-menu"_s;
    scope.nav = u"nav.vintrel-menu"_s;
    scope.links = u"nav.vintrel-menu "_s;
    scope.navClass = u"vintrel-menu"_s;
    scope.idPrefix = u"vintrel-menu-"_s;
    scope.marksCurrentPage = true;
    return scope;
}

// Lines into one text: each after `indent`, each ended by `lineEnd`, the first preceded by one, and the indent once
// more at the end, where the end marker stands.
class TextSink final : public PageSink {
public:
    TextSink(QString lineEnd, QString indent) : m_lineEnd(std::move(lineEnd)), m_indent(std::move(indent)) {
        // Built from the members, since the parameters have been moved from.
        m_text = m_lineEnd + m_indent;
    }
    void append(QStringView text) override { m_text.append(text); }
    void endLine() override {
        m_text.append(m_lineEnd);
        m_text.append(m_indent);
    }
    qsizetype size() const { return m_text.size(); }
    const QString& text() const { return m_text; }

private:
    void appendBytesSlowly(QByteArrayView windows1252) override {
        const qsizetype used = m_text.size();
        // Windows-1252 has one byte per character and each becomes one UTF-16 unit, so the room
        // needed is known before decoding.
        m_text.resize(used + windows1252.size());
        fromWindows1252(windows1252, m_text.data() + used);
    }

    QString m_lineEnd;
    QString m_indent;
    QString m_text;
};

// For the two shared files: plain lines.
class FileSink final : public PageSink {
public:
    void append(QStringView text) override { m_text.append(text); }
    void endLine() override { m_text.append(u'\n'); }
    QByteArray bytes() const { return m_text.toUtf8(); }

private:
    void appendBytesSlowly(QByteArrayView windows1252) override { m_text.append(fromWindows1252(windows1252)); }

    QString m_text;
};

} // namespace

SiteMenu::SiteMenu(const PageSettings& settings, const MenuTree& tree, const LineList& records, QString linkFolder,
                   QString siteFolder, bool bar)
    : m_settings(settings), m_tree(tree), m_records(records), m_linkFolder(QDir::cleanPath(linkFolder)),
      m_siteFolder(QDir::cleanPath(siteFolder)), m_bar(bar) {
    const int entries = std::min(records.count(), tree.count());
    m_parentOf.resize(static_cast<std::size_t>(entries), -1);
    m_links.reserve(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        if (const MenuNode* parent = tree.nodeAt(i)->parent())
            m_parentOf[static_cast<std::size_t>(i)] = tree.absoluteIndex(parent);
        m_links.push_back(siteLink(fromWindows1252(recordFields(records.bytesAt(i)).link), m_linkFolder));
    }
    // Backwards, so that of two links to one page the first in menu order is kept.
    for (int i = entries - 1; i >= 0; --i) {
        const QString link = fromWindows1252(recordFields(records.bytesAt(i)).link);
        // An entry without a link is its text, which leads nowhere.
        if (link.isEmpty())
            continue;
        if (const std::optional<QString> target = linkTarget(link, m_linkFolder))
            m_pageEntries.add(*target, i);
    }
}

namespace {

// Stands in the frame's text where an address goes. A project's texts come from Windows-1252, which has no such
// character.
constexpr char16_t kHole = u'\uE000';

} // namespace

const SiteMenu::Frame& SiteMenu::frame(const PageLayout& layout) {
    for (const auto& [known, made] : m_frames) {
        if (known == layout)
            return made;
    }
    TextSink sink(QString::fromLatin1(layout.lineEnd.data(), static_cast<qsizetype>(layout.lineEnd.size())),
                  layout.indent);
    std::vector<int> holeLinks;
    sink.append(u"<link rel=\"stylesheet\" href=\"");
    sink.append(QStringView(&kHole, 1));
    holeLinks.push_back(-1);
    writeUrlAttribute(sink, QLatin1StringView(kSiteStyleSheet));
    sink.line(u"\">");
    sink.append(u"<script defer src=\"");
    sink.append(QStringView(&kHole, 1));
    holeLinks.push_back(-1);
    writeUrlAttribute(sink, QLatin1StringView(kSiteScript));
    sink.line(u"\"></script>");

    const auto entries = static_cast<std::size_t>(std::min(m_records.count(), m_tree.count()));
    std::vector<qsizetype> linkAt(entries, -1);
    std::vector<qsizetype> itemAt(entries, -1);
    MenuLinks links;
    links.address = [this, &holeLinks](int index, QByteArrayView) -> std::optional<QString> {
        const SiteLink& link = m_links[static_cast<std::size_t>(index)];
        if (link.kind != SiteLink::Kind::Relative)
            return addressOf(link, {});
        holeLinks.push_back(index);
        return QString(QChar(kHole));
    };
    links.mark = [&](MarkPlace place, int index) {
        (place == MarkPlace::Link ? linkAt : itemAt)[static_cast<std::size_t>(index)] = sink.size();
    };
    // The caller has made sure that the menu does not stop short.
    (void)writeMenuNav(m_tree, m_records, siteScope(m_bar), links, sink);

    // The text in the page's encoding, piece by piece, so that each mark's and each hole's place is known in bytes.
    const QString& whole = sink.text();
    struct Place {
        qsizetype at;
        qsizetype* place;
        bool hole;
    };
    std::vector<Place> places;
    for (std::size_t i = 0; i < entries; ++i) {
        if (linkAt[i] >= 0)
            places.push_back({linkAt[i], &linkAt[i], false});
        if (itemAt[i] >= 0)
            places.push_back({itemAt[i], &itemAt[i], false});
    }
    Frame made;
    made.holes.reserve(holeLinks.size());
    for (qsizetype at = whole.indexOf(QChar(kHole)); at >= 0; at = whole.indexOf(QChar(kHole), at + 1))
        made.holes.push_back({at, holeLinks[made.holes.size()]});
    for (Frame::Hole& hole : made.holes)
        places.push_back({hole.at, &hole.at, true});
    // A mark and a hole never share a place: a mark stands before a link's attributes, a hole inside one.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.at < b.at; });
    QByteArray& bytes = made.text.bytes;
    bytes.reserve(whole.size() + whole.size() / 8);
    qsizetype from = 0;
    for (const Place& place : places) {
        appendForPage(bytes, QStringView(whole).sliced(from, place.at - from), layout.charset);
        *place.place = bytes.size();
        // The hole's stand-in is no part of the text.
        from = place.hole ? place.at + 1 : place.at;
    }
    appendForPage(bytes, QStringView(whole).sliced(from), layout.charset);
    made.text.linkMarks = std::move(linkAt);
    made.text.itemMarks = std::move(itemAt);
    m_frames.emplace_back(layout, std::move(made));
    return m_frames.back().second;
}

const MenuText& SiteMenu::text(const QString& pageFolder, const PageLayout& layout) {
    if (pageFolder != m_textFolder) {
        m_textFolder = pageFolder;
        m_texts.clear();
    }
    for (const auto& [known, text] : m_texts) {
        if (known == layout)
            return text;
    }
    const Frame& made = frame(layout);
    const QStringList pageSegments = addressSegments(pageFolder);
    const QByteArray toSite = encodeForPage(urlAttribute(folderPrefix(pageFolder, m_siteFolder)), layout.charset);
    MenuText result;
    const QByteArray& bytes = made.text.bytes;
    result.bytes.reserve(bytes.size() + static_cast<qsizetype>(made.holes.size()) * 24);
    // How far the holes before each one have moved the frame's bytes, to move the marks after them.
    std::vector<qsizetype> shiftBefore;
    shiftBefore.reserve(made.holes.size() + 1);
    shiftBefore.push_back(0);
    qsizetype from = 0;
    for (const Frame::Hole& hole : made.holes) {
        result.bytes.append(QByteArrayView(bytes).sliced(from, hole.at - from));
        const qsizetype before = result.bytes.size();
        if (hole.link < 0) {
            result.bytes.append(toSite);
        } else {
            const QString address = addressFrom(pageSegments, m_links[static_cast<std::size_t>(hole.link)]);
            appendForPage(result.bytes, urlAttribute(address), layout.charset);
        }
        shiftBefore.push_back(shiftBefore.back() + result.bytes.size() - before);
        from = hole.at;
    }
    result.bytes.append(QByteArrayView(bytes).sliced(from));
    const auto moved = [&](const std::vector<qsizetype>& marks) {
        std::vector<qsizetype> out(marks.size(), -1);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (marks[i] < 0)
                continue;
            const auto past = std::upper_bound(made.holes.begin(), made.holes.end(), marks[i],
                                               [](qsizetype at, const Frame::Hole& hole) { return at < hole.at; });
            out[i] = marks[i] + shiftBefore[static_cast<std::size_t>(past - made.holes.begin())];
        }
        return out;
    };
    result.linkMarks = moved(made.text.linkMarks);
    result.itemMarks = moved(made.text.itemMarks);
    m_texts.emplace_back(layout, std::move(result));
    return m_texts.back().second;
}

QByteArray SiteMenu::styleSheet() const {
    PageSettings settings = m_settings;
    // The picture's place is said from the style sheet's folder, the site's root.
    if (!settings.backgroundPictureStandard) {
        if (const std::optional<QString> address = siteAddress(settings.backgroundPicture, m_linkFolder, m_siteFolder))
            settings.backgroundPicture = *address;
    }
    FileSink sink;
    // A page in another encoding would otherwise read the file in its own.
    sink.line(u"@charset \"UTF-8\";");
    writeMenuStyleSheet(settings, siteScope(m_bar), sink);
    return sink.bytes();
}

QByteArray SiteMenu::script() const {
    FileSink sink;
    writeMenuScript(siteScope(m_bar), sink);
    return sink.bytes();
}

} // namespace vintrel
