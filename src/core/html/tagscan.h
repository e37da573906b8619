// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace vintrel {

// Scanning a page's tags without building it, where a few tags are all that matter. The page is in an encoding
// where ASCII is ASCII.

inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// The blanks HTML knows: space, tab, line feed, carriage return and form feed.
inline bool isHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Where the first start tag `<name ...>` (`name` in lower case, the page's in any case) ends, after its ">"; -1 when
// there is none. "<header" is no "<head".
qsizetype afterStartTag(QByteArrayView page, QByteArrayView name);

// Where the tag that starts at `open` ends: after its ">", values in quotes passed over whole; -1 when it does not
// end.
qsizetype tagEnd(QByteArrayView page, qsizetype open);

} // namespace vintrel
