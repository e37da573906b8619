// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/siteblocks.h"

#include "core/error.h"
#include "core/html/htmltree.h"
#include "core/html/pagedecode.h"
#include "core/html/pageencoding.h"
#include "core/links/sitelinks.h"
#include "core/site/markers.h"

#include <QHash>

#include <algorithm>
#include <string_view>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// Elements the parser made up or moved: no markup of the page stands for them.
bool writtenByPage(const GumboNode* node) {
    constexpr unsigned kMadeUp = GUMBO_INSERTION_BY_PARSER | GUMBO_INSERTION_IMPLIED |
                                 GUMBO_INSERTION_ADOPTION_AGENCY_CLONED | GUMBO_INSERTION_ADOPTION_AGENCY_MOVED |
                                 GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT | GUMBO_INSERTION_FOSTER_PARENTED;
    return node->type == GUMBO_NODE_ELEMENT && (node->parse_flags & kMadeUp) == 0;
}

bool isBodyOrAbove(const GumboNode* node) {
    return node->type != GUMBO_NODE_ELEMENT || isElement(node, GUMBO_TAG_BODY) || isElement(node, GUMBO_TAG_HTML);
}

// Whether the block may grow from `child` to its parent `parent` that holds nothing else: wrappers of a block, not
// the cells and entries of a layout around it.
bool mayGrowInto(const GumboNode* parent, const GumboNode* child) {
    switch (parent->v.element.tag) {
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_SPAN:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_FONT:
    case GUMBO_TAG_P:
    case GUMBO_TAG_B:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
        return true;
    case GUMBO_TAG_TABLE:
        return isElement(child, GUMBO_TAG_TBODY) || isElement(child, GUMBO_TAG_THEAD);
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_THEAD:
        return isElement(child, GUMBO_TAG_TR);
    default:
        return false;
    }
}

bool holdsOnly(const GumboNode* parent, const GumboNode* child) {
    const GumboVector* children = childrenOf(parent);
    for (unsigned i = 0; children && i < children->length; ++i) {
        const auto* node = static_cast<const GumboNode*>(children->data[i]);
        if (node != child && node->type != GUMBO_NODE_WHITESPACE && node->type != GUMBO_NODE_COMMENT)
            return false;
    }
    return true;
}

// The element the markers go around: the block itself or a wrapper of it, never one the page did not write.
const GumboNode* markedElement(const GumboNode* block) {
    const GumboNode* node = block;
    const GumboNode* written = writtenByPage(node) ? node : nullptr;
    while (node->parent && node->parent->type == GUMBO_NODE_ELEMENT && !isBodyOrAbove(node->parent)) {
        const GumboNode* parent = node->parent;
        // A made-up element (tbody) is left for its parent, whatever else that holds.
        if (written && !(mayGrowInto(parent, node) && holdsOnly(parent, node)))
            break;
        node = parent;
        if (writtenByPage(node))
            written = node;
    }
    if (written)
        return written;
    // Only made-up elements up to the body: the body holds the block.
    while (node->parent && !isBodyOrAbove(node))
        node = node->parent;
    return node;
}

// Whether a text node shows a character: a visible ASCII one settles it without a QString, the rare rest is asked
// as Unicode knows its blanks.
bool showsCharacter(const char* text) {
    for (const char* c = text; *c; ++c) {
        if (*c > ' ' && *c < 0x7F)
            return true;
    }
    return !QString::fromUtf8(text).trimmed().isEmpty();
}

bool hasText(const GumboNode* link) {
    bool text = false;
    forEachBelow(link, [&text](const GumboNode* node) {
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA)
            text = text || showsCharacter(node->v.text.text);
        return !text && node->type == GUMBO_NODE_ELEMENT;
    });
    return text;
}

// A link's name as visibleText() gives it; most links hold one text and nothing else.
QString linkName(const GumboNode* link) {
    if (const GumboVector* children = childrenOf(link); children && children->length == 1) {
        const auto* only = static_cast<const GumboNode*>(children->data[0]);
        if (only->type == GUMBO_NODE_TEXT)
            return QString::fromUtf8(only->v.text.text).simplified();
    }
    return visibleText(link);
}

// Where a link leads, resolved once for each address: the pages of a site repeat their menu's addresses, and
// resolving them is most of the work after parsing. An address is known by the part of its page's folder that it
// does not climb out of, so that "../../kontakt.htm" is resolved once for every folder two deep. One a thread.
class PlaceCache {
public:
    struct Place {
        QString address;
        QString place;
        bool relative = false;
    };

    const Place& place(const char* href, const QString& folder) {
        if (folder != m_folder) {
            m_folder = folder;
            m_folderBytes = folder.toUtf8();
            m_segmentEnds.clear();
            for (qsizetype i = 0; i <= m_folderBytes.size(); ++i) {
                if (i == m_folderBytes.size() || m_folderBytes[i] == '/')
                    m_segmentEnds.push_back(i);
            }
            if (m_folderBytes.isEmpty())
                m_segmentEnds.clear();
        }
        if (m_places.size() >= kMostPlaces)
            m_places.clear();
        const std::string_view address(href);
        // Only a plain address climbs as its "../" say: one that a browser would clean first keeps its whole folder.
        const bool plain = std::all_of(address.begin(), address.end(), [](char c) {
            return static_cast<unsigned char>(c) > ' ' && c != '\\' && c != 0x7F;
        });
        std::size_t ups = 0;
        while (plain && address.substr(3 * ups, 3) == "../")
            ++ups;
        const std::size_t depth = m_segmentEnds.size();
        const qsizetype kept = ups >= depth ? 0 : (ups == 0 ? m_folderBytes.size() : m_segmentEnds[depth - ups - 1]);
        m_key.resize(0);
        m_key.append(m_folderBytes.constData(), kept);
        m_key.append('\0');
        m_key.append(href, static_cast<qsizetype>(address.size()));
        if (const auto at = m_places.constFind(m_key); at != m_places.constEnd())
            return *at;
        Place resolved;
        resolved.address = linkAddress(href);
        const BlockLink link = blockLink(QString(), resolved.address, folder);
        resolved.place = link.place;
        resolved.relative = link.relative;
        return *m_places.insert(QByteArray(m_key.constData(), m_key.size()), std::move(resolved));
    }

private:
    // Enough for a site's menu and a page's own links; more start the cache anew.
    static constexpr qsizetype kMostPlaces = 1024;
    QString m_folder;
    QByteArray m_folderBytes;
    // Where each of the folder's names ends in its bytes.
    std::vector<qsizetype> m_segmentEnds;
    QByteArray m_key;
    QHash<QByteArray, Place> m_places;
};

thread_local PlaceCache placeCache;

struct Link {
    const GumboNode* node;
    BlockLink link;
    std::uint64_t key;
    bool picture;
    bool inPage;
};

struct Element {
    const GumboNode* node;
    std::size_t firstLink;
    std::size_t endLink;
};

void collect(const GumboNode* root, const QString& folder, std::vector<Element>& elements, std::vector<Link>& links,
             PageBlocks& page) {
    // Pre-order, each element's links counted when it is left: its links stand in one run of the page's links.
    std::vector<std::pair<const GumboNode*, std::size_t>> pending;
    if (const GumboVector* children = childrenOf(root)) {
        for (unsigned i = children->length; i-- > 0;)
            pending.push_back({static_cast<const GumboNode*>(children->data[i]), SIZE_MAX});
    }
    while (!pending.empty()) {
        auto [node, index] = pending.back();
        pending.pop_back();
        if (index != SIZE_MAX) {
            elements[index].endLink = links.size();
            continue;
        }
        if (node->type != GUMBO_NODE_ELEMENT)
            continue;
        const GumboTag tag = node->v.element.tag;
        if (tag == GUMBO_TAG_HEAD || tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_TEMPLATE)
            continue;
        if (tag == GUMBO_TAG_FRAME || tag == GUMBO_TAG_IFRAME) {
            const char* src = attribute(node, "src");
            const char* name = attribute(node, "name");
            if (src) {
                const BlockLink frame = blockLink(QString(), linkAddress(src), folder);
                if (frame.relative) {
                    page.frameNames.append(name ? QString::fromUtf8(name) : QString());
                    page.framePages.append(frame.place.section(u'?', 0, 0).section(u'#', 0, 0));
                }
            }
        }
        if (isLink(node)) {
            const PlaceCache::Place& place = placeCache.place(attribute(node, "href"), folder);
            Link link{
                node, {linkName(node), place.place, place.relative}, 0, !hasText(node), place.address.startsWith(u'#')};
            link.key = linkKey(link.link.name, link.link.place);
            links.push_back(std::move(link));
            if (const char* target = attribute(node, "target")) {
                if (const QString named = QString::fromUtf8(target); !page.linkTargets.contains(named))
                    page.linkTargets.append(named);
            }
            // A link in a link is the parser's to settle: the tree holds none.
            continue;
        }
        elements.push_back({node, links.size(), links.size()});
        pending.push_back({node, elements.size() - 1});
        if (const GumboVector* children = childrenOf(node)) {
            for (unsigned i = children->length; i-- > 0;)
                pending.push_back({static_cast<const GumboNode*>(children->data[i]), SIZE_MAX});
        }
    }
}

// The links of the element that make its block, in document order, into `out`.
void blockLinks(const std::vector<Link>& links, const Element& element, std::vector<const Link*>& out) {
    out.clear();
    int withText = 0;
    for (std::size_t i = element.firstLink; i < element.endLink; ++i) {
        if (links[i].inPage)
            continue;
        out.push_back(&links[i]);
        withText += links[i].picture ? 0 : 1;
    }
    if (withText >= 2) {
        while (!out.empty() && out.front()->picture)
            out.erase(out.begin());
        while (!out.empty() && out.back()->picture)
            out.pop_back();
    }
}

} // namespace

const GumboNode* elementAt(const GumboNode* root, qsizetype offset, int tag) {
    const GumboNode* found = nullptr;
    forEachBelow(root, [&](const GumboNode* node) {
        if (found || node->type != GUMBO_NODE_ELEMENT)
            return false;
        if (static_cast<qsizetype>(node->v.element.start_pos.offset) == offset &&
            static_cast<int>(node->v.element.tag) == tag)
            found = node;
        return !found;
    });
    return found;
}

std::uint64_t linkKey(const QString& name, const QString& place) {
    // A fixed seed: every thread and every run gives a link the same number.
    constexpr std::size_t kSeed = 0x9E3779B97F4A7C15u;
    return static_cast<std::uint64_t>(qHashMulti(kSeed, name, place));
}

QString folderOfPage(const QString& page) {
    const qsizetype slash = page.lastIndexOf(u'/');
    return slash < 0 ? QString() : page.first(slash);
}

BlockLink blockLink(const QString& name, const QString& href, const QString& folder) {
    BlockLink link;
    link.name = name;
    const SiteLink site = siteLink(href, folder);
    if (site.kind == SiteLink::Kind::Relative) {
        link.relative = true;
        link.place = site.target.join(u'/') + site.rest;
    } else {
        link.place = href;
    }
    return link;
}

namespace {

// Each set of links of the page once, as the innermost element holding it, with the element the set was found in.
std::vector<std::pair<const GumboNode*, std::size_t>> findSets(const std::vector<Element>& elements,
                                                               const std::vector<Link>& links, PageBlocks& page) {
    // The same set again elsewhere is a second copy.
    // Known by the hash of their keys, a set compared only where two hashes meet.
    std::unordered_multimap<std::uint64_t, std::size_t> known;
    std::vector<std::pair<const GumboNode*, std::size_t>> found;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::vector<const Link*> chosen;
    for (const Element& element : elements) {
        if (isElement(element.node, GUMBO_TAG_HTML) || element.endLink - element.firstLink < 2)
            continue;
        blockLinks(links, element, chosen);
        if (chosen.size() < 2)
            continue;
        PageBlock block;
        for (const Link* link : chosen)
            block.keys.push_back(link->key);
        std::sort(block.keys.begin(), block.keys.end());
        block.keys.erase(std::unique(block.keys.begin(), block.keys.end()), block.keys.end());
        if (block.keys.size() < 2)
            continue;
        std::uint64_t id = 0xcbf29ce484222325u;
        for (const std::uint64_t key : block.keys)
            id = (id ^ key) * 0x100000001b3u;
        const std::pair range{element.firstLink, element.endLink};
        const auto [from, to] = known.equal_range(id);
        const auto same =
            std::find_if(from, to, [&](const auto& entry) { return page.blocks[entry.second].keys == block.keys; });
        if (same != to) {
            const std::size_t at = same->second;
            auto& [first, end] = ranges[at];
            if (range.first >= first && range.second <= end) {
                found[at].first = element.node;
                ranges[at] = range;
            }
            continue;
        }
        // The links only for a set new to the page: the wrappers of a menu hold its links again and again.
        for (const Link* link : chosen)
            block.links.push_back(link->link);
        known.emplace(id, page.blocks.size());
        found.emplace_back(element.node, page.blocks.size());
        ranges.push_back(range);
        page.blocks.push_back(std::move(block));
    }

    return found;
}

// Where each block's markers go, found in the page's own bytes in one pass.
void placeMarks(const std::vector<std::pair<const GumboNode*, std::size_t>>& found, const DecodedPage& decoded,
                const QByteArray& utf8, PageBlocks& page) {
    std::vector<std::pair<qsizetype, std::size_t>> places;
    for (const auto& [node, index] : found) {
        const GumboNode* marked = markedElement(node);
        const GumboElement& element = marked->v.element;
        PageBlock& block = page.blocks[index];
        block.line = static_cast<int>(marked->v.element.start_pos.line);
        block.wholePage = isElement(node, GUMBO_TAG_BODY);
        // The block is read from the element the markers go around, so that what --into writes there in the site's
        // markup starts with the same tag.
        const GumboNode* read = isBodyOrAbove(marked) ? node : marked;
        block.elementOffset = static_cast<qsizetype>(read->v.element.start_pos.offset);
        block.tag = static_cast<int>(read->v.element.tag);
        qsizetype begin = element.start_pos.offset;
        qsizetype end = element.end_pos.offset + static_cast<qsizetype>(element.original_end_tag.length);
        if (isBodyOrAbove(marked)) {
            begin = element.start_pos.offset + static_cast<qsizetype>(element.original_tag.length);
            end = element.end_pos.offset;
        }
        // The parser gives no end for an element the page leaves open to its end.
        if (end < begin || end > utf8.size() || (end == 0 && begin > 0))
            end = utf8.size();
        places.emplace_back(begin, 2 * index);
        places.emplace_back(end, 2 * index + 1);
    }
    std::sort(places.begin(), places.end());
    std::vector<qsizetype> offsets;
    for (const auto& place : places)
        offsets.push_back(place.first);
    const std::vector<qsizetype> mapped = pageOffsets(decoded, utf8, offsets);
    for (std::size_t i = 0; i < places.size(); ++i) {
        PageBlock& block = page.blocks[places[i].second / 2];
        (places[i].second % 2 == 0 ? block.begin : block.end) = mapped[i];
    }
}

} // namespace

PageBlocks readPageBlocks(QByteArrayView bytes, const QString& pagePath) {
    PageBlocks page;
    // Most pages are UTF-8 already: the parser reads their own bytes.
    DecodedPage decoded;
    QByteArray utf8;
    // A page that states nothing is UTF-8 when its bytes are: one look at them decides both.
    if (!bytes.startsWith("\xEF\xBB\xBF") && statedCharset(bytes).value_or(PageCharset::Utf8) == PageCharset::Utf8 &&
        isValidUtf8(bytes)) {
        utf8 = QByteArray::fromRawData(bytes.data(), bytes.size());
    } else {
        decoded = decodePage(bytes);
        utf8 = decoded.text.toUtf8();
    }
    page.hasMenuMarkers = findMenuMarkers(utf8).problem != MarkerProblem::NoMarkers;
    page.hasSubmenuMarkers = utf8.contains("vintrel-submenu");
    ParsedHtml parsed;
    try {
        parsed = parseHtml(utf8);
    } catch (const Error&) {
        page.unreadable = true;
        return page;
    }
    std::vector<Element> elements;
    std::vector<Link> links;
    collect(parsed->document, folderOfPage(pagePath), elements, links, page);

    placeMarks(findSets(elements, links, page), decoded, utf8, page);
    return page;
}

} // namespace vintrel
