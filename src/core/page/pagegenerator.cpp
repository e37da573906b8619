// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/page/pagegenerator.h"

#include "core/colors.h"
#include "core/menu/fields.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/pagesink.h"
#include "core/page/pagetext.h"

#include <QStringBuilder>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// Writes the classic page: a head with a style sheet and a toggle script, a body tag carrying the
// settings' colours and font, then one entry per record, all sent straight to the sink in page
// order. Settings add an attribute or a rule mainly where their standard flag is clear. Script and
// entries are tied by the item's name, which serves as the id of a block's div and as the key the
// script looks it up by. Tree and records are matched by absolute index, and the smaller of the
// two counts bounds both passes.
QString hexByte(std::uint8_t byte) { return QString::number(byte, 16).toUpper().rightJustified(2, u'0'); }

// Both results view string literals, which live as long as the program, so the returned view stays
// valid.
QStringView underline(bool underlined) { return underlined ? u"underline" : u"none"; }

// `<a href="link" ` and, only with a target, `target="..."` without a blank after it.
void writeLink(PageSink& out, QByteArrayView link, QByteArrayView target) {
    // The tag is left open: the caller writes the closing ">" along with the link's text.
    out.appendBytes("<a href=\"");
    writeAttributeText(out, link);
    out.appendBytes("\" ");
    if (!target.isEmpty()) {
        out.appendBytes("target=\"");
        writeAttributeText(out, target);
        out.appendBytes("\"");
    }
}

// The alternative font counts only behind a main font, and the semicolon after the families is
// written only when a size follows. Arial, serif and 12 give style="font-family: Arial,
// serif;font-size: 12px;", while a size of 0 ends the value after serif.
void writeFontAttribute(const PageSettings& s, PageSink& out) {
    if (s.font.isEmpty() && s.fontSize <= 0)
        return;
    out.append(u"style=\"");
    if (!s.font.isEmpty()) {
        out.append(u"font-family: ");
        writeAttributeText(out, s.font);
        if (!s.alternativeFont.isEmpty()) {
            out.append(u", ");
            writeAttributeText(out, s.alternativeFont);
        }
        if (s.fontSize > 0)
            out.append(u";");
    }
    if (s.fontSize > 0) {
        out.append(u"font-size: ");
        out.append(QString::number(s.fontSize));
        out.append(u"px;");
    }
    out.append(u"\"");
}

// Each colour or picture attribute brings its own trailing blank, so any subset can be left out
// without two running together. With every flag set the line is "<body >".
void writeBodyLine(const PageSettings& s, PageSink& out) {
    out.append(u"<body ");
    const auto colour = [&out](QStringView attribute, std::int32_t value) {
        out.append(attribute);
        out.append(u"=\"#");
        out.append(htmlColor(value));
        out.append(u"\" ");
    };
    if (!s.backgroundPictureStandard) {
        out.append(u"background=\"");
        writeAttributeText(out, s.backgroundPicture);
        out.append(u"\" ");
    }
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
        writeFontAttribute(s, out);
    out.line(u">");
}

// One line of several pieces.
template <class... Pieces> void writeLine(PageSink& out, const Pieces&... pieces) {
    (out.append(pieces), ...);
    // The fold over the comma operator appends the pieces from left to right, so the single line
    // end comes after the last one.
    out.endLine();
}

void writeHead(const PageSettings& s, PageSink& out) {
    out.line(u"<html>");
    out.line(u"<head>");
    if (!s.titleStandard)
        writeLine(out, u"<title>", s.title, u"</title>");
    out.line(u"<style>");
    if (!s.linkStandard)
        writeLine(out, u"a:link {text-decoration: ", underline(s.linkUnderlined), u"}");
    if (!s.visitedLinkStandard)
        writeLine(out, u"a:visited {text-decoration: ", underline(s.visitedLinkUnderlined), u"}");
    if (!s.activeLinkStandard)
        writeLine(out, u"a:active {text-decoration: ", underline(s.activeLinkUnderlined), u"}");
    // Hover is the one link state whose colour stands here, since the other three get theirs from
    // the body's link, vlink and alink attributes. It comes last because rules of equal weight are
    // decided by order, so it also wins over a:active.
    if (!s.hoverLinkStandard)
        writeLine(out, u"a:hover {text-decoration: ", underline(s.hoverLinkUnderlined), u";color: #",
                  htmlColor(s.hoverLinkColor), u";}");
    // A size given while the flag is set still gets its rule.
    if (!s.subItemStandard || s.subItemFontSize > 0 || s.subItemLeftMargin > 0) {
        // The class is on a block's div and on the paragraph inside it, so the left margin applies
        // twice: a setting of 10 moves the text in by 20 px. The font size, being in px, does not
        // add up.
        out.line(u".subpoints");
        out.line(u"{");
        if (s.subItemFontSize > 0)
            writeLine(out, u"\tfont-size: ", QString::number(s.subItemFontSize), u"px;");
        if (s.subItemLeftMargin > 0)
            writeLine(out, u"\tmargin-left:", QString::number(s.subItemLeftMargin), u"px;");
        out.line(u"}");
    }
    out.line(u"</style>");
}

// The hide lines stand in the script, above the entries, in the reverse order of their blocks; a first pass
// over the top-level items finds the blocks.
void writeHideLines(const MenuTree& tree, const LineList& records, int entries, PageSink& out) {
    std::vector<int> blocks;
    for (int row = 0; row < tree.topLevelCount(); ++row) {
        const MenuNode* node = tree.topLevel(row);
        const int i = tree.absoluteIndex(node);
        // Top-level items come in rising absolute index, so the first one past the limit ends the
        // search. With blocks at 0, 3 and 7 and 5 entries, 0 and 3 are kept, and the lines are
        // written for 3, then 0.
        if (i >= entries)
            break;
        if (node->hasChildren())
            blocks.push_back(i);
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        out.appendBytes("document.all[\"");
        writeScriptString(out, recordFields(records.bytesAt(*it)).name);
        out.lineBytes("\"].style.display = \"none\";");
    }
}

// What a menu item's entry looks like: all the generator needs of the tree.
enum class EntryKind : std::uint8_t { Item, Block, SubItem, LastSubItem };

// Taken in a pass of its own: a loop this short has the next nodes on their way from memory while it looks at
// one, which the long loop that writes the entries does not.
std::vector<EntryKind> entryKinds(const MenuTree& tree, int entries) {
    // Needs entries to be no more than the tree's count, as each index is looked up in the tree.
    std::vector<EntryKind> kinds(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        const MenuNode* node = tree.nodeAt(i);
        const MenuNode* parent = node->parent();
        kinds[static_cast<std::size_t>(i)] =
            parent ? (node == parent->lastChild() ? EntryKind::LastSubItem : EntryKind::SubItem)
                   : (node->hasChildren() ? EntryKind::Block : EntryKind::Item);
    }
    return kinds;
}

// The record's fields go on in Windows-1252, as the list keeps them, and so do the ASCII pieces around them.
void writeEntry(EntryKind kind, QByteArrayView record, PageSink& out) {
    // The names bind by position, so they depend on the order of the members in RecordFields.
    const auto [name, link, target] = recordFields(record);
    if (kind == EntryKind::SubItem || kind == EntryKind::LastSubItem) {
        writeLink(out, link, target);
        out.appendBytes(">");
        out.appendBytes(name);
        out.lineBytes("</a><br>");
        // No state is kept between entries: the tags a block leaves open are closed by the entry
        // whose node is its parent's last child.
        if (kind == EntryKind::LastSubItem) {
            out.lineBytes("</p>");
            out.lineBytes("</div>");
        }
    } else if (kind == EntryKind::Block) {
        // A block's own link and target are not written, as its anchor only calls the toggle. The
        // name stands in a script string inside an attribute, and after both are decoded it has to
        // equal the id written below, or the lookup finds nothing.
        out.appendBytes("<p><a href=\"javascript:togglediv('");
        writeAttributeScriptString(out, name);
        out.appendBytes("')\" ><strong>");
        out.appendBytes(name);
        out.lineBytes("</strong></a></p>");
        out.appendBytes("<div class=\"subpoints\" style=\"display:none\" id=\"");
        writeAttributeText(out, name);
        out.lineBytes("\">");
        out.lineBytes("<p class=\"subpoints\">");
    } else {
        out.appendBytes("<p>");
        writeLink(out, link, target);
        out.appendBytes("><strong>");
        out.appendBytes(name);
        out.lineBytes("</strong></a></p>");
    }
}

} // namespace

// Six upper-case digits without the "#", which callers put in front. Red 255, green 128 and blue 0
// give FF8000; the padding in hexByte keeps the zero two digits wide.
QString htmlColor(std::int32_t color) {
    const RgbBytes rgb = rgbBytes(color);
    return hexByte(rgb.red) % hexByte(rgb.green) % hexByte(rgb.blue);
}

// Fewer records than items is no stop: the page is then complete and simply lacks the remaining
// items.
bool pageStopsShort(const MenuTree& tree, const LineList& records) { return records.count() > tree.count(); }

bool writePage(const PageSettings& settings, const MenuTree& tree, const LineList& records, PageSink& out) {
    // Entries beyond the last menu item have no item to describe.
    const int entries = std::min(records.count(), tree.count());

    writeHead(settings, out);
    out.line(u"<script>");
    out.line(u"function togglediv(x)");
    out.line(u"{");
    out.line(u"if (document.all[x].style.display == \"none\")");
    out.line(u"{");
    // The hide lines have to precede the line that shows x, because x is among the blocks they
    // hide. All of it runs only while x is hidden, so at most one block is opened at a time and a
    // click on the open one changes nothing.
    writeHideLines(tree, records, entries, out);
    out.line(u"document.all[x].style.display = \"block\";");
    out.line(u"}");
    out.line(u"}");
    out.line(u"</script>");
    out.line(u"</head>");
    writeBodyLine(settings, out);

    const std::vector<EntryKind> kinds = entryKinds(tree, entries);
    for (int i = 0; i < entries; ++i)
        writeEntry(kinds[static_cast<std::size_t>(i)], records.bytesAt(i), out);

    // Checked after the entries, so with 5 records and 3 items the sink already holds three
    // entries when false is returned.
    if (pageStopsShort(tree, records))
        return false;
    out.line(u"</body>");
    out.line(u"</html>");
    return true;
}

} // namespace vintrel
