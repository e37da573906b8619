// SPDX-License-Identifier: GPL-3.0-or-later
// A block of links read as a person reads it: which entries it holds, on which levels. The markup the entries are
// written in is taken from them in blockmarkup.cpp. One job at some length: each shape of block (lists, tables, links
// side by side) is read into the same pieces, and the shapes share their rules for links and text.
#include "core/import/blockreader.h"

#include "core/html/htmltree.h"
#include "core/import/blockpieces.h"
#include "core/messages.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

int lineOf(const GumboNode* node) { return static_cast<int>(node->v.element.start_pos.line); }

bool isCell(const GumboNode* node) { return isElement(node, GUMBO_TAG_TD) || isElement(node, GUMBO_TAG_TH); }

bool isHeading(const GumboNode* node) {
    static constexpr GumboTag kTags[] = {GUMBO_TAG_H1, GUMBO_TAG_H2,     GUMBO_TAG_H3,  GUMBO_TAG_H4, GUMBO_TAG_H5,
                                         GUMBO_TAG_H6, GUMBO_TAG_STRONG, GUMBO_TAG_B,   GUMBO_TAG_P,  GUMBO_TAG_TD,
                                         GUMBO_TAG_TH, GUMBO_TAG_DIV,    GUMBO_TAG_SPAN};
    for (GumboTag tag : kTags) {
        if (isElement(node, tag))
            return true;
    }
    return false;
}

// Links below `node`, nested lists left out.
std::vector<const GumboNode*> linksIn(const GumboNode* node, bool intoLists = false) {
    std::vector<const GumboNode*> links;
    forEachBelow(node, [&](const GumboNode* inner) {
        if (isLink(inner)) {
            links.push_back(inner);
            return false;
        }
        if (!intoLists && isList(inner))
            return false;
        return inner->type == GUMBO_NODE_ELEMENT;
    });
    return links;
}

bool hasPicture(const GumboNode* node) {
    bool found = false;
    forEachBelow(node, [&found](const GumboNode* inner) {
        found = found || isElement(inner, GUMBO_TAG_IMG);
        return !found && inner->type == GUMBO_NODE_ELEMENT;
    });
    return found;
}

// The picture's file name, for a link that shows only a picture without alternative text.
QString pictureFileName(const GumboNode* link) {
    QString name;
    forEachBelow(link, [&name](const GumboNode* inner) {
        if (name.isEmpty() && isElement(inner, GUMBO_TAG_IMG) && attribute(inner, "src")) {
            QString src = linkAddress(attribute(inner, "src"));
            src.truncate(std::min(src.indexOf(u'?') < 0 ? src.size() : src.indexOf(u'?'),
                                  src.indexOf(u'#') < 0 ? src.size() : src.indexOf(u'#')));
            name = src.sliced(src.lastIndexOf(u'/') + 1);
        }
        return name.isEmpty() && inner->type == GUMBO_NODE_ELEMENT;
    });
    return name;
}

// Old editors wrote links inside links, which the parser splits into an empty link and the inner one: the first
// link that shows something.
const GumboNode* linkWithText(const std::vector<const GumboNode*>& links) {
    for (const GumboNode* link : links) {
        if (!visibleText(link).isEmpty())
            return link;
    }
    for (const GumboNode* link : links) {
        if (hasPicture(link))
            return link;
    }
    return links.empty() ? nullptr : links.front();
}

// Drops the empty halves of links inside links.
std::vector<const GumboNode*> shownLinks(const std::vector<const GumboNode*>& links) {
    std::vector<const GumboNode*> shown;
    for (const GumboNode* link : links) {
        if (!visibleText(link).isEmpty() || hasPicture(link))
            shown.push_back(link);
    }
    return shown;
}

class PieceReader {
public:
    PieceReader(const SourcePlaces& places, ReadBlock& read) : m_places(places), m_read(read) {}

    std::vector<BlockPiece> takePieces() { return std::move(m_pieces); }

    void addLink(const GumboNode* link, const GumboNode* entry, int depth);
    void readLists(const std::vector<const GumboNode*>& lists);
    // A table whose cells hold a link each: one level of cells, or of rows when each row holds one such cell.
    bool readTable(const GumboNode* block);
    void readSideBySide(const GumboNode* block);

private:
    void readEntry(const GumboNode* entry, int depth, std::vector<std::pair<const GumboNode*, int>>& after);
    void addText(const GumboNode* holder, qsizetype begin, qsizetype headEnd, qsizetype bodyEnd, qsizetype end,
                 int depth, QString name);

    const SourcePlaces& m_places;
    ReadBlock& m_read;
    std::vector<BlockPiece> m_pieces;
};

void PieceReader::addLink(const GumboNode* link, const GumboNode* entry, int depth) {
    BlockPiece piece;
    piece.entry = entry;
    piece.link = link;
    piece.read.line = lineOf(link);
    piece.read.item.depth = depth;
    piece.read.item.name = visibleText(link);
    piece.read.item.link = linkAddress(attribute(link, "href"));
    if (const char* target = attribute(link, "target"))
        piece.read.item.target = QString::fromUtf8(target).remove(u'\t').remove(u'\n').remove(u'\r');
    if (piece.read.item.name.isEmpty() && hasPicture(link)) {
        piece.read.item.name = pictureFileName(link);
        Finding warning;
        warning.line = piece.read.line;
        warning.kind = FindingKind::Warning;
        warning.text = messages::importedPictureLink(piece.read.item.link, piece.read.item.name);
        warning.code = u"picture-without-alt"_s;
        m_read.warnings.push_back(std::move(warning));
    }
    piece.begin = entry ? m_places.startOf(entry) : m_places.startOf(link);
    piece.headEnd = m_places.endOf(link);
    piece.bodyEnd = entry ? m_places.endTagStart(entry) : piece.headEnd;
    piece.end = entry ? m_places.endOf(entry) : piece.headEnd;
    m_pieces.push_back(std::move(piece));
}

void PieceReader::addText(const GumboNode* holder, qsizetype begin, qsizetype headEnd, qsizetype bodyEnd, qsizetype end,
                          int depth, QString name) {
    BlockPiece piece;
    piece.entry = isElement(holder, GUMBO_TAG_LI) ? holder : nullptr;
    piece.read.line = lineOf(holder);
    piece.read.item.depth = depth;
    piece.read.item.name = std::move(name);
    piece.begin = begin;
    piece.headEnd = headEnd;
    piece.bodyEnd = bodyEnd;
    piece.end = end;
    std::tie(piece.textBegin, piece.textEnd) = m_places.textSpan(holder);
    m_pieces.push_back(std::move(piece));
}

// The entry's first link that shows something is its item, which owns the entry's nested lists; an entry with a
// text of its own and several links is one item named by its whole text, its further links its sub-items.
void PieceReader::readEntry(const GumboNode* entry, int depth, std::vector<std::pair<const GumboNode*, int>>& after) {
    const std::vector<const GumboNode*> all = linksIn(entry);
    std::vector<const GumboNode*> links = shownLinks(all);
    // A link that shows nothing is still an item, named by nobody (the import says so).
    if (links.empty() && !all.empty())
        links.push_back(all.front());
    std::vector<const GumboNode*> lists;
    forEachBelow(entry, [&lists](const GumboNode* node) {
        if (isList(node)) {
            lists.push_back(node);
            return false;
        }
        return node->type == GUMBO_NODE_ELEMENT && !isLink(node);
    });
    const qsizetype bodyEnd = m_places.endTagStart(entry);
    const qsizetype end = m_places.endOf(entry);
    const qsizetype headEnd = lists.empty() ? bodyEnd : m_places.startOf(lists.front());
    const auto addLists = [&](int level) {
        for (const GumboNode* list : lists)
            after.emplace_back(list, level);
    };
    if (links.empty()) {
        const QString name = visibleText(entry);
        if (!name.isEmpty())
            addText(entry, m_places.startOf(entry), headEnd, bodyEnd, end, depth, name);
        // Nothing to name the entry by: its sub-items take its place.
        addLists(name.isEmpty() ? depth : depth + 1);
        return;
    }
    QString ownText;
    if (links.size() > 1) {
        forEachBelow(entry, [&ownText](const GumboNode* node) {
            if (node->type == GUMBO_NODE_TEXT)
                ownText += QString::fromUtf8(node->v.text.text);
            return node->type == GUMBO_NODE_ELEMENT && !isLink(node) && !isList(node);
        });
        ownText.remove(QRegularExpression(u"[\\s|:,;·•/\\-\\[\\]()]"_s));
    }
    const GumboNode* first = ownText.isEmpty() ? linkWithText(links) : links.front();
    addLink(first, entry, depth);
    m_pieces.back().headEnd = std::min(m_pieces.back().headEnd, headEnd);
    if (!ownText.isEmpty()) {
        m_pieces.back().read.item.name = visibleText(entry);
        m_pieces.back().odd = true;
    }
    // The first link owns the entry's nested lists; further links follow as items of their own, or as the
    // sub-items of an entry named by its whole text.
    if (ownText.isEmpty())
        addLists(depth + 1);
    for (const GumboNode* link : links) {
        if (link != first)
            after.emplace_back(link, ownText.isEmpty() ? depth : depth + 1);
    }
    if (!ownText.isEmpty())
        addLists(depth + 1);
}

// Lists into pieces in document order, without recursion: a list's entries are its list items and links outside
// them; a list standing right in a list (as old pages nest them) holds sub-items of the entry before it; a heading
// right before a list is an item over it.
void PieceReader::readLists(const std::vector<const GumboNode*>& lists) {
    struct Work {
        const GumboNode* node;
        int depth;
        bool isList;
    };
    std::vector<Work> work;
    for (auto it = lists.rbegin(); it != lists.rend(); ++it)
        work.push_back({*it, 0, isList(*it)});
    while (!work.empty()) {
        const Work next = work.back();
        work.pop_back();
        std::vector<Work> scheduled;
        if (next.isList) {
            std::vector<const GumboNode*> entries;
            forEachBelow(next.node, [&](const GumboNode* node) {
                if (isElement(node, GUMBO_TAG_LI) || isLink(node) || isList(node)) {
                    entries.push_back(node);
                    return false;
                }
                return node->type == GUMBO_NODE_ELEMENT;
            });
            for (const GumboNode* node : entries) {
                if (isList(node))
                    scheduled.push_back({node, scheduled.empty() ? next.depth : next.depth + 1, true});
                else
                    scheduled.push_back({node, next.depth, false});
            }
        } else if (isLink(next.node)) {
            addLink(next.node, nullptr, next.depth);
            m_pieces.back().odd = true;
        } else if (isList(next.node)) {
            scheduled.push_back({next.node, next.depth, true});
        } else if (isHeading(next.node)) {
            // A heading over the list that follows it.
            // A heading over the list that follows it (listsOf() found it there).
            const GumboVector& siblings = next.node->parent->v.element.children;
            const GumboNode* list = next.node;
            for (unsigned i = next.node->index_within_parent + 1; i < siblings.length && !isList(list); ++i)
                list = static_cast<const GumboNode*>(siblings.data[i]);
            addText(next.node, m_places.startOf(next.node), m_places.endOf(next.node), m_places.endOf(list),
                    m_places.endOf(list), next.depth, visibleText(next.node));
            scheduled.push_back({list, next.depth + 1, true});
        } else {
            std::vector<std::pair<const GumboNode*, int>> after;
            readEntry(next.node, next.depth, after);
            for (const auto& [node, depth] : after)
                scheduled.push_back({node, depth, isList(node)});
        }
        work.insert(work.end(), scheduled.rbegin(), scheduled.rend());
    }
}

bool PieceReader::readTable(const GumboNode* block) {
    std::vector<const GumboNode*> cells;
    std::vector<const GumboNode*> textCells;
    bool oneLinkEach = true;
    forEachBelow(block, [&](const GumboNode* node) {
        if (!isCell(node))
            return node->type == GUMBO_NODE_ELEMENT;
        bool nestedTable = false;
        forEachBelow(node, [&nestedTable](const GumboNode* inner) {
            nestedTable = nestedTable || isElement(inner, GUMBO_TAG_TABLE);
            return !nestedTable && inner->type == GUMBO_NODE_ELEMENT;
        });
        if (nestedTable)
            return true;
        const std::vector<const GumboNode*> links = shownLinks(linksIn(node));
        if (links.size() > 1)
            oneLinkEach = false;
        if (!links.empty())
            cells.push_back(node);
        else if (!visibleText(node).isEmpty())
            textCells.push_back(node);
        return false;
    });
    if (cells.size() < 2 || !oneLinkEach)
        return false;
    bool rowEach = true;
    for (std::size_t i = 1; i < cells.size(); ++i)
        rowEach = rowEach && cells[i]->parent != cells[i - 1]->parent;
    // A cell of text in the links' row, written as their cells are, is the page's own entry as text.
    const auto startTag = [this](const GumboNode* cell) {
        return m_places.source(m_places.startOf(cell), m_places.startTagEnd(cell));
    };
    std::vector<const GumboNode*> entries = cells;
    for (const GumboNode* cell : textCells) {
        if (!rowEach && cell->parent == cells.front()->parent && startTag(cell) == startTag(cells.front()))
            entries.push_back(cell);
    }
    std::sort(entries.begin(), entries.end(), [](const GumboNode* a, const GumboNode* b) {
        return a->v.element.start_pos.offset < b->v.element.start_pos.offset;
    });
    for (const GumboNode* cell : entries) {
        const GumboNode* row = cell->parent;
        const bool asRow = rowEach && isElement(row, GUMBO_TAG_TR);
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) {
            addText(cell, m_places.startOf(cell), m_places.endTagStart(cell), m_places.endTagStart(cell),
                    m_places.endOf(cell), 0, visibleText(cell));
            m_pieces.back().entry = cell;
            continue;
        }
        addLink(linkWithText(linksIn(cell)), asRow ? row : cell, 0);
    }
    return true;
}

// Links side by side, each an entry; a text between two separators (" | B | ") is the page's own entry as text.
void PieceReader::readSideBySide(const GumboNode* block) {
    for (const GumboNode* link : shownLinks(linksIn(block, true)))
        addLink(link, nullptr, 0);
    if (m_pieces.size() < 2)
        return;
    // The separator most gaps show.
    std::vector<QString> gaps;
    for (std::size_t i = 1; i < m_pieces.size(); ++i)
        gaps.push_back(m_places.source(m_pieces[i - 1].end, m_pieces[i].begin));
    QString separator;
    int most = 0;
    for (const QString& gap : gaps) {
        const int count = static_cast<int>(std::count(gaps.begin(), gaps.end(), gap));
        if (count > most) {
            most = count;
            separator = gap;
        }
    }
    // No gap twice: a gap that begins and ends alike (" | B | ") shows the separator around a text.
    for (std::size_t i = 0; most < 2 && i < gaps.size(); ++i) {
        const QString& gap = gaps[i];
        for (qsizetype k = (gap.size() - 1) / 2; k > 0; --k) {
            if (gap.first(k) == gap.last(k) && !gap.first(k).trimmed().isEmpty() &&
                !gap.sliced(k, gap.size() - 2 * k).trimmed().isEmpty()) {
                separator = gap.first(k);
                most = 2;
                break;
            }
        }
    }
    if (separator.trimmed().isEmpty())
        return;
    const QByteArray separatorBytes = separator.toUtf8();
    for (std::size_t i = gaps.size(); i-- > 0;) {
        const qsizetype from = m_pieces[i].end;
        const qsizetype to = m_pieces[i + 1].begin;
        const QByteArrayView gap = m_places.base().sliced(from, to - from);
        if (gap.size() <= 2 * separatorBytes.size() || !gap.startsWith(separatorBytes) || !gap.endsWith(separatorBytes))
            continue;
        const qsizetype begin = from + separatorBytes.size();
        const qsizetype end = to - separatorBytes.size();
        const QString raw = m_places.source(begin, end);
        QString name = raw;
        name.remove(QRegularExpression(u"<[^>]*>"_s));
        name = name.simplified();
        if (name.isEmpty() || raw.contains(u'|'))
            continue;
        BlockPiece piece;
        piece.read.line = m_pieces[i].read.line;
        piece.read.item.name = name;
        piece.begin = begin;
        piece.headEnd = piece.bodyEnd = piece.end = end;
        // The text inside the tags that hold it.
        const qsizetype lead = raw.indexOf(QRegularExpression(u"[^\\s]"_s));
        qsizetype textFrom = lead;
        while (textFrom >= 0 && textFrom < raw.size() && raw[textFrom] == u'<')
            textFrom = raw.indexOf(u'>', textFrom) + 1;
        qsizetype textTo = raw.size();
        while (textTo > 0 && raw[textTo - 1].isSpace())
            --textTo;
        while (textTo > 0 && raw[textTo - 1] == u'>')
            textTo = raw.lastIndexOf(u'<', textTo - 1);
        if (textFrom < 0 || textTo <= textFrom)
            continue;
        piece.textBegin = begin + raw.first(textFrom).toUtf8().size();
        piece.textEnd = begin + raw.first(textTo).toUtf8().size();
        m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(piece));
    }
}

// The lists of the block, each as it stands or with the heading right before it.
std::vector<const GumboNode*> listsOf(const GumboNode* block) {
    std::vector<const GumboNode*> lists;
    if (isList(block))
        return {block};
    forEachBelow(block, [&lists](const GumboNode* node) {
        if (isList(node)) {
            if (linksIn(node, true).empty())
                return false;
            // A heading right before the list, with text and no link, is an item over it.
            const GumboNode* parent = node->parent;
            for (unsigned i = node->index_within_parent; i-- > 0;) {
                const auto* before = static_cast<const GumboNode*>(parent->v.element.children.data[i]);
                if (before->type == GUMBO_NODE_WHITESPACE || before->type == GUMBO_NODE_COMMENT)
                    continue;
                if (before->type == GUMBO_NODE_ELEMENT && isHeading(before) && linksIn(before, true).empty() &&
                    !visibleText(before).isEmpty())
                    lists.push_back(before);
                break;
            }
            if (lists.empty() || lists.back() != node)
                lists.push_back(node);
            // A heading's list is read with the heading.
            if (lists.size() >= 2 && isHeading(lists[lists.size() - 2]) &&
                lists[lists.size() - 2]->parent == node->parent)
                lists.pop_back();
            return false;
        }
        return node->type == GUMBO_NODE_ELEMENT && !isLink(node);
    });
    return lists;
}

} // namespace

ReadBlock readBlock(const GumboNode* block, QByteArrayView utf8, const QString& pageName) {
    ReadBlock read;
    const SourcePlaces places(utf8);
    PieceReader reader(places, read);
    const std::vector<const GumboNode*> lists = listsOf(block);
    if (!lists.empty())
        reader.readLists(lists);
    else if (!reader.readTable(block))
        reader.readSideBySide(block);
    std::vector<BlockPiece> pieces = reader.takePieces();
    captureMarkup(block, places, pieces, pageName, read);
    // The page's own entry shown as text leads to the page on every other page.
    if (read.current >= 0 && !pageName.isEmpty()) {
        MenuItem& own = pieces[static_cast<std::size_t>(read.current)].read.item;
        if (own.link.isEmpty() && pieces[static_cast<std::size_t>(read.current)].textBegin >= 0)
            own.link = pageName;
    }
    read.items.reserve(pieces.size());
    for (BlockPiece& piece : pieces)
        read.items.push_back(std::move(piece.read));
    return read;
}

} // namespace vintrel
