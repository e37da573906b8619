// SPDX-License-Identifier: GPL-3.0-or-later
// The markup of a block taken from the entries the block reader found: for each level, the pieces of source around
// an entry, its link and its text, cut at the parser's positions so that every attribute keeps its bytes; and
// which entry the page marked as its own, and how.
#include "core/html/htmltree.h"
#include "core/import/blockpieces.h"

#include <QRegularExpression>

#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// The short words must match the whole token, because as fragments they would hit unrelated
// classes ("button" holds "on"). The longer ones also count inside a token, so "nav-active" and
// "current-menu-item" both match, in any letter case.
bool isCurrentWord(const QString& token) {
    static const std::set<QString> kWords = {u"on"_s,    u"here"_s,    u"this"_s,    u"sel"_s,
                                             u"aktiv"_s, u"aktuell"_s, u"selected"_s};
    const QString lower = token.toLower();
    return kWords.count(lower) || lower.contains(u"current"_s) || lower.contains(u"active"_s) ||
           lower.contains(u"selected"_s);
}

QStringList classTokens(const GumboNode* node) {
    if (!node || node->type != GUMBO_NODE_ELEMENT)
        return {};
    const char* value = attribute(node, "class");
    return value ? QString::fromUtf8(value).split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts) : QStringList();
}

// Compares only the file name at the end of the address, with case: "../menu/index.html#top" leads
// to the page "index.html". An empty page name matches nothing, and neither does an address that
// is only a fragment or a query, since nothing is left of it after the cut.
bool leadsToPage(const GumboNode* link, const QString& pageName) {
    if (!link || pageName.isEmpty())
        return false;
    QString href = linkAddress(attribute(link, "href"));
    const qsizetype cut = href.indexOf(QRegularExpression(u"[?#]"_s));
    if (cut >= 0)
        href.truncate(cut);
    // A colon left after the cut means a scheme such as "http:" or "mailto:", so the link is not a
    // relative one. The test has to follow the cut, or a colon in a query would rule out a link to
    // the page.
    if (href.contains(u':'))
        return false;
    return !href.isEmpty() && href.sliced(href.lastIndexOf(u'/') + 1) == pageName;
}

// `hrefAt` is where the link's address goes back into `text`, or -1 when the tag had no href.
struct CleanTag {
    QString text;
    qsizetype hrefAt = -1;
};

// The element's start tag as written without href, target, aria-current and the class `token`.
CleanTag cleanTag(const SourcePlaces& places, const GumboNode* node, const QString& token) {
    const qsizetype begin = places.startOf(node);
    const qsizetype end = places.startTagEnd(node);
    const QByteArrayView base = places.base();
    CleanTag tag;
    QByteArray out;
    qsizetype from = begin;
    const GumboVector& attributes = node->v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto* attr = static_cast<const GumboAttribute*>(attributes.data[i]);
        if (!attr->original_name.length)
            continue;
        qsizetype nameAt = attr->original_name.data - base.data();
        const qsizetype valueEnd =
            attr->original_value.length
                ? attr->original_value.data - base.data() + static_cast<qsizetype>(attr->original_value.length)
                : nameAt + static_cast<qsizetype>(attr->original_name.length);
        // Attributes have to lie inside the tag and after what was already copied, otherwise the
        // lengths passed to `sliced` below would be negative or run past the tag.
        if (nameAt < from || valueEnd > end)
            continue;
        qsizetype spanStart = nameAt;
        // The blanks before an attribute go with it, so that removing it leaves no double space.
        while (spanStart > from && QChar::isSpace(static_cast<unsigned char>(base[spanStart - 1])))
            --spanStart;
        const QString name = QString::fromUtf8(attr->name);
        const bool drop = name == u"href"_s || name == u"target"_s || name == u"aria-current"_s;
        // Nothing is flushed yet, so the position in the result is what was written so far plus
        // the stretch still waiting to be copied.
        if (name == u"href"_s && tag.hrefAt < 0)
            tag.hrefAt = out.size() + (spanStart - from);
        if (drop) {
            out += base.sliced(from, spanStart - from);
            from = valueEnd;
            continue;
        }
        if (name == u"class"_s && !token.isEmpty()) {
            QStringList tokens = classTokens(node);
            // `from` stays where it is here, so a class attribute without the token is copied byte
            // for byte with the next stretch.
            if (!tokens.contains(token))
                continue;
            tokens.removeAll(token);
            out += base.sliced(from, spanStart - from);
            // If the token was the only class, the whole attribute goes rather than staying behind
            // empty.
            if (!tokens.isEmpty()) {
                const QByteArrayView raw(attr->original_value.data,
                                         static_cast<qsizetype>(attr->original_value.length));
                const char quote = raw.startsWith('"') ? '"' : raw.startsWith('\'') ? '\'' : 0;
                out += base.sliced(spanStart, nameAt - spanStart);
                out += QByteArrayView(attr->original_name.data, static_cast<qsizetype>(attr->original_name.length));
                out += '=';
                if (quote)
                    out += quote;
                out += tokens.join(u' ').toUtf8();
                if (quote)
                    out += quote;
            }
            from = valueEnd;
        }
    }
    out += base.sliced(from, end - from);
    tag.text = QString::fromUtf8(out);
    // Until here `hrefAt` counts UTF-8 bytes; decoding the part before it turns it into a count of
    // QString's UTF-16 units, which differ as soon as the tag holds a non-ASCII letter.
    if (tag.hrefAt >= 0)
        tag.hrefAt = QString::fromUtf8(out.first(tag.hrefAt)).size();
    tag.text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return tag;
}

// The entry found as the page's own: its index in the pieces or -1, how the page marks it, and the
// class that does so, which stays empty for the other marks.
struct Current {
    int piece = -1;
    CurrentMark mark = CurrentMark::Nothing;
    QString token;
};

// Whether piece j stands below piece i.
bool isBelow(const std::vector<BlockPiece>& pieces, std::size_t i, std::size_t j) {
    if (j <= i)
        return false;
    // The pieces stand in document order, so j is below i only if no entry after i, up to and
    // including j, comes back to i's depth or above. With depths 0, 1, 2, 0, piece 2 is below
    // piece 0 and piece 3 is not.
    for (std::size_t k = i + 1; k <= j; ++k) {
        if (pieces[k].read.item.depth <= pieces[i].read.item.depth)
            return false;
    }
    return true;
}

// Which entry is the page's own: aria-current; a class only it carries (or only it and the items above it), that
// reads as such or where the entry leads to the page itself; an entry as text among links; a link to the page.
Current findCurrent(const std::vector<BlockPiece>& pieces, const QString& pageName) {
    Current current;
    bool aria = false;
    for (std::size_t i = 0; i < pieces.size() && current.piece < 0; ++i) {
        for (const GumboNode* node : {pieces[i].link, pieces[i].entry}) {
            if (node && attribute(node, "aria-current")) {
                current.piece = static_cast<int>(i);
                aria = true;
            }
        }
    }
    // Which pieces carry each class, on the link or on the entry.
    std::map<std::pair<QString, bool>, std::vector<std::size_t>> carriers;
    // Odd pieces are left out, as their markup does not stand for the level's. The flag in the key
    // keeps a class on links apart from the same class on entries.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].odd)
            continue;
        for (const QString& token : classTokens(pieces[i].link))
            carriers[{token, false}].push_back(i);
        for (const QString& token : classTokens(pieces[i].entry))
            carriers[{token, true}].push_back(i);
    }
    for (const auto& [key, holders] : carriers) {
        // A class on all pieces tells none of them apart, unless the block has just one piece.
        // Otherwise each holder must stand below the one before, so the carriers form a single
        // path from an upper item down to the current one.
        bool chain = holders.size() < pieces.size() || pieces.size() == 1;
        for (std::size_t k = 1; chain && k < holders.size(); ++k)
            chain = isBelow(pieces, holders[k - 1], holders[k]);
        if (!chain)
            continue;
        const std::size_t deepest = holders.back();
        // Once a piece is chosen, by aria-current or by an earlier class, a further class can only
        // add its mark to that piece and never move the choice to another.
        const bool own = (current.piece < 0 || current.piece == static_cast<int>(deepest)) &&
                         (isCurrentWord(key.first) || leadsToPage(pieces[deepest].link, pageName));
        if (!own)
            continue;
        current.piece = static_cast<int>(deepest);
        current.mark = key.second ? CurrentMark::EntryClass : CurrentMark::LinkClass;
        current.token = key.first;
        // A class on the link settles the search. After one on the entry the loop goes on, so a
        // link class found later for the same piece still replaces it.
        if (!key.second)
            break;
    }
    if (current.piece >= 0) {
        // aria-current is the mark only when no class marks the piece as well; a class found above
        // takes precedence.
        if (current.mark == CurrentMark::Nothing && aria)
            current.mark = CurrentMark::AriaCurrent;
        return current;
    }
    // One entry as text among links; of several, none is the page's own more than another.
    int plain = -1;
    // `plain` is -1 while nothing is found, then the index of the entry, and -2 from the second
    // one on. Entries with a sub-list do not count, since a heading without a link is no sign of
    // the current page.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const bool leaf = i + 1 == pieces.size() || pieces[i + 1].read.item.depth <= pieces[i].read.item.depth;
        if (!pieces[i].link && leaf && !pieces[i].odd)
            plain = plain == -1 ? static_cast<int>(i) : -2;
    }
    if (plain >= 0)
        return {plain, CurrentMark::PlainText, {}};
    // The last resort names the first entry that leads to the page but reports no mark, because
    // the markup itself does not set it apart.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (leadsToPage(pieces[i].link, pageName))
            return {static_cast<int>(i), CurrentMark::Nothing, {}};
    }
    return current;
}

// Builds one MarkupLevel per depth from sample entries. It holds references to the places and the
// pieces, so both must outlive it; `captureMarkup` uses it only as a temporary.
class MarkupCapture {
public:
    MarkupCapture(const GumboNode* block, const SourcePlaces& places, const std::vector<BlockPiece>& pieces,
                  const QString& token)
        : m_block(block), m_places(places), m_pieces(pieces), m_token(token) {}

    std::vector<MarkupLevel> levels(int current);

private:
    // Pieces stand in document order, so an entry has sub-items exactly when the next piece is
    // deeper.
    bool isLeaf(std::size_t i) const {
        return i + 1 == m_pieces.size() || m_pieces[i + 1].read.item.depth <= m_pieces[i].read.item.depth;
    }
    // The four offsets must be in order for the stretches between them to be cut. The parser may
    // move nodes in badly nested markup, and their source positions then no longer follow the
    // tree.
    bool fits(const BlockPiece& piece) const {
        return piece.begin <= piece.headEnd && piece.headEnd <= piece.bodyEnd && piece.bodyEnd <= piece.end;
    }
    QString source(qsizetype from, qsizetype to) const { return m_places.source(from, to); }
    void linkSample(const BlockPiece& piece, bool leaf, MarkupLevel& level) const;
    void textSample(const BlockPiece& piece, MarkupLevel& level) const;
    // The current entry's class is taken out here too, so a sample taken from the page's own entry
    // does not pass its mark on to the others.
    QString entryTag(const BlockPiece& piece) const {
        return piece.entry ? cleanTag(m_places, piece.entry, m_token).text : QString();
    }

    const GumboNode* m_block;
    const SourcePlaces& m_places;
    const std::vector<BlockPiece>& m_pieces;
    QString m_token;
};

// Cuts the source around one link. From `<li><a href="x"><b>Home</b></a></li>` come the entry
// start `<li>`, `<b>` and `</b>` around the name, the link end `</a>` and the entry end `</li>`.
void MarkupCapture::linkSample(const BlockPiece& piece, bool leaf, MarkupLevel& level) const {
    const GumboNode* link = piece.link;
    const CleanTag tag = cleanTag(m_places, link, m_token);
    level.linkStart = tag.text;
    // Without an href the address goes in just before the tag's last character, its closing
    // bracket.
    level.hrefAt = tag.hrefAt >= 0 ? tag.hrefAt : std::max<qsizetype>(tag.text.size() - 1, 0);
    const auto [first, last] = m_places.textSpan(link);
    level.nameBefore = first >= 0 ? source(m_places.startTagEnd(link), first) : QString();
    level.nameAfter = first >= 0 ? source(last, m_places.endTagStart(link)) : QString();
    level.linkEnd = source(m_places.endTagStart(link), m_places.endOf(link));
    // The source has no end tag for this link, so both positions coincide and one is supplied to
    // keep the level's markup closed.
    if (level.linkEnd.isEmpty())
        level.linkEnd = u"</a>"_s;
    level.entryStart =
        piece.entry ? entryTag(piece) + source(m_places.startTagEnd(piece.entry), m_places.startOf(link)) : QString();
    // Only a leaf gives this piece: in an entry with sub-items the stretch after the link holds
    // the sub-list as well.
    level.linkAfter = piece.entry && leaf ? source(m_places.endOf(link), piece.bodyEnd) : QString();
    level.entryEnd = piece.entry ? source(piece.bodyEnd, piece.end) : QString();
}

// The counterpart for an entry without a link; the caller makes sure that `textBegin` is set.
// Without an enclosing element the sample starts at the piece's own beginning.
void MarkupCapture::textSample(const BlockPiece& piece, MarkupLevel& level) const {
    level.hasText = true;
    level.textStart = piece.entry ? entryTag(piece) + source(m_places.startTagEnd(piece.entry), piece.textBegin)
                                  : source(piece.begin, piece.textBegin);
    level.textEnd = source(piece.textEnd, piece.headEnd);
    level.textEntryEnd = source(piece.bodyEnd, piece.end);
}

std::vector<MarkupLevel> MarkupCapture::levels(int current) {
    std::vector<MarkupLevel> levels;
    int deepest = -1;
    for (const BlockPiece& piece : m_pieces) {
        if (!piece.odd)
            deepest = std::max(deepest, piece.read.item.depth);
    }
    // When the block is the body or the whole document, its own tags are not part of the menu, so
    // the top level is cut from inside them.
    const bool inside = isElement(m_block, GUMBO_TAG_BODY) || isElement(m_block, GUMBO_TAG_HTML);
    for (int depth = 0; depth <= deepest; ++depth) {
        MarkupLevel level;
        bool linked = false;
        bool opened = false;
        bool between = false;
        int linkedScore = -1;
        for (std::size_t i = 0; i < m_pieces.size(); ++i) {
            const BlockPiece& piece = m_pieces[i];
            if (piece.read.item.depth != depth || piece.odd || !fits(piece))
                continue;
            // A leaf that is not the page's own shows the level's link markup best.
            if (piece.link && !isLeaf(i) && !level.hasBranch) {
                // Sampled into a scratch level, because only the entry start of an item with
                // sub-items is kept; the link markup itself is chosen by score below.
                MarkupLevel branch;
                linkSample(piece, false, branch);
                level.hasBranch = true;
                level.branchStart = branch.entryStart;
            }
            if (piece.link) {
                // A leaf that is not current scores 3, a current leaf 2, another entry with
                // sub-items 1 and a current one 0. Only a higher score replaces the sample, so
                // among equals the first entry stays.
                const int score = (isLeaf(i) ? 2 : 0) + (static_cast<int>(i) != current ? 1 : 0);
                if (score > linkedScore) {
                    linkedScore = score;
                    linkSample(piece, isLeaf(i), level);
                    linked = true;
                }
            } else if (!level.hasText && piece.textBegin >= 0) {
                textSample(piece, level);
            }
            // The next entry of the same parent.
            for (std::size_t j = i + 1; !between && j < m_pieces.size(); ++j) {
                const int next = m_pieces[j].read.item.depth;
                if (next < depth)
                    break;
                if (next == depth) {
                    if (!m_pieces[j].odd && fits(m_pieces[j]))
                        level.between = source(piece.end, m_pieces[j].begin);
                    between = !m_pieces[j].odd;
                    break;
                }
            }
            if (opened)
                continue;
            // The level's opening and close: in the block for the top, in the parent entry below it.
            std::size_t last = i;
            for (std::size_t j = i + 1; j < m_pieces.size() && m_pieces[j].read.item.depth >= depth; ++j) {
                if (m_pieces[j].read.item.depth == depth)
                    last = j;
            }
            if (depth == 0) {
                level.open = source(inside ? m_places.startTagEnd(m_block) : m_places.startOf(m_block), piece.begin);
                level.close =
                    source(m_pieces[last].end, inside ? m_places.endTagStart(m_block) : m_places.endOf(m_block));
                opened = true;
            } else {
                // The nearest earlier piece of a smaller depth is the parent. If its markup cannot
                // be used, `opened` stays false and a later entry under another parent may supply
                // the opening and close.
                std::size_t parent = i;
                while (parent > 0 && m_pieces[parent].read.item.depth >= depth)
                    --parent;
                const BlockPiece& owner = m_pieces[parent];
                if (owner.odd || !fits(owner))
                    continue;
                level.open = source(owner.headEnd, piece.begin);
                level.close = source(m_pieces[last].end, owner.bodyEnd);
                opened = true;
            }
        }
        // The index in the result is the depth, so a level without any sample ends the list
        // instead of leaving a gap, and deeper levels are dropped with it.
        if (!linked && !level.hasText)
            break;
        levels.push_back(std::move(level));
    }
    return levels;
}

} // namespace

void captureMarkup(const GumboNode* block, const SourcePlaces& places, std::vector<BlockPiece>& pieces,
                   const QString& pageName, ReadBlock& read) {
    // The current entry has to be known before the capture: its class is removed from every
    // sample, and its index lowers its score as one.
    const Current current = findCurrent(pieces, pageName);
    read.current = current.piece;
    read.markup.current = current.mark;
    read.markup.currentClass = current.token;
    read.markup.levels = MarkupCapture(block, places, pieces, current.token).levels(current.piece);
}

} // namespace vintrel
