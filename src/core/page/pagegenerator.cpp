// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/page/pagegenerator.h"

#include "core/colors.h"
#include "core/menu/fields.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/ownpagelines.h"
#include "core/page/pagesink.h"
#include "core/page/pagetext.h"

#include <QStringBuilder>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

using namespace ownpage::classic;
using ownpage::bytes;

// number() gives no leading zero, so a byte below 16 is padded on the left: 10 becomes "a", then
// "A", then "0A". This keeps htmlColor() at six digits.
QString hexByte(std::uint8_t byte) { return QString::number(byte, 16).toUpper().rightJustified(2, u'0'); }

QStringView underline(bool underlined) { return underlined ? kUnderline : kNoUnderline; }

// `<a href="link" ` and, only with a target, `target="..."` without a blank after it.
void writeLink(PageSink& out, QByteArrayView link, QByteArrayView target) {
    out.appendBytes(bytes(kLinkStart));
    writeAttributeText(out, link);
    out.appendBytes(bytes(kLinkHrefEnd));
    if (!target.isEmpty()) {
        out.appendBytes(bytes(kTargetStart));
        writeAttributeText(out, target);
        out.appendBytes(bytes(kTargetEnd));
    }
}

// The alternative font counts only behind a first font: with an empty font and a positive size,
// the style attribute holds the size alone.
void writeFontAttribute(const PageSettings& s, PageSink& out) {
    if (s.font.isEmpty() && s.fontSize <= 0)
        return;
    out.append(kStyleAttribute);
    if (!s.font.isEmpty()) {
        out.append(kFontFamily);
        writeAttributeText(out, s.font);
        if (!s.alternativeFont.isEmpty()) {
            out.append(kFamilySeparator);
            writeAttributeText(out, s.alternativeFont);
        }
        // The family needs its end here only when the size follows in the same attribute.
        if (s.fontSize > 0)
            out.append(kDeclarationEnd);
    }
    if (s.fontSize > 0) {
        out.append(kFontSize);
        out.append(QString::number(s.fontSize));
        out.append(kPixelsEnd);
    }
    out.append(kQuote);
}

// The whole tag is one output line, ended only by line(kBodyEnd). With all Standard flags set,
// nothing comes between its start and its end.
void writeBodyLine(const PageSettings& s, PageSink& out) {
    out.append(kBodyStart);
    const auto colour = [&out](QStringView attribute, std::int32_t value) {
        out.append(attribute);
        out.append(kColorAttributeStart);
        out.append(htmlColor(value));
        out.append(kAttributeEnd);
    };
    if (!s.backgroundPictureStandard) {
        out.append(kBackground);
        writeAttributeText(out, s.backgroundPicture);
        out.append(kAttributeEnd);
    }
    if (!s.backgroundColorStandard)
        colour(kBackgroundColorAttribute, s.backgroundColor);
    if (!s.textColorStandard)
        colour(kTextColorAttribute, s.textColor);
    if (!s.linkStandard)
        colour(kLinkColorAttribute, s.linkColor);
    if (!s.visitedLinkStandard)
        colour(kVisitedLinkColorAttribute, s.visitedLinkColor);
    if (!s.activeLinkStandard)
        colour(kActiveLinkColorAttribute, s.activeLinkColor);
    if (!s.fontStandard)
        writeFontAttribute(s, out);
    out.line(kBodyEnd);
}

// One line of several pieces.
template <class... Pieces> void writeLine(PageSink& out, const Pieces&... pieces) {
    (out.append(pieces), ...);
    out.endLine();
}

void writeHead(const PageSettings& s, PageSink& out) {
    out.line(kHtml);
    out.line(kHead);
    if (!s.titleStandard)
        writeLine(out, kTitleStart, s.title, kTitleEnd);
    out.line(kStyle);
    // linkStandard, like the visited and active flags below, governs two places: the underline
    // rule here and the colour attribute in writeBodyLine().
    if (!s.linkStandard)
        writeLine(out, kLinkSelector, kDecorationRule, underline(s.linkUnderlined), kRuleEnd);
    if (!s.visitedLinkStandard)
        writeLine(out, kVisitedLinkSelector, kDecorationRule, underline(s.visitedLinkUnderlined), kRuleEnd);
    if (!s.activeLinkStandard)
        writeLine(out, kActiveLinkSelector, kDecorationRule, underline(s.activeLinkUnderlined), kRuleEnd);
    // The hover colour goes into the rule because the body tag has no attribute for it, unlike the
    // other link colours.
    if (!s.hoverLinkStandard)
        writeLine(out, kHoverLinkSelector, kDecorationRule, underline(s.hoverLinkUnderlined), kHoverColor,
                  htmlColor(s.hoverLinkColor), kHoverRuleEnd);
    // A size given while the flag is set still gets its rule.
    if (!s.subItemStandard || s.subItemFontSize > 0 || s.subItemLeftMargin > 0) {
        out.line(kSubItemSelector);
        out.line(kBlockStart);
        if (s.subItemFontSize > 0)
            writeLine(out, kSubItemFontSize, QString::number(s.subItemFontSize), kPixelsEnd);
        if (s.subItemLeftMargin > 0)
            writeLine(out, kSubItemLeftMargin, QString::number(s.subItemLeftMargin), kPixelsEnd);
        out.line(kBlockEnd);
    }
    out.line(kStyleEnd);
}

// The hide lines stand in the script, above the entries, in the reverse order of their blocks; a first pass
// over the top-level items finds the blocks.
void writeHideLines(const MenuTree& tree, const LineList& records, int entries, PageSink& out) {
    std::vector<int> blocks;
    for (int row = 0; row < tree.topLevelCount(); ++row) {
        const MenuNode* node = tree.topLevel(row);
        const int i = tree.absoluteIndex(node);
        // The break relies on absolute indices rising from one top-level item to the next: once
        // one lies past the last entry, so do those after it.
        if (i >= entries)
            break;
        if (node->hasChildren())
            blocks.push_back(i);
    }
    // With blocks at indices 0 and 4, the line for 4 is written first, then the one for 0.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        out.appendBytes(bytes(kHideStart));
        // The name is read from the record, as writeEntry() does for the toggle and the div, so
        // that all three carry the same name, each escaped for the place it stands in.
        writeScriptString(out, recordFields(records.bytesAt(*it)).name);
        out.lineBytes(bytes(kHideEnd));
    }
}

// What a menu item's entry looks like: all the generator needs of the tree.
enum class EntryKind : std::uint8_t { Item, Block, SubItem, LastSubItem };

// Taken in a pass of its own: a loop this short has the next nodes on their way from memory while it looks at
// one, which the long loop that writes the entries does not.
std::vector<EntryKind> entryKinds(const MenuTree& tree, int entries) {
    std::vector<EntryKind> kinds(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        const MenuNode* node = tree.nodeAt(i);
        const MenuNode* parent = node->parent();
        // A null parent marks a top-level item. A block at index 0 with children at 1 and 2 gives
        // Block, SubItem, LastSubItem; an only child is a LastSubItem at once.
        kinds[static_cast<std::size_t>(i)] =
            parent ? (node == parent->lastChild() ? EntryKind::LastSubItem : EntryKind::SubItem)
                   : (node->hasChildren() ? EntryKind::Block : EntryKind::Item);
    }
    return kinds;
}

// The record's fields go on in Windows-1252, as the list keeps them, and so do the ASCII pieces around them.
void writeEntry(EntryKind kind, QByteArrayView record, PageSink& out) {
    const auto [name, link, target] = recordFields(record);
    if (kind == EntryKind::SubItem || kind == EntryKind::LastSubItem) {
        writeLink(out, link, target);
        out.appendBytes(bytes(kSubItemNameStart));
        out.appendBytes(name);
        out.lineBytes(bytes(kSubItemEnd));
        // The last sub-item closes the paragraph and the div that the block's entry opened, so the
        // entries have to be written in index order.
        if (kind == EntryKind::LastSubItem) {
            out.lineBytes(bytes(kParagraphEnd));
            out.lineBytes(bytes(kDivEnd));
        }
    } else if (kind == EntryKind::Block) {
        // A block's entry uses only the name; the record's link and target are not written.
        out.appendBytes(bytes(kToggleStart));
        // Here the name sits in a script string inside an attribute, so backslashes and both kinds
        // of quote are escaped; the div below needs only the double quote escaped.
        writeAttributeScriptString(out, name);
        out.appendBytes(bytes(kToggleNameStart));
        out.appendBytes(name);
        out.lineBytes(bytes(kStrongEntryEnd));
        out.appendBytes(bytes(kBlockDivStart));
        writeAttributeText(out, name);
        out.lineBytes(bytes(kBlockDivEnd));
        out.lineBytes(bytes(kBlockParagraph));
    } else {
        out.appendBytes(bytes(kItemStart));
        writeLink(out, link, target);
        out.appendBytes(bytes(kItemNameStart));
        out.appendBytes(name);
        out.lineBytes(bytes(kStrongEntryEnd));
    }
}

} // namespace

// Red 255, green 128 and blue 0 give "FF8000", without a leading "#".
QString htmlColor(std::int32_t color) {
    const RgbBytes rgb = rgbBytes(color);
    return hexByte(rgb.red) % hexByte(rgb.green) % hexByte(rgb.blue);
}

// Strictly more: 5 records for 3 items stop short, 3 records for 5 items do not. writePage() asks
// this same function, so both answers agree while the menu and the records stay unchanged.
bool pageStopsShort(const MenuTree& tree, const LineList& records) { return records.count() > tree.count(); }

// The pieces go straight to the sink in page order and nothing is taken back. With 5 records and 3
// items, the head, the script, the body tag and three entries are out before the result turns
// false.
bool writePage(const PageSettings& settings, const MenuTree& tree, const LineList& records, PageSink& out) {
    // Entries beyond the last menu item have no item to describe.
    const int entries = std::min(records.count(), tree.count());

    writeHead(settings, out);
    for (const QStringView line : kScriptStart)
        out.line(line);
    writeHideLines(tree, records, entries, out);
    for (const QStringView line : kScriptEnd)
        out.line(line);
    writeBodyLine(settings, out);

    const std::vector<EntryKind> kinds = entryKinds(tree, entries);
    for (int i = 0; i < entries; ++i)
        writeEntry(kinds[static_cast<std::size_t>(i)], records.bytesAt(i), out);

    if (pageStopsShort(tree, records))
        return false;
    out.line(kBodyClose);
    out.line(kHtmlEnd);
    return true;
}

} // namespace vintrel
