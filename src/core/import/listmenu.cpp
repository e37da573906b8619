// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/listmenu.h"

#include "core/error.h"
#include "core/html/htmltree.h"
#include "core/import/blockreader.h"
#include "core/messages.h"

namespace vintrel {

namespace {

int lineOf(const GumboNode* node) { return static_cast<int>(node->v.element.start_pos.line); }

ReadItem linkItem(const GumboNode* link, int depth) {
    ReadItem read;
    read.line = lineOf(link);
    read.item.depth = depth;
    read.item.name = visibleText(link);
    read.item.link = linkAddress(attribute(link, "href"));
    if (const char* target = attribute(link, "target"))
        read.item.target = QString::fromUtf8(target).remove(u'\t').remove(u'\n').remove(u'\r');
    return read;
}

// Reads lists into items in document order. A list's entries are its list items and links outside them; a list
// standing right in a list (as old pages nest them) holds sub-items of the entry before it.
class ListReader {
public:
    std::vector<ReadItem> read(const std::vector<const GumboNode*>& lists) {
        for (auto it = lists.rbegin(); it != lists.rend(); ++it)
            m_work.push_back({Work::List, *it, 0});
        while (!m_work.empty()) {
            const Work work = m_work.back();
            m_work.pop_back();
            if (work.kind == Work::List)
                expandList(work.node, work.depth);
            else if (work.kind == Work::Entry)
                expandEntry(work.node, work.depth);
            else
                m_items.push_back(linkItem(work.node, work.depth));
        }
        return std::move(m_items);
    }

private:
    struct Work {
        enum Kind { List, Entry, Link } kind;
        const GumboNode* node;
        int depth;
    };

    // Pushes `works` so that they are taken in their order.
    void schedule(const std::vector<Work>& works) { m_work.insert(m_work.end(), works.rbegin(), works.rend()); }

    void expandList(const GumboNode* list, int depth) {
        std::vector<Work> entries;
        forEachBelow(list, [&](const GumboNode* node) {
            if (isElement(node, GUMBO_TAG_LI)) {
                entries.push_back({Work::Entry, node, depth});
                return false;
            }
            if (isLink(node)) {
                entries.push_back({Work::Link, node, depth});
                return false;
            }
            if (isList(node)) {
                entries.push_back({Work::List, node, entries.empty() ? depth : depth + 1});
                return false;
            }
            return node->type == GUMBO_NODE_ELEMENT;
        });
        schedule(entries);
    }

    void expandEntry(const GumboNode* entry, int depth) {
        std::vector<const GumboNode*> links;
        std::vector<Work> after;
        forEachBelow(entry, [&](const GumboNode* node) {
            if (isLink(node)) {
                links.push_back(node);
                return false;
            }
            if (isList(node)) {
                after.push_back({Work::List, node, depth + 1});
                return false;
            }
            return node->type == GUMBO_NODE_ELEMENT;
        });
        // The first link is the entry's item and owns its nested lists; further links follow as items of their own.
        for (std::size_t i = 1; i < links.size(); ++i)
            after.push_back({Work::Link, links[i], depth});
        if (!links.empty()) {
            m_items.push_back(linkItem(links.front(), depth));
        } else if (const QString name = visibleText(entry); !name.isEmpty()) {
            ReadItem read;
            read.line = lineOf(entry);
            read.item.depth = depth;
            read.item.name = name;
            m_items.push_back(std::move(read));
        } else {
            // Nothing to name the entry by: its sub-items take its place.
            for (Work& work : after)
                work.depth = depth;
        }
        schedule(after);
    }

    std::vector<Work> m_work;
    std::vector<ReadItem> m_items;
};

// The first nav, when its lists hold a link.
const GumboNode* navigationBlock(const GumboNode* root) {
    const GumboNode* nav = nullptr;
    forEachBelow(root, [&nav](const GumboNode* node) {
        if (!nav && isElement(node, GUMBO_TAG_NAV))
            nav = node;
        return !nav && node->type == GUMBO_NODE_ELEMENT;
    });
    bool anyLink = false;
    if (!nav)
        return nullptr;
    forEachBelow(nav, [&](const GumboNode* node) {
        if (isList(node)) {
            forEachBelow(node, [&anyLink](const GumboNode* inner) {
                anyLink = anyLink || isLink(inner);
                return !anyLink && inner->type == GUMBO_NODE_ELEMENT;
            });
            return false;
        }
        return node->type == GUMBO_NODE_ELEMENT;
    });
    return anyLink ? nav : nullptr;
}

// The list that holds the most links; of lists holding as many, the first, which is the outer one. With `anyBlock`,
// of the elements the page wrote (no implied tbody) the one that holds the most links, of equals the innermost.
const GumboNode* withMostLinks(const GumboNode* root, bool anyBlock) {
    // Every element once, in document order, with its parent's place; then the links counted from the last upwards.
    std::vector<const GumboNode*> nodes;
    std::vector<std::size_t> parents;
    std::vector<std::pair<const GumboNode*, std::size_t>> pending{{root, SIZE_MAX}};
    while (!pending.empty()) {
        const auto [node, parent] = pending.back();
        pending.pop_back();
        const std::size_t index = nodes.size();
        nodes.push_back(node);
        parents.push_back(parent);
        if (const GumboVector* children = childrenOf(node)) {
            for (unsigned i = children->length; i-- > 0;) {
                const auto* child = static_cast<const GumboNode*>(children->data[i]);
                if (child->type == GUMBO_NODE_ELEMENT)
                    pending.emplace_back(child, index);
            }
        }
    }
    std::vector<std::size_t> links(nodes.size(), 0);
    for (std::size_t i = nodes.size(); i-- > 0;) {
        links[i] += isLink(nodes[i]) ? 1 : 0;
        if (parents[i] != SIZE_MAX)
            links[parents[i]] += links[i];
    }
    const GumboNode* best = nullptr;
    std::size_t most = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const bool written = nodes[i]->type == GUMBO_NODE_ELEMENT && nodes[i]->v.element.original_tag.length > 0;
        const bool candidate = anyBlock ? written && !isLink(nodes[i]) : isList(nodes[i]);
        if (candidate && (links[i] > most || (anyBlock && links[i] == most && most > 0))) {
            best = nodes[i];
            most = links[i];
        }
    }
    return anyBlock && most < 2 ? nullptr : best;
}

} // namespace

ReadBlock readPageMenu(QByteArrayView utf8, const QString& pageName) {
    const ParsedHtml output = parseHtml(utf8);
    const GumboNode* block = navigationBlock(output->document);
    if (!block)
        block = withMostLinks(output->document, false);
    // A page without a list of links: a table row of links, links separated by text.
    if (!block)
        block = withMostLinks(output->document, true);
    if (!block)
        throw Error(messages::pageWithoutLinkList());
    // The block with the elements around it that hold nothing else (a layout table around its row), up to a cell or
    // the body.
    while (block->parent && block->parent->type == GUMBO_NODE_ELEMENT && !isElement(block->parent, GUMBO_TAG_BODY) &&
           !isElement(block->parent, GUMBO_TAG_HTML) && !isElement(block->parent, GUMBO_TAG_TD) &&
           !isElement(block->parent, GUMBO_TAG_TH) && !isElement(block->parent, GUMBO_TAG_LI)) {
        bool alone = true;
        const GumboVector& siblings = block->parent->v.element.children;
        for (unsigned i = 0; alone && i < siblings.length; ++i) {
            const auto* sibling = static_cast<const GumboNode*>(siblings.data[i]);
            alone = sibling == block || sibling->type == GUMBO_NODE_WHITESPACE || sibling->type == GUMBO_NODE_COMMENT;
        }
        if (!alone)
            break;
        block = block->parent;
    }
    // An element the parser made up (an implied tbody) is not written: its written parent is the block.
    while (block->v.element.original_tag.length == 0 && block->parent && block->parent->type == GUMBO_NODE_ELEMENT)
        block = block->parent;
    return readBlock(block, utf8, pageName);
}

std::vector<ReadItem> readLists(const std::vector<const GumboNode*>& lists) { return ListReader().read(lists); }

} // namespace vintrel
