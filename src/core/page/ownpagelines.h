// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringView>

// The fixed lines and pieces of Vintrel's own pages, each written once: the page writers write them and the
// importer reads them back, so that a page Vintrel wrote is always one it can read. Whole lines and pieces of
// the head are texts; the pieces that stand between a record's fields are ASCII, written as the bytes the
// record list keeps (a page of a million entries is some ten million of them).
namespace vintrel::ownpage {

using namespace Qt::StringLiterals;

// The bytes of an ASCII piece, as a sink's appendBytes() takes them.
constexpr QByteArrayView bytes(QLatin1StringView piece) { return {piece.data(), piece.size()}; }

namespace classic {

inline constexpr QStringView kHtml = u"<html>";
inline constexpr QStringView kHead = u"<head>";
inline constexpr QStringView kTitleStart = u"<title>";
inline constexpr QStringView kTitleEnd = u"</title>";
inline constexpr QStringView kStyle = u"<style>";
inline constexpr QStringView kStyleEnd = u"</style>";
// The link rules' selectors, each with its colour attribute in the body line.
inline constexpr QStringView kLinkSelector = u"a:link";
inline constexpr QStringView kVisitedLinkSelector = u"a:visited";
inline constexpr QStringView kActiveLinkSelector = u"a:active";
inline constexpr QStringView kHoverLinkSelector = u"a:hover";
inline constexpr QStringView kBackgroundColorAttribute = u"bgcolor";
inline constexpr QStringView kTextColorAttribute = u"text";
inline constexpr QStringView kLinkColorAttribute = u"link";
inline constexpr QStringView kVisitedLinkColorAttribute = u"vlink";
inline constexpr QStringView kActiveLinkColorAttribute = u"alink";
// "a:link {text-decoration: underline}": the selector, then this, then the underline's keyword and kRuleEnd.
inline constexpr QStringView kDecorationRule = u" {text-decoration: ";
inline constexpr QStringView kRuleEnd = u"}";
// The hover rule also names its colour: "a:hover {text-decoration: none;color: #FF0000;}".
inline constexpr QStringView kHoverColor = u";color: #";
inline constexpr QStringView kHoverRuleEnd = u";}";
inline constexpr QStringView kUnderline = u"underline";
inline constexpr QStringView kNoUnderline = u"none";
// The sub-items' rule, over lines of its own.
inline constexpr QStringView kSubItemSelector = u".subpoints";
inline constexpr QStringView kBlockStart = u"{";
inline constexpr QStringView kBlockEnd = u"}";
inline constexpr QStringView kSubItemFontSize = u"\tfont-size: ";
inline constexpr QStringView kSubItemLeftMargin = u"\tmargin-left:";
inline constexpr QStringView kPixelsEnd = u"px;";
// The script up to its hide lines, and after them.
inline constexpr QStringView kScriptStart[] = {u"<script>", u"function togglediv(x)", u"{",
                                               u"if (document.all[x].style.display == \"none\")", u"{"};
inline constexpr QStringView kScriptEnd[] = {u"document.all[x].style.display = \"block\";", u"}", u"}", u"</script>",
                                             u"</head>"};
// A hide line: "document.all["NAME"].style.display = "none";".
inline constexpr QLatin1StringView kHideStart = "document.all[\""_L1;
inline constexpr QLatin1StringView kHideEnd = "\"].style.display = \"none\";"_L1;
// The body line: "<body " and the attributes each with a blank after it, then ">".
inline constexpr QStringView kBodyStart = u"<body ";
inline constexpr QStringView kBodyEnd = u">";
inline constexpr QStringView kBackground = u"background=\"";
inline constexpr QStringView kAttributeEnd = u"\" ";
// The colour attributes' heads: `bgcolor="#` and the others.
inline constexpr QStringView kColorAttributeStart = u"=\"#";
inline constexpr QStringView kStyleAttribute = u"style=\"";
inline constexpr QStringView kFontFamily = u"font-family: ";
inline constexpr QStringView kFamilySeparator = u", ";
inline constexpr QStringView kDeclarationEnd = u";";
inline constexpr QStringView kFontSize = u"font-size: ";
inline constexpr QStringView kQuote = u"\"";
// The entries. A link: `<a href="LINK" ` and, with a target, `target="TARGET"`.
inline constexpr QLatin1StringView kLinkStart = "<a href=\""_L1;
inline constexpr QLatin1StringView kLinkHrefEnd = "\" "_L1;
inline constexpr QLatin1StringView kTargetStart = "target=\""_L1;
inline constexpr QLatin1StringView kTargetEnd = "\""_L1;
// A block's entry: its toggle, then its hidden block over two lines.
inline constexpr QLatin1StringView kToggleStart = "<p><a href=\"javascript:togglediv('"_L1;
inline constexpr QLatin1StringView kToggleNameStart = "')\" ><strong>"_L1;
inline constexpr QLatin1StringView kStrongEntryEnd = "</strong></a></p>"_L1;
inline constexpr QLatin1StringView kBlockDivStart = "<div class=\"subpoints\" style=\"display:none\" id=\""_L1;
inline constexpr QLatin1StringView kBlockDivEnd = "\">"_L1;
inline constexpr QLatin1StringView kBlockParagraph = "<p class=\"subpoints\">"_L1;
// A top-level entry: "<p>", its link, "><strong>", its name, kStrongEntryEnd.
inline constexpr QLatin1StringView kItemStart = "<p>"_L1;
inline constexpr QLatin1StringView kItemNameStart = "><strong>"_L1;
// A sub-item's entry: its link, ">", its name, "</a><br>"; after the last of a block the block's end.
inline constexpr QLatin1StringView kSubItemNameStart = ">"_L1;
inline constexpr QLatin1StringView kSubItemEnd = "</a><br>"_L1;
inline constexpr QLatin1StringView kParagraphEnd = "</p>"_L1;
inline constexpr QLatin1StringView kDivEnd = "</div>"_L1;
inline constexpr QStringView kBodyClose = u"</body>";
inline constexpr QStringView kHtmlEnd = u"</html>";

} // namespace classic

namespace accessible {

// The head up to the title, which names the page kMenuName when the settings give none.
inline constexpr QStringView kHeadStart[] = {
    u"<!DOCTYPE html>", u"<html lang=\"de\">", u"<head>", u"<meta charset=\"utf-8\">",
    u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"};
inline constexpr QStringView kTitleStart = u"<title>";
inline constexpr QStringView kTitleEnd = u"</title>";
// The name of the page and of its menu when the settings give no title.
inline constexpr QStringView kMenuName = u"Menü";
inline constexpr QStringView kStyle = u"<style>";
inline constexpr QStringView kStyleEnd = u"</style>";
inline constexpr QStringView kScript = u"<script>";
inline constexpr QStringView kScriptEnd = u"</script>";
inline constexpr QStringView kHeadEnd = u"</head>";

// The style sheet's rules: the selector, kRuleStart, the declarations with kDeclarationSeparator between them,
// kRuleEnd. The page's own rule has the settings' font, colours and picture in this order.
inline constexpr QStringView kPageSelector = u"body";
inline constexpr QStringView kRuleStart = u" {";
inline constexpr QStringView kRuleEnd = u"}";
inline constexpr QStringView kDeclarationSeparator = u"; ";
inline constexpr QStringView kFontFamily = u"font-family: ";
// Families each a keyword or a CSS string (kCssQuote around it).
inline constexpr QStringView kFamilySeparator = u", ";
inline constexpr QStringView kCssQuote = u"\"";
inline constexpr QStringView kFontSize = u"font-size: ";
inline constexpr QStringView kPixels = u"px";
inline constexpr QStringView kTextColor = u"color: ";
inline constexpr QStringView kBackgroundColor = u"background-color: ";
// Before a colour's six hex digits.
inline constexpr QStringView kColorStart = u"#";
// The picture's address as a CSS string: "background-image: url(" kCssQuote ADDRESS kCssQuote ")".
inline constexpr QStringView kBackgroundPictureStart = u"background-image: url(";
inline constexpr QStringView kBackgroundPictureEnd = u")";
// A link rule: "a:link {color: #...; text-decoration: underline}", in the classic page's selectors.
using classic::kActiveLinkSelector;
using classic::kHoverLinkSelector;
using classic::kLinkSelector;
using classic::kVisitedLinkSelector;
inline constexpr QStringView kTextDecoration = u"text-decoration: ";
using classic::kNoUnderline;
using classic::kUnderline;
// The sub-items' rule: ".subpoints, .subpoints ul {font-size: Npx; margin-left: Npx}".
using classic::kSubItemSelector;
inline constexpr QStringView kSelectorSeparator = u", ";
inline constexpr QStringView kSubItemListSelector = u".subpoints ul";
inline constexpr QStringView kLeftMargin = u"margin-left: ";
// The script's line that finds the blocks: the start, the nav's selector, the end.
inline constexpr QLatin1StringView kBlockQueryStart = "document.querySelectorAll(\""_L1;
inline constexpr QLatin1StringView kBlockQueryEnd = " span.block\")"_L1;

inline constexpr QStringView kBody = u"<body>";
// The nav: "<nav", its class (` class="CLASS"`) where it has one, ` aria-label="Menü">`, its list.
inline constexpr QStringView kNavStart = u"<nav";
inline constexpr QStringView kNavClassStart = u" class=\"";
inline constexpr QStringView kNavLabelStart = u" aria-label=\"";
inline constexpr QStringView kNavLabelEnd = u"\">";
inline constexpr QStringView kList = u"<ul>";
// The bar's list has an id: `<ul id="PREFIXlist">`.
inline constexpr QStringView kBarListStart = u"<ul id=\"";
inline constexpr QStringView kBarListEnd = u"list\">";
inline constexpr QLatin1StringView kListEnd = "</ul>"_L1;
// An entry: "<li", ">", its link or text, "</li>"; an entry with sub-items ends its line after the link and
// has its list below, closed by kListEnd and kItemEnd on lines of their own.
inline constexpr QLatin1StringView kItemStart = "<li"_L1;
inline constexpr QLatin1StringView kTagEnd = ">"_L1;
inline constexpr QLatin1StringView kItemEnd = "</li>"_L1;
// A link: "<a", ` href="ADDRESS"`, ` target="TARGET"` and for a new window kNoOpener, ">", its name, "</a>".
inline constexpr QLatin1StringView kLinkStart = "<a"_L1;
inline constexpr QLatin1StringView kHrefStart = " href=\""_L1;
inline constexpr QLatin1StringView kTargetStart = " target=\""_L1;
inline constexpr QLatin1StringView kAttributeEnd = "\""_L1;
inline constexpr QLatin1StringView kNewWindowTarget = "_blank"_L1;
inline constexpr QLatin1StringView kNoOpener = " rel=\"noopener\""_L1;
inline constexpr QLatin1StringView kLinkEnd = "</a>"_L1;
// An entry without a link.
inline constexpr QLatin1StringView kTextStart = "<span class=\"text\">"_L1;
inline constexpr QLatin1StringView kSpanEnd = "</span>"_L1;
// A block: its name (kBlockName, the name, kSpanEnd) or its own link and after it the arrow's span, whose hidden
// name is the menu's text for a sub-menu, a blank and the item's name; then on a line of its own its list,
// `<ul class="subpoints" id="PREFIXN">`.
inline constexpr QLatin1StringView kBlockName = "<span class=\"block\">"_L1;
inline constexpr QLatin1StringView kOpensStart = "<span class=\"block opens\" hidden><span class=\"hidden-name\">"_L1;
inline constexpr QLatin1StringView kOpensNameSeparator = " "_L1;
inline constexpr QLatin1StringView kOpensEnd = "</span><span aria-hidden=\"true\">&#9662;</span>"_L1;
inline constexpr QStringView kBlockListStart = u"<ul class=\"subpoints\" id=\"";
inline constexpr QStringView kBlockListEnd = u"\">";
inline constexpr QStringView kNavEnd = u"</nav>";
inline constexpr QStringView kBodyEnd = u"</body>";
inline constexpr QStringView kHtmlEnd = u"</html>";

} // namespace accessible

} // namespace vintrel::ownpage
