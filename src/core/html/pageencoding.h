// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <optional>

namespace vintrel {

// The encoding a page of a site is in, as the page itself says: a byte-order mark, a <meta charset>, the
// http-equiv content type or an XML declaration. A page that says nothing is UTF-8 when its bytes are valid
// UTF-8, Windows-1252 otherwise. A label the program has no table for keeps ASCII at least: such a page gets
// every other character as a reference.
enum class PageCharset { Utf8, Utf16LE, Utf16BE, Windows1252, Latin1, Ascii };

PageCharset pageCharset(QByteArrayView page);
// The charset a label names ("ISO-8859-1", "utf8", …), as far as the program writes pages in it.
PageCharset charsetOfLabel(QByteArrayView label);
// The label the page gives in a <meta> element before `end` or in an XML declaration, empty when none does.
QByteArray declaredLabel(QByteArrayView page);
// What the page itself says of its encoding: a byte-order mark or a declaration; nothing when it says nothing.
std::optional<PageCharset> statedCharset(QByteArrayView page);
bool isValidUtf8(QByteArrayView bytes);

// `text` in the page's encoding; a character the encoding cannot hold becomes a numeric character reference
// ("&#8364;"). Only for text where the page's markup may stand.
QByteArray encodeForPage(QStringView text, PageCharset charset);
void appendForPage(QByteArray& out, QStringView text, PageCharset charset);
// An ASCII text in the page's encoding: the same bytes, or two per character in UTF-16.
QByteArray encodeAscii(std::string_view ascii, PageCharset charset);

bool isUtf16(PageCharset charset);

} // namespace vintrel
