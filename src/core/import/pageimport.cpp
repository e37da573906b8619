// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/pageimport.h"

#include "core/cp1252.h"
#include "core/html/pageencoding.h"
#include "core/import/listmenu.h"
#include "core/import/ownpage.h"
#include "core/menu/fields.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/messages.h"
#include "core/page/accessiblepage.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesink.h"
#include "core/project/inifile.h"
#include "core/project/projectfiles.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// A warning at a line of the page; the page's name is filled in by the caller that knows it.
Finding importWarning(int line, QString text, QString code) {
    Finding finding;
    finding.line = line;
    finding.kind = FindingKind::Warning;
    finding.text = std::move(text);
    finding.code = std::move(code);
    return finding;
}

// The deepest level the tree keeps from a foreign page, counted from 0: the third.
constexpr int kDeepestLevel = 2;

struct DecodedPage {
    QString text;
    // The label the page declares when the program does not know it.
    QByteArray unknownLabel;
};

// The page's characters as a browser finds its encoding. The classic page is Windows-1252 without a declaration;
// its names could by chance be valid UTF-8, so it is never taken for UTF-8 unless a byte-order mark says so.
DecodedPage decode(QByteArrayView page, bool classic) {
    if (page.startsWith("\xFF\xFE") || page.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(page.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return {decoder(page.sliced(2)), {}};
    }
    if (page.startsWith("\xEF\xBB\xBF"))
        return {QString::fromUtf8(page.sliced(3)), {}};
    if (classic)
        return {fromWindows1252(page), {}};
    switch (pageCharset(page)) {
    case PageCharset::Utf8:
    case PageCharset::Utf16LE:
    case PageCharset::Utf16BE:
        return {QString::fromUtf8(page), {}};
    case PageCharset::Windows1252:
    case PageCharset::Latin1:
        // Browsers read a page labelled Latin-1 as Windows-1252.
        return {fromWindows1252(page), {}};
    case PageCharset::Ascii:
        break;
    }
    const QByteArray label = declaredLabel(page);
    const QByteArray lowered = label.toLower();
    if (lowered == "ascii" || lowered == "us-ascii")
        return {fromWindows1252(page), {}};
    QStringDecoder decoder(label.constData());
    if (decoder.isValid())
        return {decoder(page), {}};
    return {fromWindows1252(page), label};
}

// Whether the page's bytes are UTF-8 with more than ASCII in them while it declares another encoding, which is how
// it is read, as browsers read it: its author most likely saved it in UTF-8 and did not mend the declaration.
bool fitsUtf8Only(QByteArrayView page, QByteArrayView label) {
    if (page.startsWith("\xFF\xFE") || page.startsWith("\xFE\xFF") || page.startsWith("\xEF\xBB\xBF"))
        return false;
    if (charsetOfLabel(label) == PageCharset::Utf8)
        return false;
    const bool ascii =
        std::all_of(page.begin(), page.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return !ascii && isValidUtf8(page);
}

QString itemLabel(const QString& name) { return name.isEmpty() ? messages::unnamedItem() : u'"' + name + u'"'; }

// A NUL ends the content of the project files, so it counts with the characters the code page cannot hold.
bool fitsProjectFiles(QChar c) { return c.unicode() != 0 && fitsWindows1252(c); }
bool fitsProjectFiles(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return fitsProjectFiles(c); });
}

// Each character the files cannot hold as one "?", also one of two UTF-16 halves.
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

// Makes the item's fields fit the project files, with a warning for each field changed.
void fitProjectFiles(ReadItem& entry, std::vector<Finding>& warnings) {
    MenuItem& item = entry.item;
    const QString label = itemLabel(item.name);
    struct Field {
        QString& text;
        QString caption;
        QString semicolon;
    };
    Field fields[] = {{item.name, messages::nameField(), u","_s},
                      {item.link, messages::linkField(), u"%3B"_s},
                      {item.target, messages::targetField(), u","_s}};
    for (Field& field : fields) {
        const QString read = field.text;
        if (!fitsProjectFiles(field.text)) {
            field.text = windows1252Form(field.text);
            warnings.push_back(importWarning(entry.line,
                                             messages::importedCharacters(label, field.caption, read, field.text),
                                             u"not-windows-1252"_s));
        }
        if (field.text.contains(QLatin1Char(kRecordSeparator))) {
            const QString before = field.text;
            field.text.replace(QLatin1Char(kRecordSeparator), field.semicolon);
            warnings.push_back(importWarning(
                entry.line, messages::importedSemicolon(label, field.caption, before, field.text), u"semicolon"_s));
        }
    }
}

// Each item at most one level below the one before, the first at the top; a foreign page's fourth level and below
// go up to the third. An entry that names nothing or leads nowhere is said too.
// `previousLevel` is the level the item before stands on in the page; gives this item's.
int fitForeignItem(ReadItem& read, int previousLevel, bool hasSubItems, std::vector<Finding>& warnings) {
    MenuItem& item = read.item;
    item.depth = std::min(item.depth, previousLevel + 1);
    const int level = item.depth;
    const QString label = itemLabel(item.name);
    if (item.depth > kDeepestLevel) {
        warnings.push_back(importWarning(read.line, messages::importedLevel(label, item.depth + 1, kDeepestLevel + 1),
                                         u"level-four"_s));
        item.depth = kDeepestLevel;
    }
    if (item.name.isEmpty()) {
        warnings.push_back(importWarning(read.line, messages::nameEmpty(u'"' + item.link + u'"'), u"name-empty"_s));
    } else if (item.link.isEmpty() && !hasSubItems) {
        warnings.push_back(importWarning(read.line, messages::linkEmpty(label), u"link-empty"_s));
    }
    return level;
}

// Makes the settings of one of Vintrel's own pages fit the settings file as fitProjectFiles() does the items: its
// values hold Windows-1252 only, up to the length it keeps, and sizes within the spin boxes' range.
void fitSettingsFile(PageSettings& settings, std::vector<Finding>& warnings) {
    const auto table = pageSettingTable();
    for (const PageSetting& setting : table) {
        if (setting.kind == SettingKind::Integer) {
            std::int32_t value = std::get<std::int32_t>(setting.get(settings));
            if (value <= kSpinMaximum)
                continue;
            warnings.push_back(importWarning(1, messages::importedSizeOutOfRange(setting.key, value, kSpinMaximum),
                                             u"size-out-of-range"_s));
            setting.set(settings, kSpinMaximum);
            continue;
        }
        if (setting.kind != SettingKind::Text)
            continue;
        const QString read = std::get<QString>(setting.get(settings));
        QString value = read;
        if (!fitsProjectFiles(value)) {
            value = windows1252Form(value);
            warnings.push_back(
                importWarning(1, messages::importedSettingCharacters(setting.key, read, value), u"not-windows-1252"_s));
        }
        if (value.size() > IniFile::kMaxValueLength) {
            value.truncate(IniFile::kMaxValueLength);
            warnings.push_back(importWarning(1, messages::importedSettingTooLong(setting.key, IniFile::kMaxValueLength),
                                             u"setting-too-long"_s));
        }
        setting.set(settings, value);
    }
}

// The page Vintrel writes for what was read, beside the page that was read: where they differ, something of the
// page did not come back.
void compareWithOwnPage(const ImportedPage& imported, const QStringList& lines, std::vector<Finding>& warnings) {
    MenuTree tree;
    LineList records;
    appendMenuItems(imported.items, tree, records);
    QStringList written;
    LineSink sink(written);
    if (imported.origin == PageOrigin::ClassicPage)
        (void)writePage(*imported.settings, tree, records, sink);
    else
        (void)writeAccessiblePage(*imported.settings, tree, records, sink);
    qsizetype line = 0;
    while (line < lines.size() && line < written.size() && lines[line] == written[line])
        ++line;
    if (line == lines.size() && line == written.size())
        return;
    warnings.push_back(importWarning(static_cast<int>(line) + 1, messages::importedPageDiffers(), u"page-differs"_s));
}

} // namespace

ImportedPage importPage(QByteArrayView page, const QString& pageName) {
    ImportedPage imported;
    std::vector<Finding> warnings;
    const bool classic = looksLikeClassicPage(page);
    // A page that looks like the classic one but declares its encoding is not the generator's as it wrote it.
    const bool asClassic = classic && declaredLabel(page).isEmpty();
    DecodedPage decoded = decode(page, asClassic);
    if (!decoded.unknownLabel.isEmpty()) {
        warnings.push_back(importWarning(1, messages::unknownEncoding(QString::fromLatin1(decoded.unknownLabel)),
                                         u"encoding-unknown"_s));
    }
    if (const QByteArray label = declaredLabel(page); !label.isEmpty() && fitsUtf8Only(page, label)) {
        warnings.push_back(importWarning(1, messages::encodingMismatch(QString::fromLatin1(label), u"UTF-8"_s),
                                         u"encoding-mismatch"_s));
    }
    const QStringList lines = LineList::splitText(decoded.text);
    std::optional<OwnPage> own;
    if (asClassic)
        own = readClassicPage(lines);
    else if (looksLikeAccessiblePage(page))
        own = readAccessiblePage(lines);

    std::vector<ReadItem> items;
    if (own) {
        imported.origin = asClassic ? PageOrigin::ClassicPage : PageOrigin::AccessiblePage;
        imported.settings = own->settings;
        fitSettingsFile(*imported.settings, warnings);
        items = std::move(own->items);
    } else {
        if (asClassic)
            decoded = decode(page, false);
        ReadBlock read = readPageMenu(decoded.text.toUtf8(), QFileInfo(pageName).fileName());
        items = std::move(read.items);
        warnings.insert(warnings.end(), read.warnings.begin(), read.warnings.end());
        if (!read.markup.levels.empty())
            imported.markup.menu = std::move(read.markup);
    }
    // Item by item, so that the warnings follow the menu's order.
    int level = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!own) {
            const bool hasSubItems = i + 1 < items.size() && items[i + 1].item.depth > items[i].item.depth;
            level = fitForeignItem(items[i], level, hasSubItems, warnings);
        }
        fitProjectFiles(items[i], warnings);
    }
    imported.items.reserve(items.size());
    for (ReadItem& read : items)
        imported.items.push_back(std::move(read.item));
    if (own)
        compareWithOwnPage(imported, lines, warnings);

    for (Finding& warning : warnings)
        warning.file = pageName;
    imported.warnings = std::move(warnings);
    return imported;
}

ImportedPage importPageFile(const QString& path) { return importPage(readWholeFile(path), path); }

} // namespace vintrel
