// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/links/browserform.h"

#include <algorithm>

namespace vintrel {

namespace {

char16_t unit(QChar c) { return c.unicode(); }
char16_t unit(char c) { return static_cast<unsigned char>(c); }

// Blanks and control characters, which a browser drops at either end of a link; Windows-1252 holds them as the
// same numbers.
bool isBlank(char16_t c) { return c <= u' '; }
// What a browser drops anywhere in a link.
bool isDroppedInside(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r'; }

template <class View> View trimmedForBrowser(View link) {
    while (!link.isEmpty() && isBlank(unit(link.front())))
        link = link.sliced(1);
    while (!link.isEmpty() && isBlank(unit(link.back())))
        link.chop(1);
    return link;
}

} // namespace

QString browserForm(QStringView link) {
    QString dropped;
    return browserForm(link, dropped).toString();
}

QStringView browserForm(QStringView link, QString& dropped) {
    link = trimmedForBrowser(link);
    const auto inside = [](QChar c) { return isDroppedInside(c.unicode()); };
    if (std::none_of(link.begin(), link.end(), inside))
        return link;
    dropped = link.toString();
    dropped.removeIf(inside);
    return dropped;
}

QByteArrayView browserForm(QByteArrayView link, QByteArray& dropped) {
    link = trimmedForBrowser(link);
    const auto inside = [](char c) { return isDroppedInside(unit(c)); };
    if (std::none_of(link.begin(), link.end(), inside))
        return link;
    dropped = link.toByteArray();
    dropped.removeIf(inside);
    return dropped;
}

} // namespace vintrel
