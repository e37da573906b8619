// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

#include <gumbo.h>
#include <memory>
#include <vector>

namespace vintrel {

// A page built as browsers build it, by the HTML5 parser: missing end tags, upper-case tags and unquoted
// attributes read as browsers read them.
struct GumboOutputDeleter {
    void operator()(GumboOutput* output) const;
};
using ParsedHtml = std::unique_ptr<GumboOutput, GumboOutputDeleter>;

// `utf8` is the page in UTF-8. Raises an Error when the page nests too deep to be parsed in reasonable time
// (nestsTooDeep()), or when memory runs out.
ParsedHtml parseHtml(QByteArrayView utf8);

bool isElement(const GumboNode* node, GumboTag tag);
// ul, ol, menu and dir.
bool isList(const GumboNode* node);
// The attribute's value, nullptr when the element has none.
const char* attribute(const GumboNode* node, const char* name);
// An a element with an href.
bool isLink(const GumboNode* node);
// nullptr for a node without children.
const GumboVector* childrenOf(const GumboNode* node);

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

// What a reader sees of an element: its text with blanks collapsed, nested lists and scripts left out; an image's
// alternative text where there is no other.
QString visibleText(const GumboNode* element);
// A link's address as a browser takes it from the attribute: tabs and line breaks inside dropped, blanks and
// controls at either end too.
QString linkAddress(const char* href);

} // namespace vintrel
