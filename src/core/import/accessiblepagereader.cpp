// SPDX-License-Identifier: GPL-3.0-or-later
// Reading back the accessible page. The reader follows its writer (accessiblepage.cpp) line by line, on the fixed
// lines both take from ownpagelines.h; a page that differs anywhere is not taken as Vintrel's and goes to the list
// reader.
#include "core/import/ownpage.h"
#include "core/import/ownpagecursor.h"
#include "core/page/accessiblepage.h"
#include "core/page/ownpagelines.h"

#include <QStringBuilder>
#include <QStringView>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

using ownpage::Cursor;
using ownpage::Lines;
using namespace ownpage::accessible;

QString unescapeHtml(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            static constexpr std::pair<QStringView, char16_t> kReferences[] = {
                {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}};
            const auto* found = std::find_if(std::begin(kReferences), std::end(kReferences),
                                             [&](const auto& r) { return text.sliced(i).startsWith(r.first); });
            if (found != std::end(kReferences)) {
                out += QChar(found->second);
                i += found->first.size() - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// A CSS string's text after its opening quote, up to its closing one (which is taken too), with the generator's
// escapes undone.
std::optional<QString> readCssString(Cursor& line) {
    QString text;
    const QStringView rest = line.rest();
    qsizetype i = 0;
    for (; i < rest.size() && rest[i] != u'"'; ++i) {
        if (rest[i] != u'\\') {
            text += rest[i];
            continue;
        }
        const QStringView escape = rest.sliced(i);
        if (escape.startsWith(u"\\3C ")) {
            text += u'<';
            i += 3;
        } else if (escape.startsWith(u"\\FFFD ")) {
            text += QChar(0xFFFD);
            i += 5;
        } else if (escape.size() > 1) {
            text += escape[1];
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (i == rest.size())
        return std::nullopt;
    line.take(rest.first(i + 1));
    return text;
}

// A family the way the font setting must hold it for the style sheet to name it again: quotes around it only where
// the writer would take a name's own quotes away.
QString familySetting(const QString& family) {
    const bool quoted =
        family.size() >= 2 && (family.front() == u'"' || family.front() == u'\'') && family.back() == family.front();
    return quoted ? u'"' + family + u'"' : family;
}

bool readFamilies(Cursor& rule, PageSettings& s) {
    QStringList families;
    do {
        if (rule.take(kCssQuote)) {
            const auto family = readCssString(rule);
            if (!family)
                return false;
            families.append(familySetting(*family));
        } else {
            qsizetype end = 0;
            const QStringView rest = rule.rest();
            while (end < rest.size() && (rest[end].isLetter() || rest[end] == u'-'))
                ++end;
            if (end == 0)
                return false;
            families.append(rest.first(end).toString());
            rule.take(rest.first(end));
        }
    } while (rule.take(kFamilySeparator));
    s.font = families.takeFirst();
    s.alternativeFont = families.join(kFamilySeparator);
    return true;
}

// "body {font-family: ...; font-size: Npx; color: #...; background-color: #...; background-image: url("...")}"
bool readPageRule(Cursor rule, PageSettings& s) {
    bool first = true;
    const auto declaration = [&](QStringView name) {
        // Taken whole or not at all.
        Cursor next = rule;
        if ((!first && !next.take(kDeclarationSeparator)) || !next.take(name))
            return false;
        rule = next;
        first = false;
        return true;
    };
    if (declaration(kFontFamily)) {
        s.fontStandard = false;
        if (!readFamilies(rule, s))
            return false;
    }
    if (declaration(kFontSize)) {
        s.fontStandard = false;
        const auto size = rule.number();
        if (!size || !rule.take(kPixels))
            return false;
        s.fontSize = *size;
    }
    if (declaration(kTextColor)) {
        const auto color = rule.take(kColorStart) ? rule.color() : std::nullopt;
        if (!color)
            return false;
        s.textColorStandard = false;
        s.textColor = *color;
    }
    if (declaration(kBackgroundColor)) {
        const auto color = rule.take(kColorStart) ? rule.color() : std::nullopt;
        if (!color)
            return false;
        s.backgroundColorStandard = false;
        s.backgroundColor = *color;
    }
    if (declaration(kBackgroundPictureStart)) {
        const auto picture = rule.take(kCssQuote) ? readCssString(rule) : std::nullopt;
        if (!picture || !rule.take(kBackgroundPictureEnd))
            return false;
        s.backgroundPictureStandard = false;
        s.backgroundPicture = *picture;
    }
    return !first && rule.take(kRuleEnd) && rule.atEnd();
}

// "a:link {color: #...; text-decoration: ...}" and the others, which carry a link flag's values.
bool readLinkRule(QStringView line, QStringView selector, bool& standard, std::int32_t& color, bool& underlined) {
    Cursor rule(line);
    if (!rule.take(selector) || !rule.take(kRuleStart) || !rule.take(kTextColor) || !rule.take(kColorStart))
        return false;
    const auto value = rule.color();
    if (!value || !rule.take(kDeclarationSeparator) || !rule.take(kTextDecoration))
        return false;
    const bool underline = rule.take(kUnderline);
    if ((!underline && !rule.take(kNoUnderline)) || !rule.take(kRuleEnd) || !rule.atEnd())
        return false;
    standard = false;
    color = *value;
    underlined = underline;
    return true;
}

bool readSubItemRule(QStringView line, PageSettings& s) {
    Cursor rule(line);
    if (!rule.take(kSubItemSelector) || !rule.take(kSelectorSeparator) || !rule.take(kSubItemListSelector) ||
        !rule.take(kRuleStart))
        return false;
    bool any = false;
    if (rule.take(kFontSize)) {
        const auto size = rule.number();
        if (!size || !rule.take(kPixels))
            return false;
        s.subItemFontSize = *size;
        any = true;
    }
    if (Cursor next = rule; (!any || next.take(kDeclarationSeparator)) && next.take(kLeftMargin)) {
        rule = next;
        const auto margin = rule.number();
        if (!margin || !rule.take(kPixels))
            return false;
        s.subItemLeftMargin = *margin;
        any = true;
    }
    if (!any || !rule.take(kRuleEnd) || !rule.atEnd())
        return false;
    s.subItemStandard = false;
    return true;
}

bool readAccessibleHead(Lines& lines, PageSettings& s) {
    for (const QStringView line : kHeadStart) {
        if (!lines.take(line))
            return false;
    }
    if (lines.atEnd())
        return false;
    Cursor titleLine(lines.current());
    const auto title = titleLine.take(kTitleStart) ? titleLine.before(kTitleEnd) : std::nullopt;
    if (!title)
        return false;
    // The page names itself "Menü" when the setting gives no title.
    if (*title != kMenuName) {
        s.titleStandard = false;
        s.title = unescapeHtml(*title);
    }
    lines.skip();
    if (!lines.take(kStyle))
        return false;
    if (Cursor rule(lines.atEnd() ? QStringView() : QStringView(lines.current()));
        rule.take(kPageSelector) && rule.take(kRuleStart)) {
        if (!readPageRule(rule, s))
            return false;
        lines.skip();
    }
    // The lines every page has stand between the rules read here; the comparison with the page written again
    // (pageimport.cpp) sees whether they are as they should be.
    for (; !lines.atEnd() && lines.current() != kStyleEnd; lines.skip()) {
        const QString& line = lines.current();
        (void)(readLinkRule(line, kLinkSelector, s.linkStandard, s.linkColor, s.linkUnderlined) ||
               readLinkRule(line, kVisitedLinkSelector, s.visitedLinkStandard, s.visitedLinkColor,
                            s.visitedLinkUnderlined) ||
               readLinkRule(line, kActiveLinkSelector, s.activeLinkStandard, s.activeLinkColor,
                            s.activeLinkUnderlined) ||
               readLinkRule(line, kHoverLinkSelector, s.hoverLinkStandard, s.hoverLinkColor, s.hoverLinkUnderlined) ||
               readSubItemRule(line, s));
    }
    if (!lines.take(kStyleEnd) || !lines.take(kScript))
        return false;
    while (!lines.atEnd() && lines.current() != kScriptEnd)
        lines.skip();
    return lines.take(kScriptEnd) && lines.take(kHeadEnd) && lines.take(kBody) &&
           lines.take(QString(kNavStart % kNavLabelStart % kMenuName % kNavLabelEnd)) && lines.take(kList);
}

// `<a href="ADDRESS"` with ` target="TARGET"` (and the rel the writer adds), then `>NAME</a>`.
bool readAccessibleLink(Cursor& line, MenuItem& item) {
    if (!line.take(kLinkStart) || !line.take(kHrefStart))
        return false;
    const auto link = line.until(kAttributeEnd.front());
    if (!link)
        return false;
    // The address attribute holds no reference but "&amp;".
    item.link = link->toString().replace(u"&amp;"_s, u"&"_s);
    if (line.take(kTargetStart)) {
        const auto target = line.until(kAttributeEnd.front());
        if (!target)
            return false;
        item.target = unescapeHtml(*target);
        line.take(kNoOpener);
    }
    if (!line.take(kTagEnd))
        return false;
    const auto name = line.text(kLinkEnd);
    if (!name)
        return false;
    item.name = unescapeHtml(*name);
    return true;
}

bool readAccessibleEntries(Lines& lines, std::vector<ReadItem>& items) {
    // How many lists are open below the nav's own, each in its item's entry.
    int depth = 0;
    while (!lines.atEnd()) {
        const QString& current = lines.current();
        if (current == kListEnd && depth > 0) {
            if (!lines.take(kListEnd) || !lines.take(kItemEnd))
                return false;
            --depth;
            continue;
        }
        if (current == kListEnd)
            break;
        ReadItem read;
        read.line = lines.lineNumber();
        read.item.depth = depth;
        Cursor line(current);
        if (!line.take(kItemStart) || !line.take(kTagEnd))
            return false;
        if (depth == 0 && line.take(kBlockName)) {
            const auto name = line.before(kSpanEnd);
            if (!name || !lines.ahead(1).startsWith(kBlockListStart))
                return false;
            read.item.name = unescapeHtml(*name);
            lines.skip(2);
            ++depth;
        } else if (depth == 0 && readAccessibleLink(line, read.item) && line.take(kOpensStart)) {
            // A block with a link of its own: the button's hidden name repeats the item's and the arrow follows,
            // which the comparison with the page written again checks; here only the two spans' ends.
            if (!line.before(QString(kSpanEnd % kSpanEnd)) || !lines.ahead(1).startsWith(kBlockListStart))
                return false;
            lines.skip(2);
            ++depth;
        } else {
            line = Cursor(current);
            line.take(kItemStart);
            line.take(kTagEnd);
            if (line.take(kTextStart)) {
                // An entry without a link.
                const auto name = line.text(kSpanEnd);
                if (!name)
                    return false;
                read.item.name = unescapeHtml(*name);
            } else if (!readAccessibleLink(line, read.item)) {
                return false;
            }
            lines.skip();
            if (!line.take(kItemEnd)) {
                if (depth == 0 || !line.atEnd() || !lines.take(kList))
                    return false;
                ++depth;
            } else if (!line.atEnd()) {
                return false;
            }
        }
        items.push_back(std::move(read));
    }
    // A page that stops short ends after its last entry.
    if (lines.atEnd())
        return true;
    return lines.take(kListEnd) && lines.take(kNavEnd) && lines.take(kBodyEnd) && lines.take(kHtmlEnd) && lines.atEnd();
}

} // namespace

bool looksLikeAccessiblePage(QByteArrayView page) {
    // The menu's name only as far as its ASCII, which every encoding writes alike.
    static const QByteArray nav = QString(kNavStart % kNavLabelStart % kMenuName.first(3)).toLatin1();
    static const QByteArray blocks = QString(kBlockQueryStart % MenuScope().nav % kBlockQueryEnd).toLatin1();
    return page.contains(nav) && page.contains(blocks);
}

std::optional<OwnPage> readAccessiblePage(const QStringList& text) {
    OwnPage page;
    Lines lines(text);
    if (!readAccessibleHead(lines, page.settings) || !readAccessibleEntries(lines, page.items))
        return std::nullopt;
    return page;
}

} // namespace vintrel
