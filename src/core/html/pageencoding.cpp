// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/html/pageencoding.h"

#include "core/cp1252.h"
#include "core/utf8.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstring>

namespace vintrel {

namespace {

// Finds out which encoding a page is in and writes text in that encoding. For reading, a
// byte-order mark comes before a declared label, a meta element before an XML declaration, and
// only a page that states nothing is judged by whether its bytes are valid UTF-8. The label is
// found by a small scan over the tags, without building the page. For writing, appendForPage()
// copies the ASCII start of the text directly and sends the rest through the branch for the
// charset, where a character without a byte of its own becomes a numeric reference.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the page's side is lowered, so `text` must be given in lower case.
bool startsWithNoCase(QByteArrayView bytes, qsizetype at, std::string_view text) {
    if (at + static_cast<qsizetype>(text.size()) > bytes.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower(bytes[at + static_cast<qsizetype>(i)]) != text[i])
            return false;
    }
    return true;
}

// The charset named in a content type ("text/html; charset=ISO-8859-1"), as a meta element's content gives it.
QByteArray charsetInContent(QByteArrayView original) {
    const QByteArray content = original.toByteArray().toLower();
    qsizetype at = 0;
    // A "charset" without "=" after it is passed over and the search goes on behind it, so
    // "charset; charset=utf-8" still gives "utf-8".
    while (true) {
        at = content.indexOf("charset", at);
        if (at < 0)
            return {};
        at += 7;
        while (at < content.size() && isBlank(content[at]))
            ++at;
        if (at < content.size() && content[at] == '=')
            break;
    }
    ++at;
    while (at < content.size() && isBlank(content[at]))
        ++at;
    // Nothing follows the "=": the next line would read past the end.
    if (at == content.size())
        return {};
    const char quote = content[at];
    if (quote == '"' || quote == '\'') {
        // A quote that is never closed gives no label at all, rather than the rest of the content.
        const qsizetype close = content.indexOf(quote, at + 1);
        return close < 0 ? QByteArray() : content.sliced(at + 1, close - at - 1);
    }
    // Without quotes the label runs to a blank or ";": "text/html; charset=iso-8859-1; x" gives
    // "iso-8859-1".
    qsizetype end = at;
    while (end < content.size() && !isBlank(content[end]) && content[end] != ';')
        ++end;
    return content.sliced(at, end - at);
}

// Reads one attribute of a tag at `at`, as a browser's prescan does; false at the tag's end.
bool readAttribute(QByteArrayView page, qsizetype& at, QByteArray& name, QByteArray& value) {
    const qsizetype size = page.size();
    while (at < size && (isBlank(page[at]) || page[at] == '/'))
        ++at;
    if (at >= size || page[at] == '>')
        return false;
    name.clear();
    value.clear();
    // A "=" in first place counts as part of the name. This way each call takes at least one byte,
    // and a stray "=" cannot keep the caller's loop on the same spot.
    while (at < size && !isBlank(page[at]) && page[at] != '/' && page[at] != '>' && (page[at] != '=' || name.isEmpty()))
        name.append(lower(page[at++]));
    while (at < size && isBlank(page[at]))
        ++at;
    // An attribute without a value, such as "async": `at` already stands where the next one
    // begins, and `value` stays empty.
    if (at >= size || page[at] != '=')
        return true;
    ++at;
    while (at < size && isBlank(page[at]))
        ++at;
    if (at < size && (page[at] == '"' || page[at] == '\'')) {
        const char quote = page[at++];
        const qsizetype close = page.indexOf(quote, at);
        // A value whose quote never closes takes the rest of the page, and the next call then
        // returns false.
        const qsizetype end = close < 0 ? size : close;
        value = page.sliced(at, end - at).toByteArray();
        at = close < 0 ? size : close + 1;
        return true;
    }
    const qsizetype begin = at;
    // A "/" does not end an unquoted value: "href=a/b" keeps all of "a/b".
    while (at < size && !isBlank(page[at]) && page[at] != '>')
        ++at;
    value = page.sliced(begin, at - begin).toByteArray();
    return true;
}

// Goes from one "<" to the next and returns the first usable label of a meta element, empty when
// the body starts or the page ends first. The order of the tests matters: comments come first so
// that a meta element commented out is not read, and each branch must move `at` forward or the
// loop would not end.
QByteArray metaLabel(QByteArrayView page) {
    const qsizetype size = page.size();
    QByteArray name;
    QByteArray value;
    for (qsizetype at = page.indexOf('<'); at >= 0 && at < size; at = page.indexOf('<', at)) {
        if (startsWithNoCase(page, at, "<!--")) {
            // The search starts at the comment's own dashes, so that "<!-->" is already a whole
            // comment.
            const qsizetype close = page.indexOf("-->", at + 2);
            if (close < 0)
                return {};
            at = close + 3;
            continue;
        }
        // The byte after the name must end it, otherwise "<metadata" would pass for a meta
        // element.
        if (startsWithNoCase(page, at, "<meta") && at + 5 < size && (isBlank(page[at + 5]) || page[at + 5] == '/')) {
            at += 5;
            QByteArray charset;
            QByteArray content;
            bool httpEquivContentType = false;
            while (readAttribute(page, at, name, value)) {
                // The first charset and the first content that are not empty count. The attributes
                // are gathered before any is judged, because http-equiv may stand before or after
                // content.
                if (name == "charset" && charset.isEmpty())
                    charset = value;
                else if (name == "content" && content.isEmpty())
                    content = value;
                else if (name == "http-equiv")
                    httpEquivContentType = value.trimmed().toLower() == "content-type";
            }
            if (!charset.trimmed().isEmpty())
                return charset.trimmed();
            // A content attribute counts only beside http-equiv="content-type"; a description that
            // happens to mention "charset=" is ignored.
            if (httpEquivContentType) {
                const QByteArray label = charsetInContent(content).trimmed();
                if (!label.isEmpty())
                    return label;
            }
            continue;
        }
        // Setting bit 0x20 turns "A" to "Z" into "a" to "z", and no byte other than a letter lands
        // in that range.
        const bool letter = at + 1 < size && ((page[at + 1] | 0x20) >= 'a' && (page[at + 1] | 0x20) <= 'z');
        const bool endTag =
            at + 2 < size && page[at + 1] == '/' && ((page[at + 2] | 0x20) >= 'a' && (page[at + 2] | 0x20) <= 'z');
        // The head is over: a page's own text comes next.
        if (startsWithNoCase(page, at, "<body") &&
            (at + 5 == size || isBlank(page[at + 5]) || page[at + 5] == '>' || page[at + 5] == '/'))
            return {};
        if (letter || endTag) {
            // The tag's name, then its attributes, whose values may hold a ">".
            at += endTag ? 2 : 1;
            while (at < size && !isBlank(page[at]) && page[at] != '>')
                ++at;
            // Read only to get past the attributes: a "<meta charset=x>" inside a quoted value
            // must not be found as a tag.
            while (readAttribute(page, at, name, value)) {
            }
            ++at;
            continue;
        }
        // A doctype, a processing instruction or a malformed end tag goes up to the next ">", with
        // no regard to quotes.
        if (startsWithNoCase(page, at, "<!") || startsWithNoCase(page, at, "</") || startsWithNoCase(page, at, "<?")) {
            const qsizetype close = page.indexOf('>', at);
            if (close < 0)
                return {};
            at = close + 1;
            continue;
        }
        // A "<" that opens nothing, as in "a < b".
        ++at;
    }
    return {};
}

// The declaration counts only as the very first bytes of the page; even a blank before it yields
// no label.
QByteArray xmlDeclarationLabel(QByteArrayView page) {
    if (!page.startsWith("<?xml"))
        return {};
    const qsizetype end = page.indexOf("?>");
    if (end < 0)
        return {};
    // Cutting the view before "?>" keeps the searches below from finding an "encoding" or a
    // closing quote in the page behind it.
    const QByteArrayView declaration = page.first(end);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    at += 8;
    while (at < declaration.size() && isBlank(declaration[at]))
        ++at;
    if (at >= declaration.size() || declaration[at] != '=')
        return {};
    ++at;
    while (at < declaration.size() && isBlank(declaration[at]))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    return close < 0 ? QByteArray() : declaration.sliced(at + 1, close - at - 1).toByteArray().trimmed();
}

void appendReference(QByteArray& out, char32_t codePoint) {
    out.append("&#");
    out.append(QByteArray::number(static_cast<quint32>(codePoint)));
    out.append(';');
}

// Calls `put(codePoint)` for each character; a surrogate without its other half is U+FFFD.
template <class Put> void forEachCodePoint(QStringView text, Put&& put) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A pair is joined and its second half skipped: D83D DE00 is passed on once, as U+1F600.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            put(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            put(c.isSurrogate() ? char32_t(0xFFFD) : char32_t(c.unicode()));
        }
    }
}

} // namespace

bool isUtf16(PageCharset charset) { return charset == PageCharset::Utf16LE || charset == PageCharset::Utf16BE; }

// Accepts only the shortest form of each code point up to U+10FFFF, surrogates excluded. An empty
// page is valid.
bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // Eight ASCII bytes at a time: most of a page is markup.
        if (end - p >= 8) {
            std::uint64_t word;
            // Copied rather than read through a cast pointer, since `p` may stand at any
            // alignment. The mask tests the top bit of all eight bytes at once.
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080u) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more;
        char32_t min;
        char32_t cp;
        // C0 and C1 could only start overlong forms, and bytes above F4 only code points past
        // U+10FFFF, so neither is a lead byte here.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            min = 0x80;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            min = 0x800;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            min = 0x10000;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence needs `more` + 1 bytes. A page ending in a lone C3 has one left where two
        // are needed and fails before p[1] is read.
        if (end - p <= more)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        // `min` catches overlong forms: E0 80 AF decodes to 0x2F, below 0x800, and is refused.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

PageCharset charsetOfLabel(QByteArrayView label) {
    const QByteArray name = label.toByteArray().trimmed().toLower();
    static constexpr std::array<std::string_view, 6> kUtf8 = {"utf-8",         "utf8",          "unicode-1-1-utf-8",
                                                              "unicode11utf8", "unicode20utf8", "x-unicode20utf8"};
    // A page that says UTF-16 without a byte-order mark is read as UTF-8 by browsers.
    static constexpr std::array<std::string_view, 9> kUtf16 = {"utf-16",          "utf-16le",    "utf-16be",
                                                               "unicode",         "ucs-2",       "csunicode",
                                                               "iso-10646-ucs-2", "unicodefeff", "unicodefffe"};
    static constexpr std::array<std::string_view, 3> kWindows1252 = {"windows-1252", "cp1252", "x-cp1252"};
    static constexpr std::array<std::string_view, 11> kLatin1 = {
        "iso-8859-1", "iso8859-1",   "iso_8859-1", "iso88591", "iso_8859-1:1987", "latin1",
        "l1",         "csisolatin1", "ibm819",     "cp819",    "iso-ir-100"};
    const std::string_view view(name.constData(), static_cast<std::size_t>(name.size()));
    const auto in = [view](const auto& table) { return std::find(table.begin(), table.end(), view) != table.end(); };
    if (in(kUtf8) || in(kUtf16))
        return PageCharset::Utf8;
    if (in(kWindows1252))
        return PageCharset::Windows1252;
    if (in(kLatin1))
        return PageCharset::Latin1;
    // Also the answer for an empty label, so callers that must tell "no label" from "unknown
    // label" have to test for emptiness first.
    return PageCharset::Ascii;
}

QByteArray declaredLabel(QByteArrayView page) {
    QByteArray label = metaLabel(page);
    if (label.isEmpty())
        label = xmlDeclarationLabel(page);
    return label;
}

std::optional<PageCharset> statedCharset(QByteArrayView page) {
    if (page.startsWith("\xEF\xBB\xBF"))
        return PageCharset::Utf8;
    if (page.startsWith("\xFF\xFE"))
        return PageCharset::Utf16LE;
    if (page.startsWith("\xFE\xFF"))
        return PageCharset::Utf16BE;
    // An unknown label still counts as a statement and gives Ascii; only its absence gives
    // nullopt, which lets pageCharset() look at the bytes.
    const QByteArray label = declaredLabel(page);
    if (!label.isEmpty())
        return charsetOfLabel(label);
    return std::nullopt;
}

PageCharset pageCharset(QByteArrayView page) {
    if (const std::optional<PageCharset> stated = statedCharset(page))
        return *stated;
    return isValidUtf8(page) ? PageCharset::Utf8 : PageCharset::Windows1252;
}

QByteArray encodeForPage(QStringView text, PageCharset charset) {
    QByteArray out;
    appendForPage(out, text, charset);
    return out;
}

// Appends to `out` and leaves what it holds alone, so a page can be put together piece by piece.
void appendForPage(QByteArray& out, QStringView text, PageCharset charset) {
    // Most of a menu is markup: ASCII goes as it is into every encoding but UTF-16.
    if (!isUtf16(charset)) {
        const auto ascii = std::find_if(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
        // The length of the ASCII start. For "Café" three characters are copied here and only "é"
        // reaches the switch.
        const qsizetype plain = ascii - text.begin();
        const qsizetype used = out.size();
        out.resize(used + plain);
        for (qsizetype i = 0; i < plain; ++i)
            out[used + i] = static_cast<char>(text[i].unicode());
        text = text.sliced(plain);
        if (text.isEmpty())
            return;
    }
    switch (charset) {
    case PageCharset::Utf8:
        if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); })) {
            out.append(text.toUtf8());
            return;
        }
        // With surrogates present the text goes by code point: a pair becomes one sequence of four
        // bytes, a lone half the bytes of U+FFFD.
        forEachCodePoint(text, [&out](char32_t c) {
            char bytes[4];
            out.append(bytes, putUtf8(c, bytes) - bytes);
        });
        break;
    case PageCharset::Utf16LE:
    case PageCharset::Utf16BE: {
        const bool little = charset == PageCharset::Utf16LE;
        // Units are written as they stand, surrogates included, with no byte-order mark: "€",
        // U+20AC, becomes AC 20 in little-endian and 20 AC in big-endian order.
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            out.append(little ? low : high);
            out.append(little ? high : low);
        }
        break;
    }
    case PageCharset::Windows1252:
        forEachCodePoint(text, [&out](char32_t c) {
            // The range is tested before the cast, which would cut U+100E9 down to U+00E9 and
            // write "é" for it.
            if (c < 0x10000 && fitsWindows1252(QChar(static_cast<char16_t>(c)))) {
                const QChar one(static_cast<char16_t>(c));
                char byte;
                encodeWindows1252(QStringView(&one, 1), &byte);
                out.append(byte);
            } else {
                appendReference(out, c);
            }
        });
        break;
    case PageCharset::Latin1:
    case PageCharset::Ascii: {
        // "é", U+00E9, is one byte for Latin1 but "&#233;" for Ascii, whose pages are sure only of
        // the lower 128 characters.
        const char32_t limit = charset == PageCharset::Latin1 ? 0xFF : 0x7F;
        forEachCodePoint(text, [&out, limit](char32_t c) {
            // The bytes 0x80 to 0x9F are Windows-1252's in every browser, whatever the page says.
            if (c <= limit && (c < 0x80 || c >= 0xA0))
                out.append(static_cast<char>(c));
            else
                appendReference(out, c);
        });
        break;
    }
    }
}

// Outside UTF-16 the bytes are copied unchecked, so the caller must pass nothing but ASCII.
QByteArray encodeAscii(std::string_view ascii, PageCharset charset) {
    if (!isUtf16(charset))
        return QByteArray(ascii.data(), static_cast<qsizetype>(ascii.size()));
    return encodeForPage(QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size())), charset);
}

} // namespace vintrel
