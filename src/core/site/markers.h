// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

#include <string_view>

namespace vintrel {

// Where a page wants the menu: between "<!-- vintrel-menu -->" and "<!-- /vintrel-menu -->", blanks inside the
// comments optional. One pair a page; anything else is a fault the author must mend before the page is touched.
enum class MarkerProblem { None, NoMarkers, EndWithoutStart, StartWithoutEnd, TwoStarts, EndBeforeStart };

struct MarkerScan {
    MarkerProblem problem = MarkerProblem::NoMarkers;
    // In code units of the page: where the start marker begins and ends, and where the end marker begins and ends.
    qsizetype startBegin = -1;
    qsizetype startEnd = -1;
    qsizetype endBegin = -1;
    qsizetype endEnd = -1;
    // The blanks and tabs before the start marker on its line, or none when other text stands there.
    qsizetype indentBegin = -1;
};

// A page in an encoding where ASCII is ASCII (UTF-8, Windows-1252 and every single-byte code page).
MarkerScan findMenuMarkers(QByteArrayView page);
// A page in UTF-16, its code units in the machine's order.
MarkerScan findMenuMarkers(std::u16string_view page);

// The second pair, "<!-- vintrel-submenu -->" and "<!-- /vintrel-submenu -->", around a section's own navigation:
// by the same rules, one pair a page.
MarkerScan findSubmenuMarkers(QByteArrayView page);
MarkerScan findSubmenuMarkers(std::u16string_view page);

// The page's line end: that of its first line, LF when it has none.
std::string_view lineEndOf(QByteArrayView page);
std::string_view lineEndOf(std::u16string_view page);

} // namespace vintrel
