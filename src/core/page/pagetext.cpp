#include "core/page/pagetext.h"

#include "core/page/pagesink.h"

#include <algorithm>
#include <span>

namespace vintrel {

namespace {

// A character written as another text; the script's "/" only right after "<", where it would end the script.
struct Replacement {
    char16_t character;
    QStringView text;
    bool onlyAfterLessThan = false;
};

constexpr Replacement kAttribute[] = {{u'"', u"&quot;"}};
constexpr Replacement kScript[] = {{u'\\', u"\\\\"}, {u'"', u"\\\""}, {u'/', u"\\/", true}};
constexpr Replacement kAttributeScript[] = {{u'\\', u"\\\\"}, {u'\'', u"\\'"}, {u'"', u"&quot;"}};

// Hands the text on in runs, each character the table names replaced by its text.
void writeReplacing(PageSink& sink, QStringView text, std::span<const Replacement> table) {
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto it = std::find_if(table.begin(), table.end(), [&](const Replacement& r) {
            return text[i] == r.character && (!r.onlyAfterLessThan || (i > 0 && text[i - 1] == u'<'));
        });
        if (it == table.end())
            continue;
        sink.append(text.sliced(run, i - run));
        sink.append(it->text);
        run = i + 1;
    }
    sink.append(text.sliced(run));
}

class StringSink final : public PageSink {
public:
    void append(QStringView text) override { result.append(text); }
    void endLine() override {}
    QString result;
};

template <class Write> QString written(QStringView text, Write write) {
    StringSink sink;
    write(sink, text);
    return sink.result;
}

} // namespace

void writeAttributeText(PageSink& sink, QStringView text) { writeReplacing(sink, text, kAttribute); }
void writeScriptString(PageSink& sink, QStringView text) { writeReplacing(sink, text, kScript); }
void writeAttributeScriptString(PageSink& sink, QStringView text) { writeReplacing(sink, text, kAttributeScript); }

QString attributeText(QStringView text) { return written(text, writeAttributeText); }
QString scriptString(QStringView text) { return written(text, writeScriptString); }
QString attributeScriptString(QStringView text) { return written(text, writeAttributeScriptString); }

} // namespace vintrel
