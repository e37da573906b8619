// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site/markers.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vintrel {

namespace {

constexpr std::string_view kName = "vintrel-menu";

template <class Char> bool isBlank(Char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

template <class Char> bool startsWith(std::basic_string_view<Char> page, qsizetype at, std::string_view text) {
    if (at < 0 || at + static_cast<qsizetype>(text.size()) > static_cast<qsizetype>(page.size()))
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (page[static_cast<std::size_t>(at) + i] != static_cast<Char>(text[i]))
            return false;
    }
    return true;
}

// Where the next "vintrel-menu" begins at or after `from`, or -1.
qsizetype findName(std::string_view page, qsizetype from) {
    const std::size_t at = page.find(kName, static_cast<std::size_t>(from));
    return at == std::string_view::npos ? -1 : static_cast<qsizetype>(at);
}
qsizetype findName(std::u16string_view page, qsizetype from) {
    const std::u16string_view name = u"vintrel-menu";
    const std::size_t at = page.find(name, static_cast<std::size_t>(from));
    return at == std::u16string_view::npos ? -1 : static_cast<qsizetype>(at);
}

struct Marker {
    bool end;
    qsizetype begin;
    qsizetype finish;
};

template <class Char> MarkerScan scan(std::basic_string_view<Char> page) {
    std::vector<Marker> markers;
    const auto size = static_cast<qsizetype>(page.size());
    for (qsizetype at = findName(page, 0); at >= 0; at = findName(page, at + 1)) {
        qsizetype before = at;
        const auto skipBlanks = [&page, &before] {
            while (before > 0 && isBlank(page[static_cast<std::size_t>(before - 1)]))
                --before;
        };
        skipBlanks();
        const bool end = before > 0 && page[static_cast<std::size_t>(before - 1)] == '/';
        if (end) {
            --before;
            skipBlanks();
        }
        if (!startsWith(page, before - 4, "<!--"))
            continue;
        qsizetype after = at + static_cast<qsizetype>(kName.size());
        while (after < size && isBlank(page[static_cast<std::size_t>(after)]))
            ++after;
        if (!startsWith(page, after, "-->"))
            continue;
        markers.push_back({end, before - 4, after + 3});
    }

    MarkerScan result;
    const auto starts = std::count_if(markers.begin(), markers.end(), [](const Marker& m) { return !m.end; });
    const auto ends = static_cast<qsizetype>(markers.size()) - starts;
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
    if (result.problem != MarkerProblem::None)
        return result;

    result.startBegin = markers[0].begin;
    result.startEnd = markers[0].finish;
    result.endBegin = markers[1].begin;
    result.endEnd = markers[1].finish;
    qsizetype indent = result.startBegin;
    while (indent > 0 &&
           (page[static_cast<std::size_t>(indent - 1)] == ' ' || page[static_cast<std::size_t>(indent - 1)] == '\t'))
        --indent;
    const bool lineStart = indent == 0 || page[static_cast<std::size_t>(indent - 1)] == '\n' ||
                           page[static_cast<std::size_t>(indent - 1)] == '\r';
    result.indentBegin = lineStart ? indent : result.startBegin;
    return result;
}

template <class Char> std::string_view lineEnd(std::basic_string_view<Char> page) {
    const std::size_t lf = page.find(Char('\n'));
    const std::size_t cr = page.find(Char('\r'));
    if (cr != decltype(page)::npos && (lf == decltype(page)::npos || cr < lf))
        return cr + 1 == lf ? "\r\n" : "\r";
    return "\n";
}

} // namespace

MarkerScan findMenuMarkers(QByteArrayView page) {
    return scan(std::string_view(page.data(), static_cast<std::size_t>(page.size())));
}
MarkerScan findMenuMarkers(std::u16string_view page) { return scan(page); }

std::string_view lineEndOf(QByteArrayView page) {
    return lineEnd(std::string_view(page.data(), static_cast<std::size_t>(page.size())));
}
std::string_view lineEndOf(std::u16string_view page) { return lineEnd(page); }

} // namespace vintrel
