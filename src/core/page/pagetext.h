#pragma once

#include <QString>
#include <QStringView>

namespace vintrel {

class PageSink;

// How a text typed by the author is written where the page's own syntax surrounds it. Visible texts (link
// texts, names in <strong>, the title) go in as typed, since authors may write HTML there on purpose; `&` is
// never touched. A text holding none of the characters a function changes goes in as it is.

// Between the double quotes of an HTML attribute: `"` becomes `&quot;`.
void writeAttributeText(PageSink& sink, QStringView text);
QString attributeText(QStringView text);

// Between the double quotes of a JavaScript string inside <script>: `\` → `\\`, `"` → `\"`, `</` → `<\/`
// (the last so that the text cannot end the script element).
void writeScriptString(PageSink& sink, QStringView text);
QString scriptString(QStringView text);

// Between the apostrophes of a JavaScript string that itself stands in a double-quoted attribute:
// `\` → `\\` and `'` → `\'`, then the attribute rule.
void writeAttributeScriptString(PageSink& sink, QStringView text);
QString attributeScriptString(QStringView text);

} // namespace vintrel
