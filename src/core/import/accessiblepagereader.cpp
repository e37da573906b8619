// SPDX-License-Identifier: GPL-3.0-or-later
// Reading back the accessible page. The reader follows its writer (accessiblepage.cpp) line by line, on the fixed
// lines both take from ownpagelines.h; a page that differs anywhere is not taken as Vintrel's and goes to the list
// reader.
#include "core/import/ownpage.h"
#include "core/import/ownpagecursor.h"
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

// A CSS string's text after its opening quote, up to its closing one, with the generator's escapes undone.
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
        if (rule.take(u"\"")) {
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
    } while (rule.take(u", "));
    s.font = families.takeFirst();
    s.alternativeFont = families.join(u", ");
    return true;
}

// "body {font-family: ...; font-size: Npx; color: #...; background-color: #...; background-image: url("...")}"
bool readPageRule(Cursor rule, PageSettings& s) {
    bool first = true;
    const auto declaration = [&](QStringView name) {
        if (!rule.take((first ? u""_s : u"; "_s) + name.toString()))
            return false;
        first = false;
        return true;
    };
    if (declaration(u"font-family: ")) {
        s.fontStandard = false;
        if (!readFamilies(rule, s))
            return false;
    }
    if (declaration(u"font-size: ")) {
        s.fontStandard = false;
        const auto size = rule.number();
        if (!size || !rule.take(u"px"))
            return false;
        s.fontSize = *size;
    }
    if (declaration(u"color: #")) {
        const auto color = rule.color();
        if (!color)
            return false;
        s.textColorStandard = false;
        s.textColor = *color;
    }
    if (declaration(u"background-color: #")) {
        const auto color = rule.color();
        if (!color)
            return false;
        s.backgroundColorStandard = false;
        s.backgroundColor = *color;
    }
    if (declaration(u"background-image: url(\"")) {
        const auto picture = readCssString(rule);
        if (!picture || !rule.take(u")"))
            return false;
        s.backgroundPictureStandard = false;
        s.backgroundPicture = *picture;
    }
    return !first && rule.take(u"}") && rule.atEnd();
}

// "a:link {color: #...; text-decoration: ...}" and the others, which carry a link flag's values.
bool readLinkRule(QStringView line, QStringView selector, bool& standard, std::int32_t& color, bool& underlined) {
    Cursor rule(line);
    if (!rule.take(selector) || !rule.take(u" {color: #"))
        return false;
    const auto value = rule.color();
    if (!value || !rule.take(u"; text-decoration: "))
        return false;
    const bool underline = rule.take(u"underline");
    if ((!underline && !rule.take(u"none")) || !rule.take(u"}") || !rule.atEnd())
        return false;
    standard = false;
    color = *value;
    underlined = underline;
    return true;
}

bool readSubItemRule(QStringView line, PageSettings& s) {
    Cursor rule(line);
    if (!rule.take(u".subpoints, .subpoints ul {"))
        return false;
    bool any = false;
    if (rule.take(u"font-size: ")) {
        const auto size = rule.number();
        if (!size || !rule.take(u"px"))
            return false;
        s.subItemFontSize = *size;
        any = true;
    }
    if (rule.take(any ? u"; margin-left: " : u"margin-left: ")) {
        const auto margin = rule.number();
        if (!margin || !rule.take(u"px"))
            return false;
        s.subItemLeftMargin = *margin;
        any = true;
    }
    if (!any || !rule.take(u"}") || !rule.atEnd())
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
    if (!lines.atEnd() && lines.current().startsWith(u"body {")) {
        Cursor rule(lines.current());
        rule.take(u"body {");
        if (!readPageRule(rule, s))
            return false;
        lines.skip();
    }
    // The lines every page has stand between the rules read here; the comparison with the page written again
    // (pageimport.cpp) sees whether they are as they should be.
    for (; !lines.atEnd() && lines.current() != kStyleEnd; lines.skip()) {
        const QString& line = lines.current();
        (void)(readLinkRule(line, u"a:link", s.linkStandard, s.linkColor, s.linkUnderlined) ||
               readLinkRule(line, u"a:visited", s.visitedLinkStandard, s.visitedLinkColor, s.visitedLinkUnderlined) ||
               readLinkRule(line, u"a:active", s.activeLinkStandard, s.activeLinkColor, s.activeLinkUnderlined) ||
               readLinkRule(line, u"a:hover", s.hoverLinkStandard, s.hoverLinkColor, s.hoverLinkUnderlined) ||
               readSubItemRule(line, s));
    }
    if (!lines.take(kStyleEnd) || !lines.take(kScript))
        return false;
    while (!lines.atEnd() && lines.current() != kScriptEnd)
        lines.skip();
    return lines.take(kScriptEnd) && lines.take(kHeadEnd) && lines.take(kBody) &&
           lines.take(QString(u"<nav aria-label=\"" % kMenuName % u"\">")) && lines.take(u"<ul>");
}

// `<a href="ADDRESS"` with ` target="TARGET"` (and the rel the writer adds), then `>NAME</a>`.
bool readAccessibleLink(Cursor& line, MenuItem& item) {
    if (!line.take(u"<a href=\""))
        return false;
    const auto link = line.until(u'"');
    if (!link)
        return false;
    // The address attribute holds no reference but "&amp;".
    item.link = link->toString().replace(u"&amp;"_s, u"&"_s);
    if (line.take(u" target=\"")) {
        const auto target = line.until(u'"');
        if (!target)
            return false;
        item.target = unescapeHtml(*target);
        line.take(u" rel=\"noopener\"");
    }
    if (!line.take(u">"))
        return false;
    const auto name = line.until(u'<');
    if (!name || !line.take(u"/a>"))
        return false;
    item.name = unescapeHtml(*name);
    return true;
}

bool readAccessibleEntries(Lines& lines, std::vector<ReadItem>& items) {
    // How many lists are open below the nav's own, each in its item's entry.
    int depth = 0;
    while (!lines.atEnd()) {
        const QString& current = lines.current();
        if (current == u"</ul>" && depth > 0) {
            if (!lines.take(u"</ul>") || !lines.take(u"</li>"))
                return false;
            --depth;
            continue;
        }
        if (current == u"</ul>")
            break;
        ReadItem read;
        read.line = lines.lineNumber();
        read.item.depth = depth;
        Cursor line(current);
        if (!line.take(u"<li>"))
            return false;
        if (depth == 0 && line.take(u"<span class=\"block\">")) {
            const auto name = line.before(u"</span>");
            if (!name || !lines.ahead(1).startsWith(u"<ul class=\"subpoints\" id=\""))
                return false;
            read.item.name = unescapeHtml(*name);
            lines.skip(2);
            ++depth;
        } else if (depth == 0 && readAccessibleLink(line, read.item) &&
                   line.take(u"<span class=\"block opens\" hidden><span class=\"hidden-name\">")) {
            // A block with a link of its own: the button's hidden name repeats the item's, which the comparison
            // with the page written again checks.
            if (!line.before(u"</span></span>") || !lines.ahead(1).startsWith(u"<ul class=\"subpoints\" id=\""))
                return false;
            lines.skip(2);
            ++depth;
        } else {
            line = Cursor(current);
            line.take(u"<li>");
            if (line.take(u"<span class=\"text\">")) {
                // An entry without a link.
                const auto name = line.until(u'<');
                if (!name || !line.take(u"/span>"))
                    return false;
                read.item.name = unescapeHtml(*name);
            } else if (!readAccessibleLink(line, read.item)) {
                return false;
            }
            lines.skip();
            if (!line.take(u"</li>")) {
                if (depth == 0 || !line.atEnd() || !lines.take(u"<ul>"))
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
    return lines.take(u"</ul>") && lines.take(kNavEnd) && lines.take(kBodyEnd) && lines.take(kHtmlEnd) && lines.atEnd();
}

} // namespace

bool looksLikeAccessiblePage(QByteArrayView page) {
    return page.contains("<nav aria-label=\"Men") && page.contains("document.querySelectorAll(\"nav span.block\")");
}

std::optional<OwnPage> readAccessiblePage(const QStringList& text) {
    OwnPage page;
    Lines lines(text);
    if (!readAccessibleHead(lines, page.settings) || !readAccessibleEntries(lines, page.items))
        return std::nullopt;
    return page;
}

} // namespace vintrel
