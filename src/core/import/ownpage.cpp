// SPDX-License-Identifier: GPL-3.0-or-later
// Reading back the two pages the generator writes. Each reader follows its writer line by line (pagegenerator.cpp,
// accessiblepage.cpp); a page that differs anywhere is not taken as Vintrel's and goes to the list reader instead.
#include "core/import/ownpage.h"

#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <optional>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// A place in one line, taking its known pieces one after the other.
class Cursor {
public:
    explicit Cursor(QStringView line) : m_rest(line) {}
    bool take(QStringView piece) {
        if (!m_rest.startsWith(piece))
            return false;
        m_rest = m_rest.sliced(piece.size());
        return true;
    }
    // The text up to the next `end`, which is taken as well; nothing when no `end` follows.
    std::optional<QStringView> until(QChar end) {
        const qsizetype at = m_rest.indexOf(end);
        if (at < 0)
            return std::nullopt;
        const QStringView text = m_rest.first(at);
        m_rest = m_rest.sliced(at + 1);
        return text;
    }
    // The rest of the line before `suffix`, which must end it; everything is taken.
    std::optional<QStringView> before(QStringView suffix) {
        if (!m_rest.endsWith(suffix))
            return std::nullopt;
        const QStringView text = m_rest.chopped(suffix.size());
        m_rest = {};
        return text;
    }
    // A whole number of decimal digits, as the generator writes a size.
    std::optional<std::int32_t> number() {
        qsizetype digits = 0;
        while (digits < m_rest.size() && digits < 9 && m_rest[digits].isDigit() && m_rest[digits].unicode() < 128)
            ++digits;
        if (digits == 0)
            return std::nullopt;
        const std::int32_t value = m_rest.first(digits).toInt();
        m_rest = m_rest.sliced(digits);
        return value;
    }
    // Six hex digits, red first, as a colour value.
    std::optional<std::int32_t> color() {
        if (m_rest.size() < 6)
            return std::nullopt;
        std::uint32_t rgb = 0;
        for (const QChar c : m_rest.first(6)) {
            const int digit = c.unicode() < 128 ? QChar::fromLatin1(char(c.unicode())).digitValue() : -1;
            const int letter = c >= u'A' && c <= u'F'   ? c.unicode() - u'A' + 10
                               : c >= u'a' && c <= u'f' ? c.unicode() - u'a' + 10
                                                        : -1;
            if (digit < 0 && letter < 0)
                return std::nullopt;
            rgb = (rgb << 4) | static_cast<std::uint32_t>(digit >= 0 ? digit : letter);
        }
        m_rest = m_rest.sliced(6);
        return static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    }
    bool atEnd() const { return m_rest.isEmpty(); }
    QStringView rest() const { return m_rest; }

private:
    QStringView m_rest;
};

// The lines of a page, taken one after the other.
class Lines {
public:
    explicit Lines(const QStringList& lines) : m_lines(lines) {}
    bool take(QStringView line) {
        if (m_at >= m_lines.size() || m_lines[m_at] != line)
            return false;
        ++m_at;
        return true;
    }
    bool atEnd() const { return m_at >= m_lines.size(); }
    const QString& current() const { return m_lines[m_at]; }
    const QString& ahead(qsizetype n) const {
        static const QString none;
        return m_at + n < m_lines.size() ? m_lines[m_at + n] : none;
    }
    void skip(qsizetype n = 1) { m_at += n; }
    // From 1, as an editor counts.
    int lineNumber() const { return static_cast<int>(m_at) + 1; }

private:
    const QStringList& m_lines;
    qsizetype m_at = 0;
};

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
    if (!line.take(u"<a href=\""))
        return false;
    const auto link = line.until(u'"');
    if (!link || !line.take(u" "))
        return false;
    item.link = unquoteAttribute(*link);
    if (line.take(u"target=\"")) {
        const auto target = line.until(u'"');
        if (!target)
            return false;
        item.target = unquoteAttribute(*target);
    }
    return true;
}

bool readUnderlineRule(Lines& lines, QStringView selector, bool& standard, bool& underlined) {
    for (const bool underline : {true, false}) {
        if (lines.take(selector.toString() + u" {text-decoration: "_s + (underline ? u"underline}"_s : u"none}"_s))) {
            standard = false;
            underlined = underline;
            return true;
        }
    }
    return false;
}

bool readClassicHead(Lines& lines, PageSettings& s) {
    if (!lines.take(u"<html>") || !lines.take(u"<head>"))
        return false;
    if (!lines.atEnd() && lines.current() != u"<style>") {
        Cursor title(lines.current());
        const auto text = title.take(u"<title>") ? title.before(u"</title>") : std::nullopt;
        if (!text)
            return false;
        s.titleStandard = false;
        s.title = text->toString();
        lines.skip();
    }
    if (!lines.take(u"<style>"))
        return false;
    readUnderlineRule(lines, u"a:link", s.linkStandard, s.linkUnderlined);
    readUnderlineRule(lines, u"a:visited", s.visitedLinkStandard, s.visitedLinkUnderlined);
    readUnderlineRule(lines, u"a:active", s.activeLinkStandard, s.activeLinkUnderlined);
    if (!lines.atEnd() && lines.current().startsWith(u"a:hover ")) {
        Cursor hover(lines.current());
        if (!hover.take(u"a:hover {text-decoration: "))
            return false;
        s.hoverLinkUnderlined = hover.take(u"underline");
        if (!s.hoverLinkUnderlined && !hover.take(u"none"))
            return false;
        const auto color = hover.take(u";color: #") ? hover.color() : std::nullopt;
        if (!color || !hover.take(u";}") || !hover.atEnd())
            return false;
        s.hoverLinkStandard = false;
        s.hoverLinkColor = *color;
        lines.skip();
    }
    if (lines.take(u".subpoints")) {
        if (!lines.take(u"{"))
            return false;
        s.subItemStandard = false;
        const auto size = [&lines](QStringView head, std::int32_t& value) {
            Cursor line(lines.current());
            if (lines.atEnd() || !line.take(head))
                return true;
            const auto number = line.number();
            if (!number || !line.take(u"px;") || !line.atEnd())
                return false;
            value = *number;
            lines.skip();
            return true;
        };
        if (!size(u"\tfont-size: ", s.subItemFontSize) || !size(u"\tmargin-left:", s.subItemLeftMargin) ||
            !lines.take(u"}"))
            return false;
    }
    if (!lines.take(u"</style>"))
        return false;
    for (const QStringView line :
         {u"<script>", u"function togglediv(x)", u"{", u"if (document.all[x].style.display == \"none\")", u"{"}) {
        if (!lines.take(line))
            return false;
    }
    // The hide lines name the blocks again; the entries below say all there is.
    while (!lines.atEnd() && lines.current().startsWith(u"document.all[\"") &&
           lines.current().endsWith(u"\"].style.display = \"none\";"))
        lines.skip();
    for (const QStringView line :
         {u"document.all[x].style.display = \"block\";", u"}", u"}", u"</script>", u"</head>"}) {
        if (!lines.take(line))
            return false;
    }
    return true;
}

// "font-family: F1, F2;font-size: Npx;" with each part optional, as the body's style attribute holds the font.
bool readClassicFont(QStringView style, PageSettings& s) {
    s.fontStandard = false;
    Cursor font(style);
    if (font.take(u"font-family: ")) {
        QStringView families = font.rest();
        // The size's declaration ends the attribute; a family name may hold anything but a double quote.
        const qsizetype sizeAt = families.lastIndexOf(u";font-size: ");
        if (sizeAt >= 0) {
            Cursor size(families.sliced(sizeAt + 1));
            size.take(u"font-size: ");
            const auto number = size.number();
            if (number && size.take(u"px;") && size.atEnd()) {
                s.fontSize = *number;
                families = families.first(sizeAt);
            }
        }
        const qsizetype comma = families.indexOf(u", ");
        s.font = unquoteAttribute(comma < 0 ? families : families.first(comma));
        if (comma >= 0)
            s.alternativeFont = unquoteAttribute(families.sliced(comma + 2));
        return !s.font.isEmpty();
    }
    if (!font.take(u"font-size: "))
        return false;
    const auto number = font.number();
    if (!number || !font.take(u"px;") || !font.atEnd())
        return false;
    s.fontSize = *number;
    return true;
}

bool readClassicBody(Lines& lines, PageSettings& s) {
    if (lines.atEnd())
        return false;
    Cursor body(lines.current());
    if (!body.take(u"<body "))
        return false;
    if (body.take(u"background=\"")) {
        const auto picture = body.until(u'"');
        if (!picture || !body.take(u" "))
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
        {u"bgcolor=\"#", &PageSettings::backgroundColor, &PageSettings::backgroundColorStandard},
        {u"text=\"#", &PageSettings::textColor, &PageSettings::textColorStandard},
        {u"link=\"#", &PageSettings::linkColor, nullptr},
        {u"vlink=\"#", &PageSettings::visitedLinkColor, nullptr},
        {u"alink=\"#", &PageSettings::activeLinkColor, nullptr},
    };
    for (const ColourAttribute& attribute : colours) {
        if (!body.take(attribute.head))
            continue;
        const auto color = body.color();
        if (!color || !body.take(u"\" "))
            return false;
        s.*attribute.value = *color;
        // The link colours' flags come with their style rules.
        if (attribute.standard)
            s.*attribute.standard = false;
    }
    if (body.take(u"style=\"")) {
        const auto style = body.until(u'"');
        if (!style || !readClassicFont(*style, s))
            return false;
    }
    if (!body.take(u">") || !body.atEnd())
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
    while (!lines.atEnd() && lines.current() != u"</body>") {
        ReadItem read;
        read.line = lines.lineNumber();
        MenuItem& item = read.item;
        Cursor line(lines.current());
        if (line.take(u"<p><a href=\"javascript:togglediv('") &&
            lines.ahead(1).startsWith(u"<div class=\"subpoints\" style=\"display:none\" id=\"") &&
            lines.ahead(2) == u"<p class=\"subpoints\">") {
            const auto name = readAttributeScriptString(line);
            if (!name || !line.take(u"')\" ><strong>") || line.before(u"</strong></a></p>") != QStringView(*name))
                return false;
            item.name = *name;
            inBlock = listOpen = true;
            listDepth = 1;
            lines.skip(3);
        } else if (Cursor plain(lines.current()); plain.take(u"<p>")) {
            const auto name = readClassicLink(plain, item) && plain.take(u"><strong>")
                                  ? plain.before(u"</strong></a></p>")
                                  : std::nullopt;
            if (!name)
                return false;
            item.name = name->toString();
            inBlock = false;
            lines.skip();
        } else {
            Cursor sub(lines.current());
            const auto name =
                inBlock && readClassicLink(sub, item) && sub.take(u">") ? sub.before(u"</a><br>") : std::nullopt;
            if (!name)
                return false;
            item.name = name->toString();
            if (!listOpen) {
                listDepth = items.back().item.depth + 1;
                listOpen = true;
            }
            item.depth = listDepth;
            lines.skip();
            if (lines.take(u"</p>")) {
                if (!lines.take(u"</div>"))
                    return false;
                listOpen = false;
            }
        }
        items.push_back(std::move(read));
    }
    // A page that stops short (more records than menu items) has no end.
    if (lines.atEnd())
        return true;
    return lines.take(u"</body>") && lines.take(u"</html>") && lines.atEnd();
}

// --- the accessible page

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
    for (const QStringView line : {u"<!DOCTYPE html>", u"<html lang=\"de\">", u"<head>", u"<meta charset=\"utf-8\">",
                                   u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"}) {
        if (!lines.take(line))
            return false;
    }
    if (lines.atEnd())
        return false;
    Cursor titleLine(lines.current());
    const auto title = titleLine.take(u"<title>") ? titleLine.before(u"</title>") : std::nullopt;
    if (!title)
        return false;
    // The page names itself "Menü" when the setting gives no title.
    if (*title != u"Menü") {
        s.titleStandard = false;
        s.title = unescapeHtml(*title);
    }
    lines.skip();
    if (!lines.take(u"<style>"))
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
    for (; !lines.atEnd() && lines.current() != u"</style>"; lines.skip()) {
        const QString& line = lines.current();
        (void)(readLinkRule(line, u"a:link", s.linkStandard, s.linkColor, s.linkUnderlined) ||
               readLinkRule(line, u"a:visited", s.visitedLinkStandard, s.visitedLinkColor, s.visitedLinkUnderlined) ||
               readLinkRule(line, u"a:active", s.activeLinkStandard, s.activeLinkColor, s.activeLinkUnderlined) ||
               readLinkRule(line, u"a:hover", s.hoverLinkStandard, s.hoverLinkColor, s.hoverLinkUnderlined) ||
               readSubItemRule(line, s));
    }
    if (!lines.take(u"</style>") || !lines.take(u"<script>"))
        return false;
    while (!lines.atEnd() && lines.current() != u"</script>")
        lines.skip();
    return lines.take(u"</script>") && lines.take(u"</head>") && lines.take(u"<body>") &&
           lines.take(u"<nav aria-label=\"Menü\">") && lines.take(u"<ul>");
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
    return lines.take(u"</ul>") && lines.take(u"</nav>") && lines.take(u"</body>") && lines.take(u"</html>") &&
           lines.atEnd();
}

} // namespace

bool looksLikeClassicPage(QByteArrayView page) {
    return page.contains("\nfunction togglediv(x)") && page.contains("<html>") && !looksLikeAccessiblePage(page);
}

bool looksLikeAccessiblePage(QByteArrayView page) {
    return page.contains("<nav aria-label=\"Men") && page.contains("document.querySelectorAll(\"nav span.block\")");
}

std::optional<OwnPage> readClassicPage(const QStringList& text) {
    OwnPage page;
    Lines lines(text);
    if (!readClassicHead(lines, page.settings) || !readClassicBody(lines, page.settings) ||
        !readClassicEntries(lines, page.items))
        return std::nullopt;
    return page;
}

std::optional<OwnPage> readAccessiblePage(const QStringList& text) {
    OwnPage page;
    Lines lines(text);
    if (!readAccessibleHead(lines, page.settings) || !readAccessibleEntries(lines, page.items))
        return std::nullopt;
    return page;
}

} // namespace vintrel
