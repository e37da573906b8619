// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace vintrel {

// Whether an HTML parser building the page as browsers do would work through deeply nested elements for a long
// time. The parser's work for a tag grows with the number of elements open around it, and so does the number of
// formatting elements it opens again in each new paragraph: a page a few hundred kilobytes long can nest so deep
// that parsing it takes minutes and gigabytes. This follows the page's tags with the rules that close elements
// without an end tag (a new list item, paragraph, cell) and adds up the open elements at each start tag.
bool nestsTooDeep(QByteArrayView html);

// The limit nestsTooDeep() holds a page to: no browser-built page of a menu comes near it.
inline constexpr int kMostOpenElements = 1000;

} // namespace vintrel
