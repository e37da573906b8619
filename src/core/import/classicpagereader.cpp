// SPDX-License-Identifier: GPL-3.0-or-later
// Reading back the classic page. The reader follows its writer (pagegenerator.cpp) line by line, on the fixed lines
// both take from ownpagelines.h; a page that differs anywhere is not taken as Vintrel's and goes to the list reader.
#include "core/import/ownpage.h"
#include "core/import/ownpagecursor.h"
#include "core/page/ownpagelines.h"

#include <QStringBuilder>
#include <QStringView>

#include <optional>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

using ownpage::Cursor;
using ownpage::Lines;
using namespace ownpage::classic;

QString unquoteAttribute(QStringView text) { return text.toString().replace(u"&quot;"_s, u"\""_s); }

// The text between the apostrophes of togglediv('...') in the classic page: `\\`, `\'` and `&quot;` undone.
std::optional<QString> readAttributeScriptString(Cursor& line) {
    QString text;
    QStringView rest = line.rest();
    qsizetype i = 0;
    for (; i < rest.size() && rest[i] != u'\''; ++i) {
        if (rest[i] == u'\\') {
            if (++i == rest.size())
                return std::nullopt;
            text += rest[i];
        } else if (rest.sliced(i).startsWith(u"&quot;")) {
            text += u'"';
            i += 5;
        } else {
            text += rest[i];
        }
    }
    if (i == rest.size())
        return std::nullopt;
    line.take(rest.first(i));
    return text;
}

// `<a href="LINK" ` and, with a target, `target="TARGET"`, as the classic page writes a link.
bool readClassicLink(Cursor& line, MenuItem& item) {
    if (!line.take(kLinkStart))
        return false;
    const auto link = line.until(u'"');
    if (!link || !line.take(kLinkHrefEnd.sliced(1)))
        return false;
    item.link = unquoteAttribute(*link);
    if (line.take(kTargetStart)) {
        const auto target = line.until(u'"');
        if (!target)
            return false;
        item.target = unquoteAttribute(*target);
    }
    return true;
}

bool readUnderlineRule(Lines& lines, QStringView selector, bool& standard, bool& underlined) {
    for (const bool underline : {true, false}) {
        if (lines.take(QString(selector % kDecorationRule % (underline ? kUnderline : kNoUnderline) % kRuleEnd))) {
            standard = false;
            underlined = underline;
            return true;
        }
    }
    return false;
}

bool readClassicHead(Lines& lines, PageSettings& s) {
    if (!lines.take(kHtml) || !lines.take(kHead))
        return false;
    if (!lines.atEnd() && lines.current() != kStyle) {
        Cursor title(lines.current());
        const auto text = title.take(kTitleStart) ? title.before(kTitleEnd) : std::nullopt;
        if (!text)
            return false;
        s.titleStandard = false;
        s.title = text->toString();
        lines.skip();
    }
    if (!lines.take(kStyle))
        return false;
    readUnderlineRule(lines, kLinkSelector, s.linkStandard, s.linkUnderlined);
    readUnderlineRule(lines, kVisitedLinkSelector, s.visitedLinkStandard, s.visitedLinkUnderlined);
    readUnderlineRule(lines, kActiveLinkSelector, s.activeLinkStandard, s.activeLinkUnderlined);
    if (!lines.atEnd() && lines.current().startsWith(QString(kHoverLinkSelector % u' '))) {
        Cursor hover(lines.current());
        if (!hover.take(kHoverLinkSelector) || !hover.take(kDecorationRule))
            return false;
        s.hoverLinkUnderlined = hover.take(kUnderline);
        if (!s.hoverLinkUnderlined && !hover.take(kNoUnderline))
            return false;
        const auto color = hover.take(kHoverColor) ? hover.color() : std::nullopt;
        if (!color || !hover.take(kHoverRuleEnd) || !hover.atEnd())
            return false;
        s.hoverLinkStandard = false;
        s.hoverLinkColor = *color;
        lines.skip();
    }
    if (lines.take(kSubItemSelector)) {
        if (!lines.take(kBlockStart))
            return false;
        s.subItemStandard = false;
        const auto size = [&lines](QStringView head, std::int32_t& value) {
            Cursor line(lines.current());
            if (lines.atEnd() || !line.take(head))
                return true;
            const auto number = line.number();
            if (!number || !line.take(kPixelsEnd) || !line.atEnd())
                return false;
            value = *number;
            lines.skip();
            return true;
        };
        if (!size(kSubItemFontSize, s.subItemFontSize) || !size(kSubItemLeftMargin, s.subItemLeftMargin) ||
            !lines.take(kBlockEnd))
            return false;
    }
    if (!lines.take(kStyleEnd))
        return false;
    for (const QStringView line : kScriptStart) {
        if (!lines.take(line))
            return false;
    }
    // The hide lines name the blocks again; the entries below say all there is.
    while (!lines.atEnd() && lines.current().startsWith(kHideStart) && lines.current().endsWith(kHideEnd))
        lines.skip();
    for (const QStringView line : kScriptEnd) {
        if (!lines.take(line))
            return false;
    }
    return true;
}

// "font-family: F1, F2;font-size: Npx;" with each part optional, as the body's style attribute holds the font.
bool readClassicFont(QStringView style, PageSettings& s) {
    s.fontStandard = false;
    Cursor font(style);
    if (font.take(kFontFamily)) {
        QStringView families = font.rest();
        // The size's declaration ends the attribute; a family name may hold anything but a double quote.
        const qsizetype sizeAt = families.lastIndexOf(QString(kDeclarationEnd % kFontSize));
        if (sizeAt >= 0) {
            Cursor size(families.sliced(sizeAt + kDeclarationEnd.size()));
            size.take(kFontSize);
            const auto number = size.number();
            if (number && size.take(kPixelsEnd) && size.atEnd()) {
                s.fontSize = *number;
                families = families.first(sizeAt);
            }
        }
        const qsizetype comma = families.indexOf(kFamilySeparator);
        s.font = unquoteAttribute(comma < 0 ? families : families.first(comma));
        if (comma >= 0)
            s.alternativeFont = unquoteAttribute(families.sliced(comma + kFamilySeparator.size()));
        return !s.font.isEmpty();
    }
    if (!font.take(kFontSize))
        return false;
    const auto number = font.number();
    if (!number || !font.take(kPixelsEnd) || !font.atEnd())
        return false;
    s.fontSize = *number;
    return true;
}

bool readClassicBody(Lines& lines, PageSettings& s) {
    if (lines.atEnd())
        return false;
    Cursor body(lines.current());
    if (!body.take(kBodyStart))
        return false;
    if (body.take(kBackground)) {
        const auto picture = body.until(u'"');
        if (!picture || !body.take(kAttributeEnd.sliced(1)))
            return false;
        s.backgroundPictureStandard = false;
        s.backgroundPicture = unquoteAttribute(*picture);
    }
    struct ColourAttribute {
        QStringView head;
        std::int32_t PageSettings::*value;
        bool PageSettings::*standard;
    };
    const ColourAttribute colours[] = {
        {kBackgroundColorAttribute, &PageSettings::backgroundColor, &PageSettings::backgroundColorStandard},
        {kTextColorAttribute, &PageSettings::textColor, &PageSettings::textColorStandard},
        {kLinkColorAttribute, &PageSettings::linkColor, nullptr},
        {kVisitedLinkColorAttribute, &PageSettings::visitedLinkColor, nullptr},
        {kActiveLinkColorAttribute, &PageSettings::activeLinkColor, nullptr},
    };
    for (const ColourAttribute& attribute : colours) {
        if (!body.take(QString(attribute.head % kColorAttributeStart)))
            continue;
        const auto color = body.color();
        if (!color || !body.take(kAttributeEnd))
            return false;
        s.*attribute.value = *color;
        // The link colours' flags come with their style rules.
        if (attribute.standard)
            s.*attribute.standard = false;
    }
    if (body.take(kStyleAttribute)) {
        const auto style = body.until(u'"');
        if (!style || !readClassicFont(*style, s))
            return false;
    }
    if (!body.take(kBodyEnd) || !body.atEnd())
        return false;
    lines.skip();
    return true;
}

// The menu entries: plain and toggle entries at the top level, sub-item entries in a block. The page says of each
// sub-item only whether it is the last child of its parent (the closing pair after it), so the levels below the
// first are taken as shallow as that allows: the next sub-item is a sibling while its list is open, and a child of
// the one before once that list is closed. Every tree read so writes the same entries.
bool readClassicEntries(Lines& lines, std::vector<ReadItem>& items) {
    bool inBlock = false;
    bool listOpen = false;
    int listDepth = 0;
    while (!lines.atEnd() && lines.current() != kBodyClose) {
        ReadItem read;
        read.line = lines.lineNumber();
        MenuItem& item = read.item;
        Cursor line(lines.current());
        if (line.take(kToggleStart) && lines.ahead(1).startsWith(kBlockDivStart) && lines.ahead(2) == kBlockParagraph) {
            const auto name = readAttributeScriptString(line);
            if (!name || !line.take(kToggleNameStart) || line.before(kStrongEntryEnd) != QStringView(*name))
                return false;
            item.name = *name;
            inBlock = listOpen = true;
            listDepth = 1;
            lines.skip(3);
        } else if (Cursor plain(lines.current()); plain.take(kItemStart)) {
            const auto name = readClassicLink(plain, item) && plain.take(kItemNameStart) ? plain.before(kStrongEntryEnd)
                                                                                         : std::nullopt;
            if (!name)
                return false;
            item.name = name->toString();
            inBlock = false;
            lines.skip();
        } else {
            Cursor sub(lines.current());
            const auto name = inBlock && readClassicLink(sub, item) && sub.take(kSubItemNameStart)
                                  ? sub.before(kSubItemEnd)
                                  : std::nullopt;
            if (!name)
                return false;
            item.name = name->toString();
            if (!listOpen) {
                listDepth = items.back().item.depth + 1;
                listOpen = true;
            }
            item.depth = listDepth;
            lines.skip();
            if (lines.take(kParagraphEnd)) {
                if (!lines.take(kDivEnd))
                    return false;
                listOpen = false;
            }
        }
        items.push_back(std::move(read));
    }
    // A page that stops short (more records than menu items) has no end.
    if (lines.atEnd())
        return true;
    return lines.take(kBodyClose) && lines.take(kHtmlEnd) && lines.atEnd();
}

} // namespace

bool looksLikeClassicPage(QByteArrayView page) {
    static const QByteArray script = '\n' + kScriptStart[1].toLatin1();
    static const QByteArray html = kHtml.toLatin1();
    return page.contains(script) && page.contains(html) && !looksLikeAccessiblePage(page);
}

std::optional<OwnPage> readClassicPage(const QStringList& text) {
    OwnPage page;
    Lines lines(text);
    if (!readClassicHead(lines, page.settings) || !readClassicBody(lines, page.settings) ||
        !readClassicEntries(lines, page.items))
        return std::nullopt;
    return page;
}

} // namespace vintrel
