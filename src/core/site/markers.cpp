// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site/markers.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vintrel {

namespace {

// Neither name begins with the other, so a search for one pair passes over the other's markers.
constexpr std::string_view kMenuName = "vintrel-menu";
constexpr std::string_view kSubmenuName = "vintrel-submenu";

template <class Char> bool isBlank(Char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// A position before the page or a text reaching past its end is a plain mismatch, so callers may
// ask at any position. The comparison is case-sensitive.
template <class Char> bool startsWith(std::basic_string_view<Char> page, qsizetype at, std::string_view text) {
    if (at < 0 || at + static_cast<qsizetype>(text.size()) > static_cast<qsizetype>(page.size()))
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (page[static_cast<std::size_t>(at) + i] != static_cast<Char>(text[i]))
            return false;
    }
    return true;
}

// Where the next "<!--" begins at or after `from`, or -1. Comments are rare in a page, while the menu between the
// markers names itself ("vintrel-menu") in every class and id.
qsizetype findComment(std::string_view page, qsizetype from) {
    // "!" is rare in a page where "<" starts every tag: it is looked for at the library's full speed, and each one
    // found is checked for the "<" before it and the "--" after.
    const char* const begin = page.data();
    const char* const end = begin + page.size();
    // The "!" of a comment opening at `from` stands one further on. Starting there also keeps
    // `found[-1]` inside the page and at or after `from`.
    for (const char* at = begin + from + 1; at < end;) {
        const void* bang = std::memchr(at, '!', static_cast<std::size_t>(end - at));
        if (!bang)
            return -1;
        const char* found = static_cast<const char*>(bang);
        // The length is checked before the two dashes are read, as a "!" may be among the page's
        // last characters. In "a<!--" the "!" is at 2 and the result is 1, the place of the "<".
        if (found[-1] == '<' && end - found >= 3 && found[1] == '-' && found[2] == '-')
            return found - 1 - begin;
        at = found + 1;
    }
    return -1;
}
qsizetype findComment(std::u16string_view page, qsizetype from) {
    const std::size_t at = page.find(u"<!--", static_cast<std::size_t>(from));
    return at == std::u16string_view::npos ? -1 : static_cast<qsizetype>(at);
}

// `begin` is the position of the "<" and `finish` the one just past the "-->", both in the page's
// code units.
struct Marker {
    bool end;
    qsizetype begin;
    qsizetype finish;
};

// Collects the markers of one name in page order, then judges them as a pair. Positions are filled
// in only when there is exactly one start followed by one end.
template <class Char> MarkerScan scan(std::basic_string_view<Char> page, std::string_view name) {
    std::vector<Marker> markers;
    const auto size = static_cast<qsizetype>(page.size());
    // The search goes on right after the "<!--", not after the comment's end, so a marker is also
    // found inside another comment that is still open.
    for (qsizetype open = findComment(page, 0); open >= 0; open = findComment(page, open + 4)) {
        qsizetype at = open + 4;
        while (at < size && isBlank(page[static_cast<std::size_t>(at)]))
            ++at;
        // Blanks may stand on both sides of the slash: "<!-- / vintrel-menu -->" is an end marker.
        const bool end = at < size && page[static_cast<std::size_t>(at)] == '/';
        if (end) {
            ++at;
            while (at < size && isBlank(page[static_cast<std::size_t>(at)]))
                ++at;
        }
        if (!startsWith(page, at, name))
            continue;
        qsizetype after = at + static_cast<qsizetype>(name.size());
        while (after < size && isBlank(page[static_cast<std::size_t>(after)]))
            ++after;
        // Nothing but blanks may follow the name, so "<!--vintrel-menu2-->" or a comment that
        // merely mentions the name is no marker.
        if (!startsWith(page, after, "-->"))
            continue;
        // For "<!--vintrel-menu-->" at 0 the name starts at 4, `after` is 16 and the marker
        // finishes at 19.
        markers.push_back({end, open, after + 3});
    }

    MarkerScan result;
    const auto starts = std::count_if(markers.begin(), markers.end(), [](const Marker& m) { return !m.end; });
    const auto ends = static_cast<qsizetype>(markers.size()) - starts;
    // The order of the tests picks the problem reported when several apply: end, start, end counts
    // as EndBeforeStart, while start, end, end reaches the last test and is EndWithoutStart. What
    // passes them all is two markers, the start first.
    if (markers.empty())
        result.problem = MarkerProblem::NoMarkers;
    else if (starts > 1)
        result.problem = MarkerProblem::TwoStarts;
    else if (starts == 0)
        result.problem = MarkerProblem::EndWithoutStart;
    else if (ends == 0)
        result.problem = MarkerProblem::StartWithoutEnd;
    else if (markers.front().end)
        result.problem = MarkerProblem::EndBeforeStart;
    else if (ends > 1)
        result.problem = MarkerProblem::EndWithoutStart;
    else
        result.problem = MarkerProblem::None;
    // The positions keep their defaults here, so a caller has to look at `problem` before using
    // them.
    if (result.problem != MarkerProblem::None)
        return result;

    result.startBegin = markers[0].begin;
    result.startEnd = markers[0].finish;
    result.endBegin = markers[1].begin;
    result.endEnd = markers[1].finish;
    // Walks back over the spaces and tabs before the start marker. With a line feed at 0, two
    // spaces and the marker at 3, it stops at 1.
    qsizetype indent = result.startBegin;
    while (indent > 0 &&
           (page[static_cast<std::size_t>(indent - 1)] == ' ' || page[static_cast<std::size_t>(indent - 1)] == '\t'))
        --indent;
    const bool lineStart = indent == 0 || page[static_cast<std::size_t>(indent - 1)] == '\n' ||
                           page[static_cast<std::size_t>(indent - 1)] == '\r';
    // Blanks count as an indent only when they begin the line. After "<p> " the indent is empty,
    // with indentBegin equal to startBegin.
    result.indentBegin = lineStart ? indent : result.startBegin;
    return result;
}

template <class Char> std::string_view lineEnd(std::basic_string_view<Char> page) {
    // The first LF, and a CR just before it; only a page without any LF is searched for a CR alone.
    const std::size_t lf = page.find(Char('\n'));
    // For "a\r\nb" the LF is at 2 and the CR at 1, which gives "\r\n". In "a\rb\nc" the first CR
    // stands alone before the LF, so the page counts as CR.
    if (lf != decltype(page)::npos) {
        const std::size_t cr = page.substr(0, lf).find(Char('\r'));
        if (cr == decltype(page)::npos)
            return "\n";
        return cr + 1 == lf ? "\r\n" : "\r";
    }
    // A page without any line end gets "\n".
    return page.find(Char('\r')) != decltype(page)::npos ? "\r" : "\n";
}

} // namespace

// The bytes are scanned in place, without a copy, and the positions found are byte offsets; the
// UTF-16 overload counts units instead.
MarkerScan findMenuMarkers(QByteArrayView page) {
    return scan(std::string_view(page.data(), static_cast<std::size_t>(page.size())), kMenuName);
}
MarkerScan findMenuMarkers(std::u16string_view page) { return scan(page, kMenuName); }

MarkerScan findSubmenuMarkers(QByteArrayView page) {
    return scan(std::string_view(page.data(), static_cast<std::size_t>(page.size())), kSubmenuName);
}
MarkerScan findSubmenuMarkers(std::u16string_view page) { return scan(page, kSubmenuName); }

std::string_view lineEndOf(QByteArrayView page) {
    return lineEnd(std::string_view(page.data(), static_cast<std::size_t>(page.size())));
}
std::string_view lineEndOf(std::u16string_view page) { return lineEnd(page); }

} // namespace vintrel
