#include "core/page/pagetext.h"

#include "core/page/pagesink.h"

namespace vintrel {

namespace {

// Hands the text on in runs, each character that `replacement` gives a text for replaced by it.
template <class Replacement> void writeReplacing(PageSink& sink, QStringView text, Replacement replacement) {
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView replaced = replacement(text, i);
        if (replaced.isNull())
            continue;
        sink.append(text.sliced(run, i - run));
        sink.append(replaced);
        run = i + 1;
    }
    sink.append(text.sliced(run));
}

QStringView attributeReplacement(QStringView text, qsizetype i) {
    return text[i] == u'"' ? QStringView(u"&quot;") : QStringView();
}

QStringView scriptReplacement(QStringView text, qsizetype i) {
    switch (text[i].unicode()) {
    case u'\\':
        return u"\\\\";
    case u'"':
        return u"\\\"";
    case u'/':
        return i > 0 && text[i - 1] == u'<' ? QStringView(u"\\/") : QStringView();
    default:
        return {};
    }
}

QStringView attributeScriptReplacement(QStringView text, qsizetype i) {
    switch (text[i].unicode()) {
    case u'\\':
        return u"\\\\";
    case u'\'':
        return u"\\'";
    case u'"':
        return u"&quot;";
    default:
        return {};
    }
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

void writeAttributeText(PageSink& sink, QStringView text) { writeReplacing(sink, text, attributeReplacement); }
void writeScriptString(PageSink& sink, QStringView text) { writeReplacing(sink, text, scriptReplacement); }
void writeAttributeScriptString(PageSink& sink, QStringView text) {
    writeReplacing(sink, text, attributeScriptReplacement);
}

QString attributeText(QStringView text) { return written(text, writeAttributeText); }
QString scriptString(QStringView text) { return written(text, writeScriptString); }
QString attributeScriptString(QStringView text) { return written(text, writeAttributeScriptString); }

} // namespace vintrel
