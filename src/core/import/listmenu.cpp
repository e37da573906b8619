// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/listmenu.h"

#include "core/error.h"
#include "core/import/htmlnesting.h"
#include "core/messages.h"

#include <gumbo.h>
#include <memory>

namespace vintrel {

namespace {

bool isElement(const GumboNode* node, GumboTag tag) {
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
           node->v.element.tag == tag;
}

bool isList(const GumboNode* node) {
    return isElement(node, GUMBO_TAG_UL) || isElement(node, GUMBO_TAG_OL) || isElement(node, GUMBO_TAG_MENU) ||
           isElement(node, GUMBO_TAG_DIR);
}

const char* attribute(const GumboNode* node, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&node->v.element.attributes, name);
    return found ? found->value : nullptr;
}

bool isLink(const GumboNode* node) { return isElement(node, GUMBO_TAG_A) && attribute(node, "href"); }

const GumboVector* childrenOf(const GumboNode* node) {
    if (node->type == GUMBO_NODE_ELEMENT)
        return &node->v.element.children;
    if (node->type == GUMBO_NODE_DOCUMENT)
        return &node->v.document.children;
    return nullptr;
}

// Walks the nodes below `root` in document order without recursion; `visit` says whether to go below a node.
template <class Visit> void forEachBelow(const GumboNode* root, Visit visit) {
    std::vector<const GumboNode*> pending;
    const auto pushChildren = [&pending](const GumboNode* node) {
        if (const GumboVector* children = childrenOf(node)) {
            for (unsigned i = children->length; i-- > 0;)
                pending.push_back(static_cast<const GumboNode*>(children->data[i]));
        }
    };
    pushChildren(root);
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (visit(node))
            pushChildren(node);
    }
}

QString fromUtf8(const char* text) { return QString::fromUtf8(text); }

// What a reader sees of an element: its text with blanks collapsed, nested lists and scripts left out; an image's
// alternative text where there is no other.
QString visibleText(const GumboNode* element) {
    QString text;
    QString alternative;
    forEachBelow(element, [&](const GumboNode* node) {
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
            text += fromUtf8(node->v.text.text);
            return false;
        }
        if (node->type != GUMBO_NODE_ELEMENT || isList(node) || isElement(node, GUMBO_TAG_SCRIPT) ||
            isElement(node, GUMBO_TAG_STYLE))
            return false;
        if (isElement(node, GUMBO_TAG_BR))
            text += u' ';
        if (isElement(node, GUMBO_TAG_IMG) && alternative.isEmpty() && attribute(node, "alt"))
            alternative = fromUtf8(attribute(node, "alt"));
        return true;
    });
    text = text.simplified();
    return text.isEmpty() ? alternative.simplified() : text;
}

// A link's address as a browser takes it from the attribute: tabs and line breaks inside dropped, blanks and
// controls at either end too.
QString address(const char* href) {
    QString link = fromUtf8(href);
    link.remove(u'\t').remove(u'\n').remove(u'\r');
    qsizetype begin = 0;
    qsizetype end = link.size();
    while (begin < end && link[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && link[end - 1].unicode() <= u' ')
        --end;
    return link.sliced(begin, end - begin);
}

int lineOf(const GumboNode* node) { return static_cast<int>(node->v.element.start_pos.line); }

ReadItem linkItem(const GumboNode* link, int depth) {
    ReadItem read;
    read.line = lineOf(link);
    read.item.depth = depth;
    read.item.name = visibleText(link);
    read.item.link = address(attribute(link, "href"));
    if (const char* target = attribute(link, "target"))
        read.item.target = fromUtf8(target).remove(u'\t').remove(u'\n').remove(u'\r');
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

struct OutputDeleter {
    void operator()(GumboOutput* output) const { gumbo_destroy_output(&kGumboDefaultOptions, output); }
};

// The lists of the first nav, when they hold a link.
std::vector<const GumboNode*> navigationLists(const GumboNode* root) {
    const GumboNode* nav = nullptr;
    forEachBelow(root, [&nav](const GumboNode* node) {
        if (!nav && isElement(node, GUMBO_TAG_NAV))
            nav = node;
        return !nav && node->type == GUMBO_NODE_ELEMENT;
    });
    std::vector<const GumboNode*> lists;
    bool anyLink = false;
    if (!nav)
        return lists;
    forEachBelow(nav, [&](const GumboNode* node) {
        if (isList(node)) {
            lists.push_back(node);
            forEachBelow(node, [&anyLink](const GumboNode* inner) {
                anyLink = anyLink || isLink(inner);
                return !anyLink && inner->type == GUMBO_NODE_ELEMENT;
            });
            return false;
        }
        return node->type == GUMBO_NODE_ELEMENT;
    });
    return anyLink ? lists : std::vector<const GumboNode*>();
}

// The list that holds the most links; of lists holding as many, the first, which is the outer one.
const GumboNode* listWithMostLinks(const GumboNode* root) {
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
        if (isList(nodes[i]) && links[i] > most) {
            best = nodes[i];
            most = links[i];
        }
    }
    return best;
}

} // namespace

std::vector<ReadItem> readListMenu(QByteArrayView utf8) {
    if (nestsTooDeep(utf8))
        throw Error(messages::pageNestsTooDeep(kMostOpenElements));
    GumboOptions options = kGumboDefaultOptions;
    // Each error the parser records copies its stack of open elements, which makes a deep page quadratic in memory.
    options.max_errors = 0;
    const std::unique_ptr<GumboOutput, OutputDeleter> output(
        gumbo_parse_with_options(&options, utf8.data(), static_cast<std::size_t>(utf8.size())));
    if (!output)
        throw Error(messages::outOfMemory());
    std::vector<const GumboNode*> lists = navigationLists(output->document);
    if (lists.empty()) {
        if (const GumboNode* list = listWithMostLinks(output->document))
            lists.push_back(list);
    }
    if (lists.empty())
        throw Error(messages::pageWithoutLinkList());
    return ListReader().read(lists);
}

} // namespace vintrel
