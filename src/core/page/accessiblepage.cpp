// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/page/accessiblepage.h"

#include "core/menu/fields.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/messages.h"
#include "core/page/ownpagelines.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesink.h"
#include "core/page/pagetext.h"

#include <QLatin1StringView>
#include <QStringBuilder>
#include <QStringList>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

using namespace ownpage::accessible;
using ownpage::bytes;

// The browser's own colour of an unvisited link, for buttons that look like links while the flag is set.
constexpr QStringView kLinkTextColor = u"LinkText";

QString colour(std::int32_t value) { return kColorStart % htmlColor(value); }

QStringView decoration(bool underlined) { return underlined ? kUnderline : kNoUnderline; }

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
        families.append(kGeneric.contains(lower) ? lower : QString(kCssQuote % cssString(family) % kCssQuote));
    }
}

// One rule of the style sheet, left out when it has no declaration.
void writeRule(PageSink& out, QStringView selector, const QStringList& declarations) {
    if (declarations.isEmpty())
        return;
    out.append(selector);
    out.append(kRuleStart);
    out.append(declarations.join(kDeclarationSeparator));
    out.line(kRuleEnd);
}

QString scoped(const QString& prefix, QStringView selector) { return prefix % selector; }

// "font-size: 12px" and the other sizes.
QString pixels(QStringView declaration, std::int32_t size) { return declaration % QString::number(size) % kPixels; }

// The bar: the top level in one row. A block lies over the content below its item only while the script runs (it
// marks the nav "scripted"): without it every block stands open below its item. On a narrow screen the menu is a
// column again, which the script folds behind one button.
void writeBarRules(const PageSettings& s, const MenuScope& scope, PageSink& out) {
    const QString& nav = scope.nav;
    const QString scripted = nav + u".scripted"_s;
    const QString background = s.backgroundColorStandard ? u"Canvas"_s : colour(s.backgroundColor);
    out.line(nav + u" > ul {display: flex; flex-wrap: wrap; align-items: flex-start; column-gap: 1.5em}"_s);
    out.line(nav + u" > ul > li {margin: 0; position: relative}"_s);
    out.line(scripted +
             u" > ul > li > .subpoints {position: absolute; top: 100%; left: 0; z-index: 10; "_s
             u"min-width: 12em; padding: 4px 8px; border: 1px solid; background-color: " +
             background + u'}');
    out.line(nav + u" .fold {display: none}"_s);
    out.line(u"@media (max-width: 40em) {"_s);
    out.line(nav + u" > ul {display: block}"_s);
    out.line(nav + u" > ul > li {margin: 0.5em 0}"_s);
    out.line(scripted + u" > ul > li > .subpoints {position: static; min-width: 0; padding: 0; border: 0}"_s);
    out.line(scripted + u" .fold {display: inline-block}"_s);
    out.line(scripted + u" .fold[aria-expanded=\"false\"] + ul {display: none}"_s);
    out.line(u"}"_s);
}

// A fixed text as a script's string: every character past ASCII as an escape, since a page in another encoding
// reads the shared script in its own.
QString asciiScriptString(QStringView text) {
    QString out = u"\""_s;
    for (const QChar c : text) {
        if (c.unicode() < 0x80 && c != u'"' && c != u'\\' && c != u'<')
            out += c;
        else
            out += u"\\u"_s + QString::number(c.unicode(), 16).rightJustified(4, u'0');
    }
    return out + u'"';
}

// The script of the menu, around the lines that depend on its scope.
// Without it every block stays open and every name stays text. It names no item: it finds the blocks by their
// place, so no name reaches a script string.
constexpr QStringView kBefore[] = {
    u"document.addEventListener(\"DOMContentLoaded\", function () {",
    u"    var opened = null;",
    u"    function show(button, open) {",
    u"        button.setAttribute(\"aria-expanded\", open ? \"true\" : \"false\");",
    u"        document.getElementById(button.getAttribute(\"aria-controls\")).hidden = !open;",
    u"    }",
};
constexpr QStringView kAfter[] = {
    u"        var button = document.createElement(\"button\");",
    u"        var list = name.nextElementSibling;",
    u"        button.type = \"button\";",
    u"        button.setAttribute(\"aria-controls\", list.id);",
    u"        if (name.classList.contains(\"opens\"))",
    u"            button.className = \"opens\";",
    u"        while (name.firstChild)",
    u"            button.appendChild(name.firstChild);",
    u"        name.replaceWith(button);",
    // The block that holds the page the visitor is on (or whose own link is that page) stays open, in the column.
    u"        var current = !bar && button.parentElement.querySelector(\"[aria-current=page]\") !== null;",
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
    u"        if (event.key !== \"Escape\")",
    u"            return;",
    u"        if (!opened) {",
    // A folded bar closes as a block does, once no block of it is open.
    u"            if (fold && fold.offsetParent !== null && fold.getAttribute(\"aria-expanded\") === \"true\") {",
    u"                fold.setAttribute(\"aria-expanded\", \"false\");",
    u"                fold.focus();",
    u"            }",
    u"            return;",
    u"        }",
    u"        var button = opened;",
    u"        show(button, false);",
    u"        opened = null;",
    u"        button.focus();",
    u"    });",
    u"});",
};
// The bar's button that folds the whole menu on a narrow screen; the style sheet shows it only there.
constexpr QStringView kFold[] = {
    u"    var all = nav.querySelector(\"ul\");",
    u"    fold = document.createElement(\"button\");",
    u"    fold.type = \"button\";",
    u"    fold.className = \"fold\";",
    u"    fold.setAttribute(\"aria-controls\", all.id);",
    u"    fold.setAttribute(\"aria-expanded\", \"false\");",
    u"    nav.insertBefore(fold, all);",
    u"    nav.classList.add(\"scripted\");",
    u"    fold.addEventListener(\"click\", function () {",
    u"        var open = fold.getAttribute(\"aria-expanded\") !== \"true\";",
    u"        fold.setAttribute(\"aria-expanded\", open ? \"true\" : \"false\");",
    u"    });",
};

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
            page.append(kFontFamily % families.join(kFamilySeparator));
        if (s.fontSize > 0)
            page.append(pixels(kFontSize, s.fontSize));
    }
    if (!s.textColorStandard)
        page.append(kTextColor % colour(s.textColor));
    if (!s.backgroundColorStandard)
        page.append(kBackgroundColor % colour(s.backgroundColor));
    if (!s.backgroundPictureStandard)
        page.append(kBackgroundPictureStart % kCssQuote % cssString(s.backgroundPicture) % kCssQuote %
                    kBackgroundPictureEnd);
    writeRule(out, scope.page, page);

    const QString& nav = scope.nav;
    // The classic page's look: items apart like paragraphs, sub-items line by line, no list bullets.
    out.line(nav + u" ul {list-style: none; margin: 0; padding: 0}"_s);
    out.line(nav + u" > ul > li {margin: 1em 0}"_s);
    out.line(nav + u" > ul > li > a, "_s + nav + u" .block, "_s + nav + u" button {font-weight: bold}"_s);
    if (scope.bar)
        writeBarRules(s, scope, out);
    // Every target at least 24 px square, so the lines stand a little further apart than in the classic page.
    out.line(nav + u" a, "_s + nav +
             u" button {display: inline-block; box-sizing: border-box; min-width: 24px; min-height: 24px; "
             u"padding: 2px 0; vertical-align: top}"_s);
    // A button that looks like the menu's links.
    out.line(nav + u" button {font: inherit; font-weight: bold; text-align: left; background: none; border: 0; "_s
                   u"margin: 0; cursor: pointer}");
    out.line(nav + u" [hidden] {display: none}"_s);
    // The arrow after a block's own link stands apart from it.
    out.line(nav + u" button.opens {margin-inline-start: 4px; padding: 2px 4px}"_s);
    // The name that the button after a block's own link gives readers, which the arrow shows.
    out.line(nav + u" .hidden-name {position: absolute; width: 1px; height: 1px; overflow: hidden; "_s
                   u"clip-path: inset(50%); white-space: nowrap}");

    // The links' colours and lines in the order of the classic page, where the hover rule has the last word.
    const auto linkRule = [&out](const QString& selector, bool standard, std::int32_t color, bool underlined) {
        if (!standard)
            writeRule(out, selector, {kTextColor % colour(color), kTextDecoration % decoration(underlined)});
    };
    const QString& links = scope.links;
    linkRule(scoped(links, kLinkSelector), s.linkStandard, s.linkColor, s.linkUnderlined);
    linkRule(scoped(links, kVisitedLinkSelector), s.visitedLinkStandard, s.visitedLinkColor, s.visitedLinkUnderlined);
    linkRule(scoped(links, kActiveLinkSelector), s.activeLinkStandard, s.activeLinkColor, s.activeLinkUnderlined);
    linkRule(scoped(links, kHoverLinkSelector), s.hoverLinkStandard, s.hoverLinkColor, s.hoverLinkUnderlined);
    if (s.linkStandard)
        writeRule(out, nav + u" button"_s, {kTextColor % kLinkTextColor, kTextDecoration % kUnderline});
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
        out.line(nav + u" li.current-branch > .block, "_s + nav + u" li.current-branch > button, "_s + nav +
                 u" li.current-branch > a {border-left: 4px solid; padding-left: 4px}"_s);
    }

    QStringList subItems;
    if (s.subItemFontSize > 0)
        subItems.append(pixels(kFontSize, s.subItemFontSize));
    if (s.subItemLeftMargin > 0)
        subItems.append(pixels(kLeftMargin, s.subItemLeftMargin));
    // A list inside a sub-item's entry stands in further, as its block does.
    writeRule(out, QString(scoped(links, kSubItemSelector) % kSelectorSeparator % scoped(links, kSubItemListSelector)),
              subItems);
}

void writeMenuScript(const MenuScope& scope, PageSink& out) {
    for (const QStringView line : kBefore)
        out.line(line);
    out.line(scope.bar ? u"    var bar = true;"_s : u"    var bar = false;"_s);
    out.line(u"    var fold = null;"_s);
    if (scope.bar) {
        out.line(u"    var nav = document.querySelector(\""_s + scope.nav + u"\");"_s);
        out.line(u"    if (nav) {"_s);
        for (const QStringView line : kFold)
            out.line(u"    "_s + line.toString());
        out.line(u"        fold.textContent = "_s + asciiScriptString(kMenuName) + u';');
        out.line(u"    }"_s);
    }
    out.line(u"    "_s + kBlockQueryStart + scope.nav + kBlockQueryEnd + u".forEach(function (name) {"_s);
    for (const QStringView line : kAfter)
        out.line(line);
}

namespace {

void writeHead(const PageSettings& s, PageSink& out) {
    for (const QStringView line : kHeadStart)
        out.line(line);
    out.append(kTitleStart);
    // A page needs a title that says something.
    writeHtmlText(out, s.titleStandard || s.title.trimmed().isEmpty() ? kMenuName : QStringView(s.title));
    out.line(kTitleEnd);
    const MenuScope scope;
    out.line(kStyle);
    writeMenuStyleSheet(s, scope, out);
    out.line(kStyleEnd);
    out.line(kScript);
    writeMenuScript(scope, out);
    out.line(kScriptEnd);
    out.line(kHeadEnd);
}

void writeLink(PageSink& out, const RecordFields& fields, int index, const MenuLinks& links) {
    out.appendBytes(bytes(kLinkStart));
    if (links.mark)
        links.mark(MarkPlace::Link, index);
    if (links.address) {
        if (const std::optional<QString> address = links.address(index, fields.link)) {
            out.appendBytes(bytes(kHrefStart));
            writeUrlAttribute(out, *address);
            out.appendBytes(bytes(kAttributeEnd));
        }
    } else {
        out.appendBytes(bytes(kHrefStart));
        writeUrlAttribute(out, fields.link);
        out.appendBytes(bytes(kAttributeEnd));
    }
    if (!fields.target.isEmpty()) {
        out.appendBytes(bytes(kTargetStart));
        writeHtmlText(out, fields.target);
        out.appendBytes(bytes(kAttributeEnd));
        // The page it opens gets no hold on this one.
        if (QLatin1StringView(fields.target).compare(kNewWindowTarget, Qt::CaseInsensitive) == 0)
            out.appendBytes(bytes(kNoOpener));
    }
    out.appendBytes(bytes(kTagEnd));
    writeHtmlText(out, fields.name);
    out.appendBytes(bytes(kLinkEnd));
}

// An entry's link, or its text when it has none: an empty address would lead to the page itself.
void writeEntry(PageSink& out, const RecordFields& fields, int index, const MenuLinks& links) {
    if (!fields.link.isEmpty()) {
        writeLink(out, fields, index, links);
        return;
    }
    out.appendBytes(bytes(kTextStart));
    writeHtmlText(out, fields.name);
    out.appendBytes(bytes(kSpanEnd));
}

void closeList(PageSink& out) {
    out.lineBytes(bytes(kListEnd));
    out.lineBytes(bytes(kItemEnd));
}

} // namespace

bool writeMenuNav(const MenuTree& tree, const LineList& records, const MenuScope& scope, const MenuLinks& links,
                  PageSink& out) {
    const int entries = std::min(records.count(), tree.count());
    out.append(kNavStart);
    if (!scope.navClass.isEmpty())
        out.append(QString(kNavClassStart % scope.navClass % kAttributeEnd));
    out.append(kNavLabelStart);
    out.append(kMenuName);
    out.line(kNavLabelEnd);
    if (scope.bar)
        out.line(QString(kBarListStart % scope.idPrefix % kBarListEnd));
    else
        out.line(kList);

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
        out.appendBytes(bytes(kItemStart));
        if (links.mark)
            links.mark(MarkPlace::Item, i);
        out.appendBytes(bytes(kTagEnd));
        if (!node->parent() && node->hasChildren()) {
            if (fields.link.isEmpty()) {
                out.appendBytes(bytes(kBlockName));
                writeHtmlText(out, fields.name);
            } else {
                // The section's own page stays a link; the button the script makes after it opens the block.
                writeLink(out, fields, i, links);
                out.appendBytes(bytes(kOpensStart));
                out.append(messages::subMenuOf());
                out.appendBytes(bytes(kOpensNameSeparator));
                writeHtmlText(out, fields.name);
                // The arrow as a reference: the window's text area holds Windows-1252 only.
                out.appendBytes(bytes(kOpensEnd));
            }
            out.lineBytes(bytes(kSpanEnd));
            out.line(QString(kBlockListStart % scope.idPrefix % QString::number(++blocks) % kBlockListEnd));
            open.push_back(node);
            continue;
        }
        writeEntry(out, fields, i, links);
        if (node->parent() && node->hasChildren()) {
            out.endLine();
            out.line(kList);
            open.push_back(node);
        } else {
            out.lineBytes(bytes(kItemEnd));
        }
    }

    if (pageStopsShort(tree, records))
        return false;
    for (; !open.empty(); open.pop_back())
        closeList(out);
    out.lineBytes(bytes(kListEnd));
    out.line(kNavEnd);
    return true;
}

bool writeAccessiblePage(const PageSettings& settings, const MenuTree& tree, const LineList& records, PageSink& out) {
    writeHead(settings, out);
    out.line(kBody);
    if (!writeMenuNav(tree, records, MenuScope(), MenuLinks(), out))
        return false;
    out.line(kBodyEnd);
    out.line(kHtmlEnd);
    return true;
}

} // namespace vintrel
