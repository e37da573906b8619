#include "core/page/pagetext.h"

#include "core/cp1252.h"
#include "core/page/pagesink.h"
#include "core/textlines.h"

#include <algorithm>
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
// a single test. Only ASCII characters are ever replaced.
class Rules {
public:
    template <std::size_t N> constexpr explicit Rules(const Replacement (&table)[N]) : m_table(table) {
        for (const Replacement& r : table)
            m_bits[r.character >> 6] |= std::uint64_t(1) << (r.character & 63);
    }
    bool names(char16_t c) const { return c < 128 && ((m_bits[c >> 6] >> (c & 63)) & 1) != 0; }
    std::span<const Replacement> table() const { return m_table; }

private:
    std::span<const Replacement> m_table;
    std::uint64_t m_bits[2] = {};
};

constexpr Replacement kAttributeTable[] = {{u'"', u"&quot;"}};
constexpr Replacement kScriptTable[] = {{u'\\', u"\\\\"}, {u'"', u"\\\""}, {u'/', u"\\/", true}};
constexpr Replacement kAttributeScriptTable[] = {{u'\\', u"\\\\"}, {u'\'', u"\\'"}, {u'"', u"&quot;"}};
constexpr Rules kAttribute(kAttributeTable);
constexpr Rules kScript(kScriptTable);
constexpr Rules kAttributeScript(kAttributeScriptTable);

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

QString attributeText(QStringView text) { return written(text, writeAttributeText); }
QString scriptString(QStringView text) { return written(text, writeScriptString); }
QString attributeScriptString(QStringView text) { return written(text, writeAttributeScriptString); }

} // namespace vintrel
