// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vintrel {

class PageSink;

// How a text typed by the author is written where the page's own syntax surrounds it. In the classic page
// visible texts (link texts, names in <strong>, the title) go in as typed, since authors may write HTML there on
// purpose, and `&` is never touched; the accessible page shows every text as typed (writeHtmlText). A text holding none
// of the characters a function changes goes in as it is. Each writer also takes the text in Windows-1252, the record
// list's and the tree's form.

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

// For the accessible page, which must be valid HTML: element text and double-quoted attribute values alike.
// `&`, `<`, `>` and `"` become references; a control character a page may not hold (any but tab, CR and LF)
// becomes U+FFFD.
void writeHtmlText(PageSink& sink, QStringView text);
void writeHtmlText(PageSink& sink, QByteArrayView windows1252);
QString htmlText(QStringView text);

// Between the double quotes of a CSS string in a <style> element: `\` → `\\`, `"` → `\"`, `<` → `\3C ` (so
// that the text cannot end the element), a control character other than tab, CR and LF → `\FFFD `.
void writeCssString(PageSink& sink, QStringView text);
QString cssString(QStringView text);

// A link's address as a double-quoted href value that a checker accepts and a browser follows as it would the
// address typed: in its browser form; `\` becomes `/` as a browser reads it in http and file addresses; a `%` that
// starts no escape, blanks, controls, a second `#` and the characters an address may not hold (`"<>`{}|^`) are
// percent-encoded in UTF-8;
// `&` becomes `&amp;`. Everything else, letters beyond ASCII too, stays.
void writeUrlAttribute(PageSink& sink, QStringView address);
void writeUrlAttribute(PageSink& sink, QByteArrayView windows1252);
QString urlAttribute(QStringView address);

} // namespace vintrel
