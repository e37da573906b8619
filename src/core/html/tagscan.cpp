// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/html/tagscan.h"

namespace vintrel {

// Finds tags by searching the page's bytes directly, without copying them or keeping state between
// calls. Both functions return the offset just behind a ">", which is where the tag's content
// starts and may equal the page's size.
qsizetype afterStartTag(QByteArrayView page, QByteArrayView name) {
    for (qsizetype at = page.indexOf('<'); at >= 0; at = page.indexOf('<', at + 1)) {
        const qsizetype end = at + 1 + name.size();
        // A later "<" would leave even less room for the name.
        if (end > page.size())
            return -1;
        bool same = true;
        for (qsizetype i = 0; i < name.size() && same; ++i)
            same = asciiLower(page[at + 1 + i]) == name[i];
        if (!same || (end < page.size() && page[end] != '>' && page[end] != '/' && !isHtmlSpace(page[end])))
            continue;
        const qsizetype close = page.indexOf('>', end);
        return close < 0 ? -1 : close + 1;
    }
    return -1;
}

qsizetype tagEnd(QByteArrayView page, qsizetype open) {
    const qsizetype close = page.indexOf('>', open);
    if (close < 0)
        return -1;
    const QByteArrayView tag = page.sliced(open, close - open);
    // Without a quote before it, the first ">" must be the end, which spares most tags the slower
    // walk below.
    if (!tag.contains('"') && !tag.contains('\''))
        return close + 1;
    char quote = 0;
    for (qsizetype at = open; at < page.size(); ++at) {
        const char c = page[at];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            // Only a value's quote: one that follows "=" and blanks.
            qsizetype before = at - 1;
            while (before > open && isHtmlSpace(page[before]))
                --before;
            // In "<p don't>" the apostrophe follows "n", not "=", so it opens no value and the ">"
            // still ends the tag.
            quote = page[before] == '=' ? c : 0;
        } else if (c == '>') {
            return at + 1;
        }
    }
    return -1;
}

} // namespace vintrel
