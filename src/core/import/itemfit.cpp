// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/itemfit.h"

#include "core/cp1252.h"
#include "core/menu/fields.h"
#include "core/messages.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// The deepest level the tree keeps from a foreign page, counted from 0: the third.
constexpr int kDeepestLevel = 2;

QString itemLabel(const QString& name) { return name.isEmpty() ? messages::unnamedItem() : u'"' + name + u'"'; }

// A NUL ends the content of the project files, so it counts with the characters the code page cannot hold.
bool fitsProjectFiles(QChar c) { return c.unicode() != 0 && fitsWindows1252(c); }

} // namespace

// An empty text fits, as it holds no character that could fail.
bool fitsProjectFiles(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return fitsProjectFiles(c); });
}

// A surrogate pair is consumed in one step, so "a", an emoji and "b" (four UTF-16 units) give
// "a?b".
QString windows1252Form(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            out += u'?';
        } else {
            out += fitsProjectFiles(text[i]) ? text[i] : QChar(u'?');
        }
    }
    return out;
}

void fitProjectFiles(ReadItem& entry, std::vector<Finding>& warnings) {
    MenuItem& item = entry.item;
    // A line break would split the record line; browsers drop them from a link and its target as well.
    for (QString* field : {&item.link, &item.target})
        field->remove(u'\t').remove(u'\n').remove(u'\r');
    // Each character is replaced by itself, so a CR LF pair leaves two spaces.
    item.name.replace(u'\n', u' ').replace(u'\r', u' ');
    // Taken before the loop changes the name, so the warnings for all three fields quote the same
    // label.
    const QString label = itemLabel(item.name);
    struct Field {
        QString& text;
        QString caption;
        QString semicolon;
    };
    // The fields are held by reference, so the loop writes straight into the entry. A link gets
    // the percent-encoded form, which keeps its address readable as one; name and target get a
    // plain comma.
    Field fields[] = {{item.name, messages::nameField(), u","_s},
                      {item.link, messages::linkField(), u"%3B"_s},
                      {item.target, messages::targetField(), u","_s}};
    for (Field& field : fields) {
        const QString read = field.text;
        if (!fitsProjectFiles(field.text)) {
            field.text = windows1252Form(field.text);
            warnings.push_back(warningFinding(entry.line,
                                              messages::importedCharacters(label, field.caption, read, field.text),
                                              u"not-windows-1252"_s));
        }
        if (field.text.contains(QLatin1Char(kRecordSeparator))) {
            // Read after the character step, so a field with both problems gets two warnings, the
            // second starting from the first one's result.
            const QString before = field.text;
            field.text.replace(QLatin1Char(kRecordSeparator), field.semicolon);
            warnings.push_back(warningFinding(
                entry.line, messages::importedSemicolon(label, field.caption, before, field.text), u"semicolon"_s));
        }
    }
}

int fitForeignItem(ReadItem& read, int previousLevel, bool hasSubItems, std::vector<Finding>& warnings) {
    MenuItem& item = read.item;
    // A jump is closed without a warning: depth 3 after an item on level 0 becomes 1.
    item.depth = std::min(item.depth, previousLevel + 1);
    const int level = item.depth;
    const QString label = itemLabel(item.name);
    if (item.depth > kDeepestLevel) {
        warnings.push_back(warningFinding(read.line, messages::importedLevel(label, item.depth + 1, kDeepestLevel + 1),
                                          u"level-four"_s));
        item.depth = kDeepestLevel;
    }
    if (item.name.isEmpty()) {
        warnings.push_back(warningFinding(read.line, messages::nameEmpty(u'"' + item.link + u'"'), u"name-empty"_s));
    } else if (item.link.isEmpty() && !hasSubItems) {
        warnings.push_back(warningFinding(read.line, messages::linkEmpty(label), u"link-empty"_s));
    }
    // The level before the cap at the third is returned, so deeper items are still measured by the
    // page's nesting. After level 3, an item of depth 4 stays 4 and is reported as level 5;
    // measured from the capped 2 it would be reported as level 4.
    return level;
}

void fitForeignItems(std::vector<ReadItem>& items, std::vector<Finding>& warnings) {
    // One above the top, so that the first item's limit is 0.
    int level = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Both depths are still the page's own here, as item i is fitted only below. Levels 3 and
        // 4 both end at 2, yet the first still counts as having sub-items.
        const bool hasSubItems = i + 1 < items.size() && items[i + 1].item.depth > items[i].item.depth;
        level = fitForeignItem(items[i], level, hasSubItems, warnings);
        fitProjectFiles(items[i], warnings);
    }
}

} // namespace vintrel
