// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/html/bodyplace.h"

#include "core/html/htmltree.h"
#include "core/html/tagscan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace vintrel {

namespace {

// The name of the tag that starts at `at` (just after its "<" or "</"), in lower case, as far as the few names asked
// for can go; "" when no name of a tag follows.
std::string_view tagName(QByteArrayView page, qsizetype at, std::array<char, 10>& buffer) {
    std::size_t size = 0;
    while (at < page.size() && size < buffer.size()) {
        const char c = asciiLower(page[at]);
        if (!((c >= 'a' && c <= 'z') || (size > 0 && c >= '0' && c <= '9')))
            break;
        buffer[size++] = c;
        ++at;
    }
    // A name longer than any asked for, or one that does not end as a tag's name ends, names none of them.
    if (size == buffer.size() || at == page.size() || !(isHtmlSpace(page[at]) || page[at] == '>' || page[at] == '/'))
        return {};
    return {buffer.data(), size};
}

// The elements whose text a browser reads as text, not as markup, up to their end tag.
bool isTextElement(std::string_view name) {
    static constexpr std::array<std::string_view, 9> kTextElements = {
        "script", "style", "title", "textarea", "xmp", "iframe", "noframes", "noembed", "noscript"};
    return std::find(kTextElements.begin(), kTextElements.end(), name) != kTextElements.end();
}

// Whether the tag or comment at `open` can be one that ends the body, starts a frameset or holds text that is no
// markup, by its first two characters: between the markers a menu's many tags are passed over at that.
bool mayMatter(QByteArrayView page, qsizetype open) {
    if (open + 2 >= page.size())
        return true;
    const char second = asciiLower(page[open + 2]);
    switch (asciiLower(page[open + 1])) {
    case '/': // </body>, </html>
        return second == 'b' || second == 'h';
    case '!':
        return true;
    case 'f': // frameset
        return second == 'r';
    case 'p': // plaintext
        return second == 'l';
    case 's': // script, style
        return second == 'c' || second == 't';
    case 't': // title, textarea
        return second == 'i' || second == 'e';
    case 'x': // xmp
        return second == 'm';
    case 'i': // iframe
        return second == 'f';
    case 'n': // noframes, noembed, noscript
        return second == 'o';
    default:
        return false;
    }
}

// The plain answer where the page gives one: a <body> start tag before the first comment, and until the second
// comment ends nothing that ends the body, starts a frameset or keeps a comment from being one.
std::optional<bool> plainAnswer(QByteArrayView page, qsizetype first, qsizetype second, qsizetype end) {
    const auto reachesOver = [first, second](qsizetype open, qsizetype close) {
        return (open < first && close > first) || (open < second && close > second);
    };
    std::array<char, 10> buffer{};
    bool body = false;
    qsizetype at = 0;
    while (at < end) {
        const auto* found =
            static_cast<const char*>(std::memchr(page.data() + at, '<', static_cast<std::size_t>(end - at)));
        if (!found)
            break;
        const qsizetype open = found - page.data();
        if (open > first && !mayMatter(page, open)) {
            at = open + 1;
            continue;
        }
        if (open + 3 < page.size() && page[open + 1] == '!' && page[open + 2] == '-' && page[open + 3] == '-') {
            if ((open == first || open == second) && !body)
                return std::nullopt;
            const qsizetype close = page.indexOf("-->", open + 4);
            // A comment that reaches over a marker hides it.
            if (close < 0 || reachesOver(open, close))
                return std::nullopt;
            at = close + 3;
            continue;
        }
        const bool closing = open + 1 < page.size() && page[open + 1] == '/';
        const std::string_view name = tagName(page, open + (closing ? 2 : 1), buffer);
        at = open + 1;
        if (name.empty())
            continue;
        if (closing) {
            if (name == "body" || name == "html")
                return std::nullopt;
            continue;
        }
        if (name == "frameset" || name == "plaintext")
            return std::nullopt;
        body = body || name == "body";
        const qsizetype after = tagEnd(page, open);
        if (after < 0 || reachesOver(open, after))
            return std::nullopt;
        at = after;
        if (!isTextElement(name))
            continue;
        // Its text runs to its end tag, which must not reach over a marker.
        qsizetype close = page.indexOf("</", at);
        while (close >= 0 && tagName(page, close + 2, buffer) != name)
            close = page.indexOf("</", close + 2);
        if (close < 0 || reachesOver(open, close))
            return std::nullopt;
        at = close + 2;
    }
    return body;
}

} // namespace

bool commentsInBody(QByteArrayView page, qsizetype first, qsizetype second, qsizetype end) {
    if (const std::optional<bool> plain = plainAnswer(page, first, second, end); plain && *plain)
        return true;
    // What comes after the second comment cannot move what a browser placed before it.
    const ParsedHtml parsed = parseHtml(page.first(end));
    int inBody = 0;
    forEachBelow(parsed->document, [&](const GumboNode* node) {
        if (node->type == GUMBO_NODE_COMMENT) {
            const auto offset = static_cast<qsizetype>(node->v.text.start_pos.offset);
            if (offset == first || offset == second) {
                const GumboNode* up = node->parent;
                while (up && !isElement(up, GUMBO_TAG_BODY))
                    up = up->parent;
                inBody += up ? 1 : 0;
            }
        }
        return node->type == GUMBO_NODE_DOCUMENT || node->type == GUMBO_NODE_ELEMENT ||
               node->type == GUMBO_NODE_TEMPLATE;
    });
    return inBody == (first == second ? 1 : 2);
}

} // namespace vintrel
