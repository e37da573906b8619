#include "core/page/pagetext.h"

namespace vintrel {

namespace {

bool holdsAny(const QString& text, QStringView characters) {
    for (const QChar c : text) {
        if (characters.contains(c))
            return true;
    }
    return false;
}

} // namespace

QString attributeText(const QString& text) {
    if (!text.contains(u'"'))
        return text;
    QString result = text;
    result.replace(u'"', QStringLiteral("&quot;"));
    return result;
}

QString scriptString(const QString& text) {
    if (!holdsAny(text, u"\\\"/"))
        return text;
    QString result;
    result.reserve(text.size() + 8);
    QChar previous;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"' || (c == u'/' && previous == u'<'))
            result += u'\\';
        result += c;
        previous = c;
    }
    return result;
}

QString attributeScriptString(const QString& text) {
    if (!holdsAny(text, u"\\'\""))
        return text;
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'\'')
            result += u'\\';
        if (c == u'"')
            result += QStringLiteral("&quot;");
        else
            result += c;
    }
    return result;
}

} // namespace vintrel
