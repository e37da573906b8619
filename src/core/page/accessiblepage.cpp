// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/page/accessiblepage.h"

#include "core/menu/fields.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesink.h"
#include "core/page/pagetext.h"

#include <QLatin1StringView>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// The name of the page and of its menu when the settings give no title.
constexpr QStringView kMenuName = u"Menü";

// The browser's own colour of an unvisited link, for buttons that look like links while the flag is set.
constexpr QStringView kLinkTextColor = u"LinkText";

QString colour(std::int32_t value) { return u'#' + colortohtml(value); }

QString decoration(bool underlined) { return underlined ? u"underline"_s : u"none"_s; }

// A font setting may name several families ("Arial, sans-serif"); the generic ones stay keywords, every other
// is written as a CSS string, so that no name can leave the declaration.
void appendFamilies(QStringList& families, QStringView setting) {
    static const QStringList kGeneric = {u"serif"_s,        u"sans-serif"_s, u"monospace"_s, u"cursive"_s,
                                         u"fantasy"_s,      u"system-ui"_s,  u"ui-serif"_s,  u"ui-sans-serif"_s,
                                         u"ui-monospace"_s, u"ui-rounded"_s, u"math"_s,      u"emoji"_s,
                                         u"fangsong"_s};
    for (QStringView family : setting.split(u',')) {
        family = family.trimmed();
        if (family.size() >= 2 && (family.front() == u'"' || family.front() == u'\'') &&
            family.back() == family.front())
            family = family.sliced(1, family.size() - 2);
        if (family.isEmpty())
            continue;
        const QString lower = family.toString().toLower();
        families.append(kGeneric.contains(lower) ? lower : u'"' + cssString(family) + u'"');
    }
}

// One rule of the style sheet, left out when it has no declaration.
void writeRule(PageSink& out, QStringView selector, const QStringList& declarations) {
    if (declarations.isEmpty())
        return;
    out.append(selector);
    out.append(u" {");
    out.append(declarations.join(u"; "));
    out.line(u"}");
}

void writeStyleSheet(const PageSettings& s, PageSink& out) {
    out.line(u"<style>");
    QStringList body;
    if (!s.fontStandard) {
        QStringList families;
        if (!s.font.isEmpty()) {
            appendFamilies(families, s.font);
            appendFamilies(families, s.alternativeFont);
        }
        if (!families.isEmpty())
            body.append(u"font-family: "_s + families.join(u", "));
        if (s.fontSize > 0)
            body.append(u"font-size: %1px"_s.arg(s.fontSize));
    }
    if (!s.textColorStandard)
        body.append(u"color: "_s + colour(s.textColor));
    if (!s.backgroundColorStandard)
        body.append(u"background-color: "_s + colour(s.backgroundColor));
    if (!s.backgroundPictureStandard)
        body.append(u"background-image: url(\""_s + cssString(s.backgroundPicture) + u"\")"_s);
    writeRule(out, u"body", body);

    // The classic page's look: items apart like paragraphs, sub-items line by line, no list bullets.
    out.line(u"nav ul {list-style: none; margin: 0; padding: 0}");
    out.line(u"nav > ul > li {margin: 1em 0}");
    out.line(u"nav > ul > li > a, nav .block, nav button {font-weight: bold}");
    // Every target at least 24 px square, so the lines stand a little further apart than in the classic page.
    out.line(u"nav a, nav button {display: inline-block; box-sizing: border-box; min-width: 24px; min-height: 24px; "
             u"padding: 2px 0; vertical-align: top}");
    // A button that looks like the menu's links.
    out.line(u"nav button {font: inherit; font-weight: bold; text-align: left; background: none; border: 0; "
             u"margin: 0; cursor: pointer}");
    out.line(u"nav [hidden] {display: none}");

    // The links' colours and lines in the order of the classic page, where the hover rule has the last word.
    const auto linkRule = [&out](QStringView selector, bool standard, std::int32_t color, bool underlined) {
        if (!standard)
            writeRule(out, selector, {u"color: "_s + colour(color), u"text-decoration: "_s + decoration(underlined)});
    };
    linkRule(u"a:link", s.linkStandard, s.linkColor, s.linkUnderlined);
    linkRule(u"a:visited", s.visitedLinkStandard, s.visitedLinkColor, s.visitedLinkUnderlined);
    linkRule(u"a:active", s.activeLinkStandard, s.activeLinkColor, s.activeLinkUnderlined);
    linkRule(u"a:hover", s.hoverLinkStandard, s.hoverLinkColor, s.hoverLinkUnderlined);
    if (s.linkStandard)
        writeRule(out, u"nav button", {u"color: "_s + kLinkTextColor.toString(), u"text-decoration: underline"_s});
    else
        linkRule(u"nav button", false, s.linkColor, s.linkUnderlined);
    linkRule(u"nav button:active", s.activeLinkStandard, s.activeLinkColor, s.activeLinkUnderlined);
    linkRule(u"nav button:hover", s.hoverLinkStandard, s.hoverLinkColor, s.hoverLinkUnderlined);
    out.line(u"a:focus-visible, button:focus-visible {outline: 2px solid; outline-offset: 2px}");

    QStringList subItems;
    if (s.subItemFontSize > 0)
        subItems.append(u"font-size: %1px"_s.arg(s.subItemFontSize));
    if (s.subItemLeftMargin > 0)
        subItems.append(u"margin-left: %1px"_s.arg(s.subItemLeftMargin));
    writeRule(out, u".subpoints", subItems);
    out.line(u"</style>");
}

// Without it every block stays open and every name stays text. It names no item: it finds the blocks by their
// place, so no name reaches a script string.
constexpr QStringView kScript[] = {
    u"<script>",
    u"document.addEventListener(\"DOMContentLoaded\", function () {",
    u"    var opened = null;",
    u"    function show(button, open) {",
    u"        button.setAttribute(\"aria-expanded\", open ? \"true\" : \"false\");",
    u"        document.getElementById(button.getAttribute(\"aria-controls\")).hidden = !open;",
    u"    }",
    u"    document.querySelectorAll(\"nav span.block\").forEach(function (name) {",
    u"        var button = document.createElement(\"button\");",
    u"        button.type = \"button\";",
    u"        button.setAttribute(\"aria-controls\", name.nextElementSibling.id);",
    u"        while (name.firstChild)",
    u"            button.appendChild(name.firstChild);",
    u"        name.replaceWith(button);",
    u"        show(button, false);",
    u"        button.addEventListener(\"click\", function () {",
    u"            if (opened)",
    u"                show(opened, false);",
    u"            opened = opened === button ? null : button;",
    u"            if (opened)",
    u"                show(opened, true);",
    u"        });",
    u"    });",
    u"    document.addEventListener(\"keydown\", function (event) {",
    u"        if (event.key !== \"Escape\" || !opened)",
    u"            return;",
    u"        var button = opened;",
    u"        show(button, false);",
    u"        opened = null;",
    u"        button.focus();",
    u"    });",
    u"});",
    u"</script>",
};

void writeHead(const PageSettings& s, PageSink& out) {
    out.line(u"<!DOCTYPE html>");
    out.line(u"<html lang=\"de\">");
    out.line(u"<head>");
    out.line(u"<meta charset=\"utf-8\">");
    out.line(u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    out.append(u"<title>");
    // A page needs a title that says something.
    writeHtmlText(out, s.titleStandard || s.title.trimmed().isEmpty() ? kMenuName : QStringView(s.title));
    out.line(u"</title>");
    writeStyleSheet(s, out);
    for (const QStringView line : kScript)
        out.line(line);
    out.line(u"</head>");
}

void writeLink(PageSink& out, const RecordFields& fields) {
    out.appendBytes("<a href=\"");
    writeUrlAttribute(out, fields.link);
    out.appendBytes("\"");
    if (!fields.target.isEmpty()) {
        out.appendBytes(" target=\"");
        writeHtmlText(out, fields.target);
        out.appendBytes("\"");
        // The page it opens gets no hold on this one.
        if (QLatin1StringView(fields.target).compare("_blank"_L1, Qt::CaseInsensitive) == 0)
            out.appendBytes(" rel=\"noopener\"");
    }
    out.appendBytes(">");
    writeHtmlText(out, fields.name);
    out.appendBytes("</a>");
}

} // namespace

bool writeAccessiblePage(const PageSettings& settings, const MenuTree& tree, const LineList& records, PageSink& out) {
    const int entries = std::min(records.count(), tree.count());

    writeHead(settings, out);
    out.line(u"<body>");
    out.append(u"<nav aria-label=\"");
    out.append(kMenuName);
    out.line(u"\">");
    out.line(u"<ul>");

    // A sub-item at any depth is an entry of its top-level item's block, as in the classic page.
    bool blockOpen = false;
    int blocks = 0;
    for (int i = 0; i < entries; ++i) {
        const MenuNode* node = tree.nodeAt(i);
        const RecordFields fields = recordFields(records.bytesAt(i));
        if (node->parent()) {
            out.appendBytes("<li>");
            writeLink(out, fields);
            out.lineBytes("</li>");
            continue;
        }
        if (blockOpen) {
            out.lineBytes("</ul>");
            out.lineBytes("</li>");
            blockOpen = false;
        }
        if (node->hasChildren()) {
            out.appendBytes("<li><span class=\"block\">");
            writeHtmlText(out, fields.name);
            out.lineBytes("</span>");
            out.append(u"<ul class=\"subpoints\" id=\"m%1\">"_s.arg(++blocks));
            out.endLine();
            blockOpen = true;
        } else {
            out.appendBytes("<li>");
            writeLink(out, fields);
            out.lineBytes("</li>");
        }
    }

    if (pageStopsShort(tree, records))
        return false;
    if (blockOpen) {
        out.lineBytes("</ul>");
        out.lineBytes("</li>");
    }
    out.line(u"</ul>");
    out.line(u"</nav>");
    out.line(u"</body>");
    out.line(u"</html>");
    return true;
}

} // namespace vintrel
