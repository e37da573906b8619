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
#include <vector>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// The name of the page and of its menu when the settings give no title.
constexpr QStringView kMenuName = u"Menü";

// The browser's own colour of an unvisited link, for buttons that look like links while the flag is set.
constexpr QStringView kLinkTextColor = u"LinkText";

QString colour(std::int32_t value) { return u'#' + htmlColor(value); }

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

QString scoped(const QString& prefix, QStringView selector) { return prefix + selector.toString(); }

} // namespace

void writeMenuStyleSheet(const PageSettings& s, const MenuScope& scope, PageSink& out) {
    QStringList page;
    if (!s.fontStandard) {
        QStringList families;
        if (!s.font.isEmpty()) {
            appendFamilies(families, s.font);
            appendFamilies(families, s.alternativeFont);
        }
        if (!families.isEmpty())
            page.append(u"font-family: "_s + families.join(u", "));
        if (s.fontSize > 0)
            page.append(u"font-size: %1px"_s.arg(s.fontSize));
    }
    if (!s.textColorStandard)
        page.append(u"color: "_s + colour(s.textColor));
    if (!s.backgroundColorStandard)
        page.append(u"background-color: "_s + colour(s.backgroundColor));
    if (!s.backgroundPictureStandard)
        page.append(u"background-image: url(\""_s + cssString(s.backgroundPicture) + u"\")"_s);
    writeRule(out, scope.page, page);

    const QString& nav = scope.nav;
    // The classic page's look: items apart like paragraphs, sub-items line by line, no list bullets.
    out.line(nav + u" ul {list-style: none; margin: 0; padding: 0}"_s);
    out.line(nav + u" > ul > li {margin: 1em 0}"_s);
    out.line(nav + u" > ul > li > a, "_s + nav + u" .block, "_s + nav + u" button {font-weight: bold}"_s);
    // Every target at least 24 px square, so the lines stand a little further apart than in the classic page.
    out.line(nav + u" a, "_s + nav +
             u" button {display: inline-block; box-sizing: border-box; min-width: 24px; min-height: 24px; "
             u"padding: 2px 0; vertical-align: top}"_s);
    // A button that looks like the menu's links.
    out.line(nav + u" button {font: inherit; font-weight: bold; text-align: left; background: none; border: 0; "_s
                   u"margin: 0; cursor: pointer}");
    out.line(nav + u" [hidden] {display: none}"_s);

    // The links' colours and lines in the order of the classic page, where the hover rule has the last word.
    const auto linkRule = [&out](const QString& selector, bool standard, std::int32_t color, bool underlined) {
        if (!standard)
            writeRule(out, selector, {u"color: "_s + colour(color), u"text-decoration: "_s + decoration(underlined)});
    };
    const QString& links = scope.links;
    linkRule(scoped(links, u"a:link"), s.linkStandard, s.linkColor, s.linkUnderlined);
    linkRule(scoped(links, u"a:visited"), s.visitedLinkStandard, s.visitedLinkColor, s.visitedLinkUnderlined);
    linkRule(scoped(links, u"a:active"), s.activeLinkStandard, s.activeLinkColor, s.activeLinkUnderlined);
    linkRule(scoped(links, u"a:hover"), s.hoverLinkStandard, s.hoverLinkColor, s.hoverLinkUnderlined);
    if (s.linkStandard)
        writeRule(out, nav + u" button"_s, {u"color: "_s + kLinkTextColor.toString(), u"text-decoration: underline"_s});
    else
        linkRule(nav + u" button"_s, false, s.linkColor, s.linkUnderlined);
    linkRule(nav + u" button:active"_s, s.activeLinkStandard, s.activeLinkColor, s.activeLinkUnderlined);
    linkRule(nav + u" button:hover"_s, s.hoverLinkStandard, s.hoverLinkColor, s.hoverLinkUnderlined);
    out.line(scoped(links, u"a:focus-visible, "_s) + scoped(links, u"button:focus-visible"_s) +
             u" {outline: 2px solid; outline-offset: 2px}"_s);
    if (scope.marksCurrentPage) {
        // Marked by more than its colour, so that it shows whatever the colours are.
        out.line(nav + u" a[aria-current=\"page\"] {font-weight: bold; text-decoration: underline; "_s
                       u"border-left: 4px solid; padding-left: 4px}");
        out.line(nav + u" li.current-branch > .block, "_s + nav +
                 u" li.current-branch > button {border-left: 4px solid; padding-left: 4px}"_s);
    }

    QStringList subItems;
    if (s.subItemFontSize > 0)
        subItems.append(u"font-size: %1px"_s.arg(s.subItemFontSize));
    if (s.subItemLeftMargin > 0)
        subItems.append(u"margin-left: %1px"_s.arg(s.subItemLeftMargin));
    // A list inside a sub-item's entry stands in further, as its block does.
    writeRule(out, scoped(links, u".subpoints, "_s) + scoped(links, u".subpoints ul"_s), subItems);
}

void writeMenuScript(const MenuScope& scope, PageSink& out) {
    // Without it every block stays open and every name stays text. It names no item: it finds the blocks by their
    // place, so no name reaches a script string.
    static constexpr QStringView kBefore[] = {
        u"document.addEventListener(\"DOMContentLoaded\", function () {",
        u"    var opened = null;",
        u"    function show(button, open) {",
        u"        button.setAttribute(\"aria-expanded\", open ? \"true\" : \"false\");",
        u"        document.getElementById(button.getAttribute(\"aria-controls\")).hidden = !open;",
        u"    }",
    };
    static constexpr QStringView kAfter[] = {
        u"        var button = document.createElement(\"button\");",
        u"        var list = name.nextElementSibling;",
        u"        button.type = \"button\";",
        u"        button.setAttribute(\"aria-controls\", list.id);",
        u"        while (name.firstChild)",
        u"            button.appendChild(name.firstChild);",
        u"        name.replaceWith(button);",
        // The block that holds the page the visitor is on stays open.
        u"        var current = list.querySelector(\"[aria-current=page]\") !== null;",
        u"        show(button, current);",
        u"        if (current)",
        u"            opened = button;",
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
    };
    for (const QStringView line : kBefore)
        out.line(line);
    out.line(u"    document.querySelectorAll(\""_s + scope.nav + u" span.block\").forEach(function (name) {"_s);
    for (const QStringView line : kAfter)
        out.line(line);
}

namespace {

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
    const MenuScope scope;
    out.line(u"<style>");
    writeMenuStyleSheet(s, scope, out);
    out.line(u"</style>");
    out.line(u"<script>");
    writeMenuScript(scope, out);
    out.line(u"</script>");
    out.line(u"</head>");
}

void writeLink(PageSink& out, const RecordFields& fields, int index, const MenuLinks& links) {
    out.appendBytes("<a");
    if (links.mark)
        links.mark(MarkPlace::Link, index);
    if (links.address) {
        if (const std::optional<QString> address = links.address(index, fields.link)) {
            out.appendBytes(" href=\"");
            writeUrlAttribute(out, *address);
            out.appendBytes("\"");
        }
    } else {
        out.appendBytes(" href=\"");
        writeUrlAttribute(out, fields.link);
        out.appendBytes("\"");
    }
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

void closeList(PageSink& out) {
    out.lineBytes("</ul>");
    out.lineBytes("</li>");
}

} // namespace

bool writeMenuNav(const MenuTree& tree, const LineList& records, const MenuScope& scope, const MenuLinks& links,
                  PageSink& out) {
    const int entries = std::min(records.count(), tree.count());
    out.append(u"<nav");
    if (!scope.navClass.isEmpty())
        out.append(u" class=\""_s + scope.navClass + u'"');
    out.append(u" aria-label=\"");
    out.append(kMenuName);
    out.line(u"\">");
    out.line(u"<ul>");

    // The items whose list is open, outermost first; a menu may nest as deep as it likes, so no recursion.
    std::vector<const MenuNode*> open;
    int blocks = 0;
    for (int i = 0; i < entries; ++i) {
        const MenuNode* node = tree.nodeAt(i);
        while (!open.empty() && open.back() != node->parent()) {
            closeList(out);
            open.pop_back();
        }
        const RecordFields fields = recordFields(records.bytesAt(i));
        if (!node->parent() && node->hasChildren()) {
            out.appendBytes("<li");
            if (links.mark)
                links.mark(MarkPlace::TopLevelItem, i);
            out.appendBytes("><span class=\"block\">");
            writeHtmlText(out, fields.name);
            out.lineBytes("</span>");
            out.append(u"<ul class=\"subpoints\" id=\"%1%2\">"_s.arg(scope.idPrefix).arg(++blocks));
            out.endLine();
            open.push_back(node);
            continue;
        }
        out.appendBytes("<li");
        if (!node->parent() && links.mark)
            links.mark(MarkPlace::TopLevelItem, i);
        out.appendBytes(">");
        writeLink(out, fields, i, links);
        if (node->parent() && node->hasChildren()) {
            out.endLine();
            out.lineBytes("<ul>");
            open.push_back(node);
        } else {
            out.lineBytes("</li>");
        }
    }

    if (pageStopsShort(tree, records))
        return false;
    for (; !open.empty(); open.pop_back())
        closeList(out);
    out.line(u"</ul>");
    out.line(u"</nav>");
    return true;
}

bool writeAccessiblePage(const PageSettings& settings, const MenuTree& tree, const LineList& records, PageSink& out) {
    writeHead(settings, out);
    out.line(u"<body>");
    if (!writeMenuNav(tree, records, MenuScope(), MenuLinks(), out))
        return false;
    out.line(u"</body>");
    out.line(u"</html>");
    return true;
}

} // namespace vintrel
