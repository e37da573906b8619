// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/html/htmlnesting.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel {

namespace {

// The parser's work, counted as open elements summed over the start tags: about a second of parsing.
constexpr std::int64_t kMostWork = 100'000'000;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares exactly, so names must already be lower case; nestsTooDeep lowers each one before it
// reaches the tables.
template <std::size_t N> bool oneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// These have no content and no end tag, so they are never pushed and add nothing to the depth.
constexpr std::array<std::string_view, 17> kVoid = {"area",  "base",  "br",    "col",      "embed", "hr",
                                                    "img",   "input", "link",  "meta",     "param", "source",
                                                    "track", "wbr",   "frame", "basefont", "keygen"};
constexpr std::array<std::string_view, 9> kRawText = {"script",   "style",    "xmp",   "iframe",  "noembed",
                                                      "noframes", "textarea", "title", "noscript"};
constexpr std::array<std::string_view, 14> kFormatting = {"a",    "b", "big",   "code",   "em",     "font", "i",
                                                          "nobr", "s", "small", "strike", "strong", "tt",   "u"};
// What ends a paragraph left open.
constexpr std::array<std::string_view, 34> kClosesParagraph = {
    "address", "article", "aside",    "blockquote", "center", "details", "dialog", "dir",
    "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "form",   "h1",
    "h2",      "h3",      "h4",       "h5",         "h6",     "header",  "hr",     "main",
    "menu",    "nav",     "ol",       "p",          "pre",    "section", "table",  "ul"};
// Where looking for an element to close stops.
constexpr std::array<std::string_view, 9> kScopes = {"table",  "td",     "th",      "caption", "button",
                                                     "object", "applet", "marquee", "template"};

// Models the parser's stack of open elements without building a tree. Start and end tags must
// arrive in page order, since each one changes the stack that the next is judged by.
class Estimate {
public:
    // `tag` is the start tag's name and attributes, which tell two formatting elements apart.
    void start(std::string_view name, std::string_view tag) {
        // Start tags that imply an end tag close the earlier sibling first. In "<ul><li>a<li>b"
        // the second li pops the first and the depth stays 2, while a ul nested inside an li stops
        // the search and keeps the outer li open.
        if (name == "li") {
            closeWithin("li", {"ul", "ol", "menu", "dir"});
        } else if (name == "dt" || name == "dd") {
            closeWithin("dt", {"dl"});
            closeWithin("dd", {"dl"});
        } else if (name == "td" || name == "th") {
            closeWithin("td", {"tr", "table"});
            closeWithin("th", {"tr", "table"});
        } else if (name == "tr") {
            closeWithin("tr", {"table"});
        } else if (name == "option") {
            closeWithin("option", {"select"});
        } else if (name == "a" || name == "nobr") {
            closeWithin(name, {});
        }
        // Has to come before the return for void elements: hr is in both lists, so "<p><hr>"
        // closes the paragraph although hr itself is not pushed.
        if (oneOf(name, kClosesParagraph) || name == "li" || name == "dt" || name == "dd")
            closeWithin("p", {});
        if (name == "html" || name == "head" || name == "body" || oneOf(name, kVoid))
            return;
        m_open.push_back({std::string(name), std::string(tag)});
        m_deepest = std::max(m_deepest, depth());
        // Adding the depth at each start tag makes the sum grow with the square of the nesting:
        // 10,000 tags nested in one another give 10,000 * 10,001 / 2 = 50,005,000, about half of
        // kMostWork.
        m_work += depth();
    }
    void end(std::string_view name) {
        // Searches from the innermost element outwards. The name is compared before the scope
        // check, so </table> can close a table although table is itself a scope.
        for (std::size_t i = m_open.size(); i-- > 0;) {
            if (m_open[i].name == name) {
                popTo(i);
                return;
            }
            if (oneOf(std::string_view(m_open[i].name), kScopes))
                break;
        }
        // A formatting element closed after its paragraph went is no longer opened again.
        const auto reopened = std::find_if(m_reopened.begin(), m_reopened.end(),
                                           [name](const auto& element) { return element.first.name == name; });
        if (reopened == m_reopened.end())
            return;
        --m_reopenedCount;
        // Entries that fall to zero are erased, so m_reopenedCount stays the sum of the counts in
        // the map.
        if (--reopened->second == 0)
            m_reopened.erase(reopened);
    }
    // Both values only grow, so once this is true it stays true and the caller may stop scanning.
    bool tooDeep() const { return m_deepest > kMostOpenElements || m_work > kMostWork; }

private:
    struct Element {
        std::string name;
        std::string tag;
        // Orders by the tag text alone, so <font size=1> and <font size=2> are counted apart. The
        // text begins with the name, so equal tags also have equal names.
        bool operator<(const Element& other) const { return tag < other.tag; }
    };

    std::int64_t depth() const { return static_cast<std::int64_t>(m_open.size()) + m_reopenedCount; }

    // Closes the nearest open `name` unless one of `stops` (or a scope) stands above it.
    void closeWithin(std::string_view name, std::initializer_list<std::string_view> stops) {
        for (std::size_t i = m_open.size(); i-- > 0;) {
            const std::string_view open(m_open[i].name);
            if (open == name) {
                popTo(i);
                return;
            }
            if (oneOf(open, kScopes) || std::find(stops.begin(), stops.end(), open) != stops.end())
                return;
        }
    }
    // Formatting elements closed with their block are opened again in the next one, at most three alike, as the
    // parser keeps them; a cell forgets them.
    void popTo(std::size_t i) {
        // Read before the resize below, which drops element i together with everything above it.
        const bool cell = m_open[i].name == "td" || m_open[i].name == "th" || m_open[i].name == "caption";
        // Starts above i because the element being closed is not opened again. For "<p><b><i></p>"
        // the stack empties, b and i are counted as reopened, and the depth is 2.
        for (std::size_t k = i + 1; k < m_open.size(); ++k) {
            if (cell || !oneOf(std::string_view(m_open[k].name), kFormatting))
                continue;
            // A missing entry is created with 0 and raised at once, so no zero count is left
            // behind.
            int& alike = m_reopened[m_open[k]];
            if (alike < 3) {
                ++alike;
                ++m_reopenedCount;
            }
        }
        if (cell) {
            m_reopened.clear();
            m_reopenedCount = 0;
        }
        m_open.resize(i);
    }

    std::vector<Element> m_open;
    std::map<Element, int> m_reopened;
    // Sum of the counts in m_reopened, kept so that depth() need not walk the map at every start
    // tag.
    std::int64_t m_reopenedCount = 0;
    std::int64_t m_deepest = 0;
    std::int64_t m_work = 0;
};

// Past a tag's attributes, as the tokenizer reads them: a quote counts only where a value begins.
qsizetype skipAttributes(QByteArrayView html, qsizetype at) {
    const qsizetype size = html.size();
    while (at < size) {
        const char c = html[at];
        if (c == '>')
            return at + 1;
        // A quote with no "=" before it is passed over like other characters; only one that opens
        // a value can hide a ">", as in title="x>y".
        if (c != '=') {
            ++at;
            continue;
        }
        ++at;
        while (at < size && isBlank(html[at]))
            ++at;
        if (at < size && (html[at] == '"' || html[at] == '\'')) {
            const qsizetype close = html.indexOf(html[at], at + 1);
            // A quote that is never closed takes the rest of the input, so no further tag is
            // found.
            at = close < 0 ? size : close + 1;
        }
    }
    return size;
}

} // namespace

bool nestsTooDeep(QByteArrayView html) {
    Estimate estimate;
    const qsizetype size = html.size();
    std::string name;
    for (qsizetype at = html.indexOf('<'); at >= 0 && at < size && !estimate.tooDeep(); at = html.indexOf('<', at)) {
        // Tested before the other "<!" forms, which end at the first ">"; a comment may contain
        // ">" and whole tags.
        if (html.sliced(at).startsWith("<!--")) {
            const qsizetype close = html.indexOf("-->", at + 4);
            at = close < 0 ? size : close + 3;
            continue;
        }
        const bool endTag = at + 2 < size && html[at + 1] == '/' && isLetter(html[at + 2]);
        if (!endTag && !(at + 1 < size && isLetter(html[at + 1]))) {
            // A doctype, "<?" or "</" without a letter runs to the next ">", while a "<" before
            // anything else, as in "a < b", is text and only that character is skipped.
            if (at + 1 < size && (html[at + 1] == '!' || html[at + 1] == '?' || html[at + 1] == '/')) {
                const qsizetype close = html.indexOf('>', at + 1);
                at = close < 0 ? size : close + 1;
            } else {
                ++at;
            }
            continue;
        }
        at += endTag ? 2 : 1;
        name.clear();
        while (at < size && !isBlank(html[at]) && html[at] != '/' && html[at] != '>')
            name += lower(html[at++]);
        // Marks the end of the name, so that the tag's text can be cut out below from the name up
        // to and including its ">".
        const qsizetype attributes = at;
        at = skipAttributes(html, at);
        if (endTag) {
            estimate.end(name);
            continue;
        }
        // Everything after this tag is text, so no later tag can add depth.
        if (name == "plaintext")
            break;
        estimate.start(name, std::string_view(html.data() + attributes - name.size(),
                                              static_cast<std::size_t>(at - attributes + name.size())));
        if (oneOf(std::string_view(name), kRawText)) {
            // Its text runs to its own end tag, whatever it holds.
            const QByteArray end = "</" + QByteArray::fromStdString(name);
            qsizetype close = at;
            while ((close = html.indexOf('<', close)) >= 0) {
                // The length is cut to what remains, which keeps the slice within the page; a
                // shorter piece cannot equal the end tag.
                if (html.sliced(close, std::min(size - close, end.size())).compare(end, Qt::CaseInsensitive) == 0)
                    break;
                ++close;
            }
            // Stops at the end tag instead of past it, so the next round reads it and pops the
            // element that start() pushed.
            at = close < 0 ? size : close;
        }
    }
    return estimate.tooDeep();
}

} // namespace vintrel
