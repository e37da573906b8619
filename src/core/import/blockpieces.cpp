// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/blockpieces.h"

#include "core/html/htmltree.h"

using namespace Qt::StringLiterals;

namespace vintrel {

// An element the parser added itself has no tag in the source, so its recorded start position
// stands in. The document node starts at 0.
qsizetype SourcePlaces::startOf(const GumboNode* node) const {
    if (node->type == GUMBO_NODE_ELEMENT)
        return node->v.element.original_tag.length ? offsetOf(node->v.element.original_tag.data)
                                                   : static_cast<qsizetype>(node->v.element.start_pos.offset);
    if (node->type == GUMBO_NODE_DOCUMENT)
        return 0;
    return node->v.text.original_text.length ? offsetOf(node->v.text.original_text.data)
                                             : static_cast<qsizetype>(node->v.text.start_pos.offset);
}

// For an element without a written tag this equals `startOf`, which makes its start tag an empty
// stretch.
qsizetype SourcePlaces::startTagEnd(const GumboNode* node) const {
    const GumboStringPiece& tag = node->v.element.original_tag;
    return tag.length ? offsetOf(tag.data) + static_cast<qsizetype>(tag.length) : startOf(node);
}

// Without a written end tag this is the same as `endOf`, so the end tag comes out empty.
qsizetype SourcePlaces::endTagStart(const GumboNode* node) const {
    const GumboStringPiece& tag = node->v.element.original_end_tag;
    return tag.length ? offsetOf(tag.data) : endOf(node);
}

qsizetype SourcePlaces::endOf(const GumboNode* node) const {
    // Down the chain of last children to the first end that the source wrote.
    while (true) {
        if (node->type != GUMBO_NODE_ELEMENT) {
            if (node->type == GUMBO_NODE_DOCUMENT)
                return m_base.size();
            return startOf(node) + static_cast<qsizetype>(node->v.text.original_text.length);
        }
        const GumboStringPiece& tag = node->v.element.original_end_tag;
        if (tag.length)
            return offsetOf(tag.data) + static_cast<qsizetype>(tag.length);
        const GumboVector& children = node->v.element.children;
        if (children.length == 0)
            return startTagEnd(node);
        // An unclosed element ends where its last child does: for `<li><b>x</b>` without an end
        // tag of its own, that is right after `</b>`.
        node = static_cast<const GumboNode*>(children.data[children.length - 1]);
    }
}

// Gumbo gives blank-only text a node type of its own, so the text test passes over it. For `<a>
// <b>Home</b> page</a>` at offset 0 the result is 7 and 20.
std::pair<qsizetype, qsizetype> SourcePlaces::textSpan(const GumboNode* node) const {
    qsizetype first = -1;
    qsizetype last = -1;
    forEachBelow(node, [&](const GumboNode* inner) {
        if (inner->type == GUMBO_NODE_TEXT) {
            if (first < 0)
                first = startOf(inner);
            last = startOf(inner) + static_cast<qsizetype>(inner->v.text.original_text.length);
            return false;
        }
        return inner->type == GUMBO_NODE_ELEMENT && !isList(inner);
    });
    return {first, last};
}

// A range that is reversed, starts at -1 or runs past the page gives an empty string, so callers
// may pass positions that were not found.
QString SourcePlaces::source(qsizetype from, qsizetype to) const {
    if (from < 0 || to < from || to > m_base.size())
        return {};
    QString text = QString::fromUtf8(m_base.sliced(from, to - from));
    // The pair is replaced first; otherwise its carriage return would become a second line break.
    text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return text;
}

} // namespace vintrel
