// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/html/htmltree.h"

#include "core/error.h"
#include "core/html/htmlnesting.h"
#include "core/messages.h"

namespace vintrel {

// Builds a page into a Gumbo tree and answers questions about the nodes in it. parseHtml() turns
// away a page nested too deep before the parser sees it, then returns an owner that frees the
// whole tree at once, so nodes and attribute values taken from the tree are good only while that
// owner lives. Text is gathered with forEachBelow(), whose visitor decides at each node whether
// the walk goes below it.
void GumboOutputDeleter::operator()(GumboOutput* output) const { gumbo_destroy_output(&kGumboDefaultOptions, output); }

ParsedHtml parseHtml(QByteArrayView utf8) {
    if (nestsTooDeep(utf8))
        throw Error(messages::pageNestsTooDeep(kMostOpenElements));
    GumboOptions options = kGumboDefaultOptions;
    // Each error the parser records copies its stack of open elements, which makes a deep page quadratic in memory.
    options.max_errors = 0;
    // The tree keeps pointers into `utf8` for the original text of its tags, so the caller's bytes
    // must outlive any use of those.
    ParsedHtml output(gumbo_parse_with_options(&options, utf8.data(), static_cast<std::size_t>(utf8.size())));
    if (!output)
        throw Error(messages::outOfMemory());
    return output;
}

// The node type is tested first because `v` is a union, whose element member is meaningful only
// for an element. An `a` inside an svg has another namespace and does not match.
bool isElement(const GumboNode* node, GumboTag tag) {
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
           node->v.element.tag == tag;
}

bool isList(const GumboNode* node) {
    return isElement(node, GUMBO_TAG_UL) || isElement(node, GUMBO_TAG_OL) || isElement(node, GUMBO_TAG_MENU) ||
           isElement(node, GUMBO_TAG_DIR);
}

// Reads the union's element member unchecked: the caller must know that `node` is an element.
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

QString visibleText(const GumboNode* element) {
    QString text;
    QString alternative;
    forEachBelow(element, [&](const GumboNode* node) {
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
            text += QString::fromUtf8(node->v.text.text);
            return false;
        }
        if (node->type != GUMBO_NODE_ELEMENT || isList(node) || isElement(node, GUMBO_TAG_SCRIPT) ||
            isElement(node, GUMBO_TAG_STYLE))
            return false;
        // Without this blank "Fish<br>Chips" would read "FishChips"; simplified() folds any
        // surplus.
        if (isElement(node, GUMBO_TAG_BR))
            text += u' ';
        // The first alternative text that is not empty wins.
        if (isElement(node, GUMBO_TAG_IMG) && alternative.isEmpty() && attribute(node, "alt"))
            alternative = QString::fromUtf8(attribute(node, "alt"));
        return true;
    });
    text = text.simplified();
    return text.isEmpty() ? alternative.simplified() : text;
}

QString linkAddress(const char* href) {
    QString link = QString::fromUtf8(href);
    link.remove(u'\t').remove(u'\n').remove(u'\r');
    qsizetype begin = 0;
    qsizetype end = link.size();
    while (begin < end && link[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && link[end - 1].unicode() <= u' ')
        --end;
    return link.sliced(begin, end - begin);
}

} // namespace vintrel
