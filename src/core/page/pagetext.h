#pragma once

#include <QString>

namespace vintrel {

// How a text typed by the author is written where the page's own syntax surrounds it. Visible texts (link
// texts, names in <strong>, the title) go in as typed, since authors may write HTML there on purpose; `&` is
// never touched. A text holding none of the characters a function changes comes back as it is.

// Between the double quotes of an HTML attribute: `"` becomes `&quot;`.
QString attributeText(const QString& text);

// Between the double quotes of a JavaScript string inside <script>: `\` → `\\`, `"` → `\"`, `</` → `<\/`
// (the last so that the text cannot end the script element).
QString scriptString(const QString& text);

// Between the apostrophes of a JavaScript string that itself stands in a double-quoted attribute:
// `\` → `\\` and `'` → `\'`, then the attribute rule.
QString attributeScriptString(const QString& text);

} // namespace vintrel
