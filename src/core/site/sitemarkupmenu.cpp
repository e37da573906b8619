// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site/sitemarkupmenu.h"

#include "core/cp1252.h"
#include "core/menu/fields.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/pagetext.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// Where an attribute goes into a start tag: before its ">" (or "/>").
qsizetype attributePlace(const QString& tag) {
    // In "<br />" the search steps back from ">" at 5 over "/" and the blank to 3, so the
    // attribute lands right after the name and the tag's ending stays whole.
    qsizetype at = tag.lastIndexOf(u'>');
    if (at < 0)
        return tag.size();
    if (at > 0 && tag[at - 1] == u'/')
        --at;
    while (at > 0 && tag[at - 1].isSpace())
        --at;
    return at;
}

// In markup of several tags the last one gets the attribute, because the place is searched from
// the end.
QString withAttribute(const QString& tag, const QString& attribute) {
    QString out = tag;
    out.insert(attributePlace(tag), u' ' + attribute);
    return out;
}

// The class names added to the element's class attribute, or a class attribute of its own.
QString withClass(const QString& tag, const QString& names) {
    // The blank demanded before the name keeps "data-class" from matching; the captured value
    // includes its quotes.
    static const QRegularExpression kClass(u"\\sclass\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kClass.match(tag);
    if (!match.hasMatch())
        return withAttribute(tag, u"class=\""_s + names + u'"');
    QString value = match.captured(1);
    const qsizetype at = match.capturedStart(1);
    QString out = tag;
    // A quoted value grows before its closing quote: class="nav" becomes class="nav on". An
    // unquoted one must gain quotes, since a blank would end it.
    if (value.startsWith(u'"') || value.startsWith(u'\''))
        out.insert(at + value.size() - 1, u' ' + names);
    else
        out.replace(at, value.size(), u'"' + value + u' ' + names + u'"');
    return out;
}

// The first start tag of a piece of markup, and the rest.
std::pair<QString, QString> splitFirstTag(const QString& markup) {
    const qsizetype lead = markup.indexOf(u'<');
    const qsizetype end = lead >= 0 ? markup.indexOf(u'>', lead) : -1;
    // Markup that begins with an end tag, or has no whole tag, gives an empty first part and comes
    // back entirely as the rest. Text before the first tag stays with that tag.
    if (lead < 0 || end < 0 || (lead + 1 < markup.size() && markup[lead + 1] == u'/'))
        return {QString(), markup};
    return {markup.first(end + 1), markup.sliced(end + 1)};
}

// The last start tag of a piece of markup wrapping what follows, marked.
QString withLastTagMarked(const QString& markup, const QString& attribute, bool& done) {
    const qsizetype end = markup.lastIndexOf(u'>');
    const qsizetype lead = end >= 0 ? markup.lastIndexOf(u'<', end) : -1;
    // An end tag or one closed by "/>" wraps nothing that follows, so the markup comes back
    // unchanged and `done` tells the caller to bring an element of its own.
    if (lead < 0 || (lead + 1 < markup.size() && markup[lead + 1] == u'/') || markup[end - 1] == u'/') {
        done = false;
        return markup;
    }
    done = true;
    return markup.first(lead) + withAttribute(markup.sliced(lead, end + 1 - lead), attribute) + markup.sliced(end + 1);
}

// Turns the flat list of entries into nested markup. write() walks it in menu order and keeps a
// stack of open entries; head() writes an entry up to its name and what belongs to it, close() the
// rest once its sub-items are out. One object serves one write(), which moves the text out.
class MarkupWriter {
public:
    explicit MarkupWriter(const BlockMarkup& markup) : m_markup(markup) {}
    QString write(const std::vector<MarkupEntry>& entries);

private:
    // What close() has to know of an entry whose sub-items were written in between.
    struct Open {
        // False also for the page's own entry when the site shows that as plain text, although it
        // has an address.
        bool linked = false;
        bool children = false;
    };
    // Unchecked: write() skips entries deeper than the block's levels before they get here.
    const MarkupLevel& level(std::size_t depth) const { return m_markup.levels[depth]; }
    void head(const MarkupEntry& entry, bool branch, Open& open);
    void close(std::size_t depth, const Open& open);

    // Not a copy, so the markup must outlive the writer.
    const BlockMarkup& m_markup;
    QString m_out;
};

void MarkupWriter::head(const MarkupEntry& entry, bool branch, Open& open) {
    const MarkupLevel& at = level(static_cast<std::size_t>(entry.level));
    const QString name = htmlText(entry.name);
    const bool plain = !entry.address || (entry.current && m_markup.current == CurrentMark::PlainText);
    if (plain) {
        QString start = at.textStart;
        QString end = at.textEnd;
        if (!at.hasText) {
            // The level showed no entry as text: the entry's own element holds it.
            start = splitFirstTag(at.entryStart).first;
            // close() ends this element with the level's `entryEnd`, so nothing may be closed
            // here.
            end.clear();
        }
        if (entry.current) {
            bool marked = false;
            // The mark goes on the innermost element around the name: "<li><b>" becomes "<li><b
            // aria-current="page">". Where no start tag can take it, a span around the name
            // carries it, closed before the level's own end markup.
            start = withLastTagMarked(start, u"aria-current=\"page\""_s, marked);
            if (!marked) {
                start += u"<span aria-current=\"page\">"_s;
                end.prepend(u"</span>"_s);
            }
        }
        m_out += start + name + end;
        open.linked = false;
        return;
    }
    // The branch form needs both: sub-items that will be written, and a level that showed an entry
    // with sub-items.
    QString entryStart = branch && at.hasBranch ? at.branchStart : at.entryStart;
    QString linkStart = at.linkStart;
    // Kept within the link's markup, as an insert past the end would pad it with blanks.
    qsizetype hrefAt = std::min(at.hrefAt, linkStart.size());
    QString link = u" href=\""_s + urlAttribute(*entry.address) + u'"';
    if (!entry.target.isEmpty())
        link += u" target=\""_s + htmlText(entry.target) + u'"';
    // `hrefAt` counts in the untouched markup, so the address goes in before a class or
    // aria-current shifts the text.
    linkStart.insert(hrefAt, link);
    if (entry.current) {
        // A class meant for the entry's element falls back to the link when the entry has no start
        // tag to carry it.
        const bool onEntry = m_markup.current == CurrentMark::EntryClass && !splitFirstTag(entryStart).first.isEmpty();
        if (onEntry) {
            auto [tag, rest] = splitFirstTag(entryStart);
            entryStart = withClass(tag, m_markup.currentClass) + rest;
        } else if (m_markup.current == CurrentMark::LinkClass || m_markup.current == CurrentMark::EntryClass) {
            linkStart = withClass(linkStart, m_markup.currentClass);
        }
        // Written whichever way the site marks the current entry.
        linkStart = withAttribute(linkStart, u"aria-current=\"page\""_s);
    }
    m_out += entryStart + linkStart + at.nameBefore + name + at.nameAfter + at.linkEnd;
    open.linked = true;
}

void MarkupWriter::close(std::size_t depth, const Open& open) {
    const MarkupLevel& at = level(depth);
    // The sub-items' level is closed inside the entry, before the entry's own end; `linkAfter`
    // stands only after a link without sub-items.
    if (open.children)
        m_out += level(depth + 1).close;
    else if (open.linked)
        m_out += at.linkAfter;
    // The choice mirrors head(): text on a level that showed none was put into the entry's own
    // element and needs that element's end.
    if (open.linked)
        m_out += at.entryEnd;
    else
        m_out += at.hasText ? at.textEntryEnd : at.entryEnd;
}

QString MarkupWriter::write(const std::vector<MarkupEntry>& entries) {
    if (m_markup.levels.empty())
        return {};
    const auto levels = m_markup.levels.size();
    // The entries open above the one being written, one a level.
    std::vector<Open> chain;
    // Written even for an empty list, which gives the block's opening and closing alone.
    m_out += level(0).open;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MarkupEntry& entry = entries[i];
        const auto depth = static_cast<std::size_t>(std::max(entry.level, 0));
        // Skipping leaves the chain as it is, so the sub-items of a skipped entry, being deeper
        // still, fail the same test. With two levels shown, the depths 0, 1, 2, 1 lose the 2, and
        // the last entry follows the first 1 as its sibling.
        if (depth >= levels || depth > chain.size())
            continue;
        bool sibling = false;
        // Closes everything as deep as the new entry or deeper, innermost first. The last one
        // closed tells whether a sibling came before: for depths 0, 1, 0 the third entry closes 1,
        // then 0, and ends with `sibling` true.
        while (chain.size() > depth) {
            sibling = chain.size() == depth + 1;
            close(chain.size() - 1, chain.back());
            chain.pop_back();
        }
        if (sibling) {
            m_out += level(depth).between;
        } else if (depth > 0) {
            // No sibling was closed, so the chain now ends with the parent and this is its first
            // sub-item: the level is opened here, and the parent's close() will end it.
            chain.back().children = true;
            m_out += level(depth).open;
        }
        Open open;
        // Sub-items on a level the block showed.
        const bool branch = i + 1 < entries.size() && entries[i + 1].level == entry.level + 1 && depth + 1 < levels;
        head(entry, branch, open);
        chain.push_back(open);
    }
    while (!chain.empty()) {
        close(chain.size() - 1, chain.back());
        chain.pop_back();
    }
    m_out += level(0).close;
    // A member is not moved by a plain return, so the move is spelled out.
    return std::move(m_out);
}

// The names of the start tags a piece of markup begins with, blanks and comments between them skipped, each with
// where its "<" stands: "<table width=600><tr>" gives table at 0, tr at 16.
std::vector<std::pair<QString, qsizetype>> leadingTags(QStringView markup) {
    std::vector<std::pair<QString, qsizetype>> tags;
    qsizetype at = 0;
    while (at < markup.size()) {
        if (markup[at].isSpace()) {
            ++at;
        } else if (markup.sliced(at).startsWith(u"<!--")) {
            const qsizetype end = markup.indexOf(u"-->", at + 4);
            if (end < 0)
                break;
            // Goes on behind the "-->"; a comment that never ends stops the search with the tags
            // found so far.
            at = end + 3;
        } else if (markup[at] == u'<' && at + 1 < markup.size() && markup[at + 1].isLetter()) {
            qsizetype name = at + 1;
            while (name < markup.size() && (markup[name].isLetterOrNumber()))
                ++name;
            const qsizetype end = markup.indexOf(u'>', name);
            if (end < 0)
                break;
            // In lower case, so that names from the block and from the page compare whatever their
            // spelling.
            tags.emplace_back(markup.sliced(at + 1, name - at - 1).toString().toLower(), at);
            at = end + 1;
        } else {
            break;
        }
    }
    return tags;
}

// The markup without the outer elements that a page's copy does not have around it: where the copy begins with an
// element that the block's opening holds inside others, the block from there on and its end without their end tags.
BlockMarkup fittedToCopy(const BlockMarkup& markup, QStringView copy) {
    if (markup.levels.empty() || copy.isEmpty())
        return markup;
    const auto copyTags = leadingTags(copy);
    const auto openTags = leadingTags(markup.levels.front().open);
    // The copy begins as the block does, or one of them begins with no tag to go by: the block
    // stays whole.
    if (copyTags.empty() || openTags.empty() || copyTags.front().first == openTags.front().first)
        return markup;
    std::size_t inner = 1;
    while (inner < openTags.size() && openTags[inner].first != copyTags.front().first)
        ++inner;
    // The copy's first element is not among the block's leading ones, so there is nothing to cut
    // by.
    if (inner == openTags.size())
        return markup;
    BlockMarkup fitted = markup;
    MarkupLevel& top = fitted.levels.front();
    // With the opening "<table width=600><tr>" and a copy that begins with a tr, the opening is
    // cut at 16 to "<tr>", and a closing "</tr></table>" loses its "</table>" below.
    top.open = top.open.sliced(openTags[inner].second);
    // The outermost element's end tag is the last.
    for (std::size_t outer = 0; outer < inner; ++outer) {
        qsizetype end = top.close.size();
        while (end > 0 && top.close[end - 1].isSpace())
            --end;
        const QString tag = u"</"_s + openTags[outer].first + u'>';
        // Only an end tag that really stands last is cut, together with the blanks after it; if it
        // was left out of the markup, the closing stays as it is.
        if (end >= tag.size() &&
            QStringView(top.close).sliced(end - tag.size(), tag.size()).compare(tag, Qt::CaseInsensitive) == 0)
            top.close.truncate(end - tag.size());
    }
    return fitted;
}

} // namespace

QString writeMarkupMenu(const BlockMarkup& markup, const std::vector<MarkupEntry>& entries) {
    return MarkupWriter(markup).write(entries);
}

// Works out once what is the same for every page: names, levels, targets, parents and section
// folders. Addresses and the current mark are left to placeFor(). The tree and the records are
// needed only here, but both markups are kept by reference or pointer and must outlive this
// object. A submenu without levels counts as none.
SiteMarkupMenu::SiteMarkupMenu(const BlockMarkup& markup, const BlockMarkup* submenu, const MenuTree& tree,
                               const LineList& records, QString linkFolder, QString siteFolder)
    : m_markup(markup), m_submenu(submenu && !submenu->levels.empty() ? submenu : nullptr),
      m_siteFolder(QDir::cleanPath(siteFolder)) {
    const QString folder = QDir::cleanPath(linkFolder);
    // Record and tree node belong together by index, so only as many are taken as both have.
    const int count = std::min(records.count(), tree.count());
    m_links.reserve(static_cast<std::size_t>(count));
    m_entries.reserve(static_cast<std::size_t>(count));
    m_parentOf.resize(static_cast<std::size_t>(count), -1);
    m_sectionFolder.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const RecordFields fields = recordFields(records.bytesAt(i));
        MarkupEntry entry;
        entry.level = tree.nodeAt(i)->depth();
        entry.name = tree.nodeAt(i)->text();
        entry.target = fromWindows1252(fields.target);
        if (const MenuNode* parent = tree.nodeAt(i)->parent())
            m_parentOf[static_cast<std::size_t>(i)] = tree.absoluteIndex(parent);
        // Added for entries without a link too, so that one index means the same entry in all
        // these vectors.
        m_links.push_back(siteLink(fromWindows1252(fields.link), folder));
        m_linked.push_back(!fields.link.isEmpty());
        m_entries.push_back(std::move(entry));
    }
    // Backwards, so that of two links to one page the first in menu order is kept.
    for (int i = count - 1; i >= 0; --i) {
        if (!m_linked[static_cast<std::size_t>(i)])
            continue;
        // A link that leads to no file of the project, such as an absolute one, gives no target
        // and so neither a page nor a section folder.
        if (const std::optional<QString> target =
                linkTarget(fromWindows1252(recordFields(records.bytesAt(i)).link), folder)) {
            m_pageEntries.add(*target, i);
            // A link to a folder leads into it, a link to a page into the page's folder.
            QString into =
                QFileInfo(*target).isDir() ? *target : target->first(std::max<qsizetype>(target->lastIndexOf(u'/'), 0));
            // The "/" keeps "/site-old" from counting as inside "/site". The root itself is left
            // out, or its entry would claim every page of the site as its section.
            if (into != m_siteFolder && into.startsWith(m_siteFolder + u'/'))
                m_sectionFolder[static_cast<std::size_t>(i)] = std::move(into);
        }
    }
}

int SiteMarkupMenu::sectionOf(const QString& pagePath, int current) const {
    // The menu's block shows the levels above; its deepest one holds the sections.
    const int level = static_cast<int>(m_markup.levels.size()) - 1;
    if (current >= 0) {
        // Climbs from the page's own entry to the section level. With two levels in the block,
        // sections are on level 1: an entry on level 3 climbs two parents, while one on level 0
        // already stands above the sections and gives -1.
        int at = current;
        while (at >= 0 && m_entries[static_cast<std::size_t>(at)].level > level)
            at = m_parentOf[static_cast<std::size_t>(at)];
        return at >= 0 && m_entries[static_cast<std::size_t>(at)].level == level ? at : -1;
    }
    int section = -1;
    qsizetype deepest = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const QString& folder = m_sectionFolder[i];
        // The longest folder wins: "/site/shop/rad/x.htm" belongs to "/site/shop/rad" rather than
        // "/site/shop". Of equal folders the first in menu order stays, and an empty one never
        // passes, as `deepest` starts at 0.
        if (m_entries[i].level == level && folder.size() > deepest && pagePath.startsWith(folder + u'/')) {
            section = static_cast<int>(i);
            deepest = folder.size();
        }
    }
    return section;
}

void SiteMarkupMenu::placeFor(const QString& pageFolder, int current) {
    // Addresses depend on the page's folder alone, so they are kept while pages of one folder
    // follow each other; `m_known` makes the first call work them out whatever the folder.
    if (!m_known || pageFolder != m_folder) {
        m_folder = pageFolder;
        m_known = true;
        const QStringList segments = addressSegments(pageFolder);
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_entries[i].address = m_linked[i] ? addressOf(m_links[i], segments) : std::nullopt;
    }
    // Set anew on each call, since two pages of one folder can have different entries.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].current = static_cast<int>(i) == current;
}

QByteArray SiteMarkupMenu::forPage(QString text, const PageLayout& layout) const {
    // The markup is written with "\n" throughout, and the page's line end goes in before the text
    // is encoded.
    if (layout.lineEnd != "\n")
        text.replace(u'\n', QString::fromLatin1(layout.lineEnd.data(), static_cast<qsizetype>(layout.lineEnd.size())));
    QByteArray bytes;
    appendForPage(bytes, text, layout.charset);
    return bytes;
}

QByteArray SiteMarkupMenu::text(const QString& pageFolder, const PageLayout& layout, int current, QStringView copy) {
    // Must come first: the entries are shared by all pages and still hold the addresses and mark
    // of the page before.
    placeFor(pageFolder, current);
    return forPage(writeMarkupMenu(fittedToCopy(m_markup, copy), m_entries), layout);
}

QByteArray SiteMarkupMenu::submenuText(const QString& pageFolder, const PageLayout& layout, int current, int section) {
    if (!m_submenu || section < 0)
        return {};
    // Not left to text(), so that the two calls need no order between them.
    placeFor(pageFolder, current);
    const int below = m_entries[static_cast<std::size_t>(section)].level + 1;
    std::vector<MarkupEntry> entries;
    // Sub-items follow their section directly in menu order, so the first entry on its level or
    // above ends them. The submenu's markup counts from 0: below a section on level 1, the levels
    // 2 and 3 become 0 and 1.
    for (auto i = static_cast<std::size_t>(section) + 1; i < m_entries.size() && m_entries[i].level >= below; ++i) {
        entries.push_back(m_entries[i]);
        entries.back().level -= below;
    }
    // Without this, a section with no sub-items would get the submenu's empty frame.
    if (entries.empty())
        return {};
    return forPage(writeMarkupMenu(*m_submenu, entries), layout);
}

} // namespace vintrel
