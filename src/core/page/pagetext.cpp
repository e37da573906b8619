// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/page/pagetext.h"

#include "core/cp1252.h"
#include "core/links/browserform.h"
#include "core/page/pagesink.h"
#include "core/textlines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace vintrel {

namespace {

// A character written as another text; the script's "/" only right after "<", where it would end the script.
struct Replacement {
    char16_t character;
    QStringView text;
    bool onlyAfterLessThan = false;
};

// A table of replacements with its characters as bits, so that the common character, which none names, costs
// a single test. Only characters below 256 are replaced: ASCII, and the five control characters that stand for
// the bytes Windows-1252 leaves unassigned, which have the same number in either form of a text.
class Rules {
public:
    constexpr explicit Rules(std::span<const Replacement> table) : m_table(table) {
        for (const Replacement& r : table)
            m_bits[r.character >> 6] |= std::uint64_t(1) << (r.character & 63);
    }
    bool names(char16_t c) const { return c < 256 && ((m_bits[c >> 6] >> (c & 63)) & 1) != 0; }
    std::span<const Replacement> table() const { return m_table; }

private:
    std::span<const Replacement> m_table;
    std::uint64_t m_bits[4] = {};
};

constexpr Replacement kAttributeTable[] = {{u'"', u"&quot;"}};
constexpr Replacement kScriptTable[] = {{u'\\', u"\\\\"}, {u'"', u"\\\""}, {u'/', u"\\/", true}};
constexpr Replacement kAttributeScriptTable[] = {{u'\\', u"\\\\"}, {u'\'', u"\\'"}, {u'"', u"&quot;"}};
constexpr Rules kAttribute(kAttributeTable);
constexpr Rules kScript(kScriptTable);
constexpr Rules kAttributeScript(kAttributeScriptTable);

// The control characters a page may not hold (the line breaks and the tab it may), as the text `shownAs`.
constexpr std::size_t kControlCount = 32 - 3 + 1 + 5;
template <std::size_t N>
constexpr std::array<Replacement, N + kControlCount> withControls(const Replacement (&table)[N], QStringView shownAs) {
    std::array<Replacement, N + kControlCount> all{};
    std::size_t at = 0;
    for (const Replacement& r : table)
        all[at++] = r;
    for (char16_t c = 0; c < 32; ++c) {
        if (c != u'\t' && c != u'\n' && c != u'\r')
            all[at++] = {c, shownAs};
    }
    for (const char16_t c : {u'\x7F', u'\x81', u'\x8D', u'\x8F', u'\x90', u'\x9D'})
        all[at++] = {c, shownAs};
    return all;
}

// Element text and attribute values of the accessible page: the text shows as typed, never as markup.
constexpr Replacement kHtmlBase[] = {{u'&', u"&amp;"}, {u'<', u"&lt;"}, {u'>', u"&gt;"}, {u'"', u"&quot;"}};
constexpr auto kHtmlTable = withControls(kHtmlBase, u"\uFFFD");
// A double-quoted CSS string in a <style> element; "<" escaped so that the text cannot end the element.
constexpr Replacement kCssBase[] = {{u'\\', u"\\\\"}, {u'"', u"\\\""}, {u'<', u"\\3C "}};
constexpr auto kCssTable = withControls(kCssBase, u"\\FFFD ");
constexpr Rules kHtml(kHtmlTable);
constexpr Rules kCss(kCssTable);

char16_t unit(QChar c) { return c.unicode(); }
// Only ASCII is ever replaced, and Windows-1252 keeps ASCII as it is.
char16_t unit(char c) { return static_cast<unsigned char>(c); }

void put(PageSink& sink, QStringView text) { sink.append(text); }
void put(PageSink& sink, QByteArrayView windows1252) { sink.appendBytes(windows1252); }

// Hands the text on in runs, each character the table names replaced by its text. `next(from)` tells where the
// next character the table names may stand.
template <class View, class Next> void writeReplacing(PageSink& sink, View text, const Rules& rules, Next next) {
    const std::span<const Replacement> table = rules.table();
    qsizetype run = 0;
    for (qsizetype i = next(0); i < text.size(); i = next(i + 1)) {
        const char16_t c = unit(text[i]);
        const auto it = std::find_if(table.begin(), table.end(), [&](const Replacement& r) {
            return c == r.character && (!r.onlyAfterLessThan || (i > 0 && unit(text[i - 1]) == u'<'));
        });
        if (it == table.end())
            continue;
        put(sink, text.sliced(run, i - run));
        sink.append(it->text);
        run = i + 1;
    }
    put(sink, text.sliced(run));
}

void writeReplacing(PageSink& sink, QStringView text, const Rules& rules) {
    writeReplacing(sink, text, rules, [&](qsizetype from) {
        while (from < text.size() && !rules.names(text[from].unicode()))
            ++from;
        return from;
    });
}

// Bytes are searched eight at a time, since most record fields hold none of the characters; `Cs` are the
// characters of the table.
template <char... Cs> void writeReplacing(PageSink& sink, QByteArrayView text, const Rules& rules) {
    writeReplacing(sink, text, rules,
                   [&](qsizetype from) { return findFirstOf<Cs...>(text.data(), text.size(), from); });
}

// Bytes one at a time, for tables too long to search eight at a time.
void writeReplacingEach(PageSink& sink, QByteArrayView text, const Rules& rules) {
    writeReplacing(sink, text, rules, [&](qsizetype from) {
        while (from < text.size() && !rules.names(unit(text[from])))
            ++from;
        return from;
    });
}

template <char... Cs, std::size_t N> constexpr bool namesExactly(const Replacement (&table)[N]) {
    if (sizeof...(Cs) != N)
        return false;
    for (const Replacement& r : table) {
        if (!((r.character == static_cast<unsigned char>(Cs)) || ...))
            return false;
    }
    return true;
}
static_assert(namesExactly<'"'>(kAttributeTable));
static_assert(namesExactly<'\\', '"', '/'>(kScriptTable));
static_assert(namesExactly<'\\', '\'', '"'>(kAttributeScriptTable));

class StringSink final : public PageSink {
public:
    void append(QStringView text) override { result.append(text); }
    void endLine() override {}
    QString result;

private:
    void appendBytesSlowly(QByteArrayView windows1252) override { result.append(fromWindows1252(windows1252)); }
};

QString written(QStringView text, void (*write)(PageSink&, QStringView)) {
    StringSink sink;
    write(sink, text);
    return sink.result;
}

} // namespace

void writeAttributeText(PageSink& sink, QStringView text) { writeReplacing(sink, text, kAttribute); }
void writeScriptString(PageSink& sink, QStringView text) { writeReplacing(sink, text, kScript); }
void writeAttributeScriptString(PageSink& sink, QStringView text) { writeReplacing(sink, text, kAttributeScript); }
void writeAttributeText(PageSink& sink, QByteArrayView windows1252) {
    writeReplacing<'"'>(sink, windows1252, kAttribute);
}
void writeScriptString(PageSink& sink, QByteArrayView windows1252) {
    writeReplacing<'\\', '"', '/'>(sink, windows1252, kScript);
}
void writeAttributeScriptString(PageSink& sink, QByteArrayView windows1252) {
    writeReplacing<'\\', '\'', '"'>(sink, windows1252, kAttributeScript);
}

void writeHtmlText(PageSink& sink, QStringView text) { writeReplacing(sink, text, kHtml); }
void writeHtmlText(PageSink& sink, QByteArrayView windows1252) { writeReplacingEach(sink, windows1252, kHtml); }
void writeCssString(PageSink& sink, QStringView text) { writeReplacing(sink, text, kCss); }

void writeUrlAttribute(PageSink& sink, QStringView typed) {
    const auto isHex = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    };
    static constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
    QString dropped;
    const QStringView address = browserForm(typed, dropped);
    // Runs of characters that stay go to the sink as they are; a link is mostly one such run.
    qsizetype from = 0;
    const auto replace = [&](qsizetype at, QStringView text) {
        sink.append(address.sliced(from, at - from));
        sink.append(text);
        from = at + 1;
    };
    // The ASCII characters that stay as they are, one bit each.
    static constexpr auto kStays = [] {
        std::array<bool, 128> stays{};
        for (char16_t c = u'!'; c < 0x7F; ++c)
            stays[c] = true;
        for (const char16_t c : u"\\&%#\"<>`{}|^")
            stays[c] = false;
        return stays;
    }();
    bool inFragment = false;
    for (qsizetype i = 0; i < address.size(); ++i) {
        const char16_t u = address[i].unicode();
        if (u < 0x80 && kStays[u])
            continue;
        if (u >= 0xA0 || (u == u'%' && i + 2 < address.size() && isHex(address[i + 1]) && isHex(address[i + 2])))
            continue;
        if (u == u'#' && !inFragment) {
            inFragment = true;
            continue;
        }
        if (u == u'\\') {
            replace(i, u"/"); // as a browser reads it in an http or file address
        } else if (u == u'&') {
            replace(i, u"&amp;");
        } else if (u < 0x80) {
            const char16_t escape[] = {u'%', kHexDigits[u >> 4], kHexDigits[u & 0xF]};
            replace(i, QStringView(escape, 3));
        } else {
            // C1 controls, two bytes in UTF-8.
            const unsigned first = 0xC0 | (u >> 6);
            const unsigned second = 0x80 | (u & 0x3F);
            const char16_t escape[] = {u'%', kHexDigits[first >> 4],  kHexDigits[first & 0xF],
                                       u'%', kHexDigits[second >> 4], kHexDigits[second & 0xF]};
            replace(i, QStringView(escape, 6));
        }
    }
    sink.append(address.sliced(from));
}
void writeUrlAttribute(PageSink& sink, QByteArrayView windows1252) {
    writeUrlAttribute(sink, fromWindows1252(windows1252));
}

QString htmlText(QStringView text) { return written(text, writeHtmlText); }
QString cssString(QStringView text) { return written(text, writeCssString); }
QString urlAttribute(QStringView address) { return written(address, writeUrlAttribute); }

QString attributeText(QStringView text) { return written(text, writeAttributeText); }
QString scriptString(QStringView text) { return written(text, writeScriptString); }
QString attributeScriptString(QStringView text) { return written(text, writeAttributeScriptString); }

} // namespace vintrel
