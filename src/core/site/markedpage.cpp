// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site/markedpage.h"

#include "core/html/bodyplace.h"
#include "core/html/pageencoding.h"
#include "core/messages.h"

#include <string>

namespace vintrel {

namespace {

// The bytes' code units in the machine's order, the byte-order mark as the first.
std::u16string utf16Units(QByteArrayView bytes, bool little) {
    // The division drops an odd last byte, so five bytes give two units and the read of `b[2 * i +
    // 1]` stays inside the input.
    std::u16string units(static_cast<std::size_t>(bytes.size() / 2), u'\0');
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const unsigned first = b[2 * i];
        const unsigned second = b[2 * i + 1];
        // The bytes 3C 00 read as little-endian and 00 3C read as big-endian both give the unit
        // 0x003C, "<".
        units[i] = static_cast<char16_t>(little ? first | (second << 8) : (first << 8) | second);
    }
    return units;
}

} // namespace

// None and NoMarkers give a null string, so a page without markers has no error text here.
QString markerProblemText(MarkerProblem problem) {
    switch (problem) {
    case MarkerProblem::EndWithoutStart:
        return messages::endMarkerWithoutStart();
    case MarkerProblem::StartWithoutEnd:
        return messages::startMarkerWithoutEnd();
    case MarkerProblem::TwoStarts:
        return messages::twoStartMarkers();
    case MarkerProblem::EndBeforeStart:
        return messages::endMarkerBeforeStart();
    case MarkerProblem::None:
    case MarkerProblem::NoMarkers:
        break;
    }
    return {};
}

MarkedPage markedPage(QByteArrayView bytes, bool submenu) {
    MarkedPage page;
    // A page that names no encoding is read by each browser's own default, which is rarely UTF-8: the menu's
    // characters past ASCII go in as references, which every encoding reads alike.
    page.layout.charset = statedCharset(bytes).value_or(PageCharset::Ascii);
    // The view is to a string literal that lineEndOf() returns, so it outlives the `units` of the
    // branch below.
    std::string_view lineEnd;
    QString indent;
    if (isUtf16(page.layout.charset)) {
        page.unit = 2;
        const std::u16string units = utf16Units(bytes, page.layout.charset == PageCharset::Utf16LE);
        page.scan = findMenuMarkers(units);
        if (submenu)
            page.submenu = findSubmenuMarkers(units);
        lineEnd = lineEndOf(units);
        // A failed scan leaves its positions unset, so the indent is cut out only for a sound
        // pair. The QString copies the characters, as `units` ends with this branch.
        if (page.scan.problem == MarkerProblem::None)
            indent = QString(reinterpret_cast<const QChar*>(units.data() + page.scan.indentBegin),
                             page.scan.startBegin - page.scan.indentBegin);
    } else {
        page.scan = findMenuMarkers(bytes);
        if (submenu)
            page.submenu = findSubmenuMarkers(bytes);
        lineEnd = lineEndOf(bytes);
        if (page.scan.problem == MarkerProblem::None)
            indent =
                QString::fromLatin1(bytes.sliced(page.scan.indentBegin, page.scan.startBegin - page.scan.indentBegin));
    }
    page.layout.lineEnd = std::string(lineEnd);
    page.layout.indent = indent;
    return page;
}

// Reads the chosen pair's positions without looking at its `problem`: call it only for a pair that
// was found, and for the submenu only when markedPage() was asked to look for it.
bool markersInBody(QByteArrayView bytes, const MarkedPage& page, bool submenu) {
    const MarkerScan& pair = submenu ? page.submenu : page.scan;
    if (!isUtf16(page.layout.charset))
        return commentsInBody(bytes, pair.startBegin, pair.endBegin, pair.endEnd);
    // Only the markup's ASCII matters, which UTF-8 keeps; the markers are found there again.
    const std::u16string units = utf16Units(bytes.sliced(2), page.layout.charset == PageCharset::Utf16LE);
    // Positions in UTF-16 units don't fit the UTF-8 bytes: an "ü" before the marker is one unit
    // but two bytes. So the pair is searched for again in the converted text, which begins after
    // the byte-order mark.
    const QByteArray utf8 =
        QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size())).toUtf8();
    const MarkerScan scan = submenu ? findSubmenuMarkers(utf8) : findMenuMarkers(utf8);
    return commentsInBody(utf8, scan.startBegin, scan.endBegin, scan.endEnd);
}

// The pair's positions count code units from the page's start, so a UTF-16 page needs them
// doubled: startEnd 10 and endBegin 25 take 30 bytes from byte 20. In other encodings each byte
// becomes one character, so a UTF-8 "ü" comes out as two; the result is fit for reading tags, not
// for showing text.
QString copyBetween(QByteArrayView bytes, const MarkerScan& pair, PageCharset charset) {
    if (!isUtf16(charset))
        return QString::fromLatin1(bytes.sliced(pair.startEnd, pair.endBegin - pair.startEnd));
    const std::u16string units = utf16Units(bytes.sliced(pair.startEnd * 2, (pair.endBegin - pair.startEnd) * 2),
                                            charset == PageCharset::Utf16LE);
    return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
}

} // namespace vintrel
