#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vintrel {

class PageSink;

// How a text typed by the author is written where the page's own syntax surrounds it. Visible texts (link
// texts, names in <strong>, the title) go in as typed, since authors may write HTML there on purpose; `&` is
// never touched. A text holding none of the characters a function changes goes in as it is. Each writer also
// takes the text in Windows-1252, the record list's and the tree's form.

// Between the double quotes of an HTML attribute: `"` becomes `&quot;`.
void writeAttributeText(PageSink& sink, QStringView text);
void writeAttributeText(PageSink& sink, QByteArrayView windows1252);
QString attributeText(QStringView text);

// Between the double quotes of a JavaScript string inside <script>: `\` → `\\`, `"` → `\"`, `</` → `<\/`
// (the last so that the text cannot end the script element).
void writeScriptString(PageSink& sink, QStringView text);
void writeScriptString(PageSink& sink, QByteArrayView windows1252);
QString scriptString(QStringView text);

// Between the apostrophes of a JavaScript string that itself stands in a double-quoted attribute:
// `\` → `\\` and `'` → `\'`, then the attribute rule.
void writeAttributeScriptString(PageSink& sink, QStringView text);
void writeAttributeScriptString(PageSink& sink, QByteArrayView windows1252);
QString attributeScriptString(QStringView text);

} // namespace vintrel
