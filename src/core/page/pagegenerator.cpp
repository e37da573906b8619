#include "core/page/pagegenerator.h"

#include "core/menu/fields.h"
#include "core/menu/menutree.h"
#include "core/page/pagetext.h"

#include <QStringBuilder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

QString hexByte(std::uint32_t byte) { return QString::number(byte & 0xFFu, 16).toUpper().rightJustified(2, u'0'); }

QString underline(bool underlined) { return underlined ? u"underline"_s : u"none"_s; }

// `<a href="link" ` and, only with a target, `target="..."` without a blank after it.
void appendLink(QString& line, const QString& link, const QString& target) {
    line += u"<a href=\"";
    line += attributeText(link);
    line += u"\" ";
    if (!target.isEmpty()) {
        line += u"target=\"";
        line += attributeText(target);
        line += u'"';
    }
}

QString fontAttribute(const PageSettings& s) {
    const QString size = s.fontSize > 0 ? u"font-size: "_s % QString::number(s.fontSize) % u"px;"_s : QString();
    if (s.font.isEmpty())
        return size.isEmpty() ? QString() : u"style=\""_s % size % u"\""_s;
    QString family = u"font-family: "_s % attributeText(s.font);
    if (!s.alternativeFont.isEmpty())
        family += u", "_s % attributeText(s.alternativeFont);
    if (!size.isEmpty())
        family += u';' % size;
    return u"style=\""_s % family % u"\""_s;
}

QString bodyLine(const PageSettings& s) {
    QString line = u"<body "_s;
    const auto colour = [&line](QStringView attribute, std::int32_t value) {
        line += attribute % u"=\"#"_s % colortohtml(value) % u"\" "_s;
    };
    if (!s.backgroundPictureStandard)
        line += u"background=\""_s % attributeText(s.backgroundPicture) % u"\" "_s;
    if (!s.backgroundColorStandard)
        colour(u"bgcolor", s.backgroundColor);
    if (!s.textColorStandard)
        colour(u"text", s.textColor);
    if (!s.linkStandard)
        colour(u"link", s.linkColor);
    if (!s.visitedLinkStandard)
        colour(u"vlink", s.visitedLinkColor);
    if (!s.activeLinkStandard)
        colour(u"alink", s.activeLinkColor);
    if (!s.fontStandard)
        line += fontAttribute(s);
    line += u'>';
    return line;
}

void appendHead(const PageSettings& s, QStringList& lines) {
    lines.append(u"<html>"_s);
    lines.append(u"<head>"_s);
    if (!s.titleStandard)
        lines.append(u"<title>"_s % s.title % u"</title>"_s);
    lines.append(u"<style>"_s);
    if (!s.linkStandard)
        lines.append(u"a:link {text-decoration: "_s % underline(s.linkUnderlined) % u'}');
    if (!s.visitedLinkStandard)
        lines.append(u"a:visited {text-decoration: "_s % underline(s.visitedLinkUnderlined) % u'}');
    if (!s.activeLinkStandard)
        lines.append(u"a:active {text-decoration: "_s % underline(s.activeLinkUnderlined) % u'}');
    if (!s.hoverLinkStandard)
        lines.append(u"a:hover {text-decoration: "_s % underline(s.hoverLinkUnderlined) % u";color: #"_s %
                     colortohtml(s.hoverLinkColor) % u";}"_s);
    // A size given while the flag is set still gets its rule.
    if (!s.subItemStandard || s.subItemFontSize > 0 || s.subItemLeftMargin > 0) {
        lines.append(u".subpoints"_s);
        lines.append(u"{"_s);
        if (s.subItemFontSize > 0)
            lines.append(u"\tfont-size: "_s % QString::number(s.subItemFontSize) % u"px;"_s);
        if (s.subItemLeftMargin > 0)
            lines.append(u"\tmargin-left:"_s % QString::number(s.subItemLeftMargin) % u"px;"_s);
        lines.append(u"}"_s);
    }
    lines.append(u"</style>"_s);
}

} // namespace

QString colortohtml(std::int32_t color) {
    const auto c = static_cast<std::uint32_t>(color);
    return hexByte(c) % hexByte(c >> 8) % hexByte(c >> 16);
}

bool appendPage(const PageSettings& settings, const MenuTree& tree, const QStringList& records, QStringList& lines) {
    appendHead(settings, lines);

    lines.append(u"<script>"_s);
    lines.append(u"function togglediv(x)"_s);
    lines.append(u"{"_s);
    lines.append(u"if (document.all[x].style.display == \"none\")"_s);
    lines.append(u"{"_s);
    const qsizetype hidePosition = lines.size();
    lines.append(u"document.all[x].style.display = \"block\";"_s);
    lines.append(u"}"_s);
    lines.append(u"}"_s);
    lines.append(u"</script>"_s);
    lines.append(u"</head>"_s);

    lines.append(bodyLine(settings));

    // Each block's hide line goes in above the ones before it; they are gathered here and put in place in one
    // move, since inserting them one by one would shift the whole page each time.
    QStringList hideLines;
    const int count = static_cast<int>(records.size());
    const int entries = std::min(count, tree.count());
    for (int i = 0; i < entries; ++i) {
        const QString& record = records.at(i);
        const QString name = gettocken(1, record);
        const MenuNode* node = tree.nodeAt(i);
        if (tree.ischild(i)) {
            const QString link = gettocken(2, record);
            const QString target = gettocken(3, record);
            QString line;
            line.reserve(link.size() + target.size() + name.size() + 32);
            appendLink(line, link, target);
            line += u'>';
            line += name;
            line += u"</a><br>";
            lines.append(std::move(line));
            const MenuNode* parent = tree.nodeAt(tree.getparent(i));
            if (i == tree.absoluteIndex(parent->lastChild())) {
                lines.append(u"</p>"_s);
                lines.append(u"</div>"_s);
            }
        } else if (node->hasChildren()) {
            hideLines.append(u"document.all[\""_s % scriptString(name) % u"\"].style.display = \"none\";"_s);
            lines.append(u"<p><a href=\"javascript:togglediv('"_s % attributeScriptString(name) % u"')\" ><strong>"_s %
                         name % u"</strong></a></p>"_s);
            lines.append(u"<div class=\"subpoints\" style=\"display:none\" id=\""_s % attributeText(name) % u"\">"_s);
            lines.append(u"<p class=\"subpoints\">"_s);
        } else {
            const QString link = gettocken(2, record);
            const QString target = gettocken(3, record);
            QString line;
            line.reserve(link.size() + target.size() + name.size() + 48);
            line += u"<p>";
            appendLink(line, link, target);
            line += u"><strong>";
            line += name;
            line += u"</strong></a></p>";
            lines.append(std::move(line));
        }
    }

    lines.insert(hidePosition, hideLines.size(), QString());
    std::move(hideLines.rbegin(), hideLines.rend(), lines.begin() + hidePosition);

    if (count > entries)
        return false;
    lines.append(u"</body>"_s);
    lines.append(u"</html>"_s);
    return true;
}

} // namespace vintrel
