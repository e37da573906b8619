// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/pageimport.h"

#include "core/cp1252.h"
#include "core/html/pagedecode.h"
#include "core/html/pageencoding.h"
#include "core/import/itemfit.h"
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

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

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

// Makes the settings of one of Vintrel's own pages fit the settings file as fitProjectFiles() does the items: its
// values hold Windows-1252 only, up to the length it keeps, and sizes within the spin boxes' range.
void fitSettingsFile(PageSettings& settings, std::vector<Finding>& warnings) {
    const auto table = pageSettingTable();
    for (const PageSetting& setting : table) {
        if (setting.kind == SettingKind::Integer) {
            std::int32_t value = std::get<std::int32_t>(setting.get(settings));
            if (value <= kSpinMaximum)
                continue;
            warnings.push_back(warningFinding(1, messages::importedSizeOutOfRange(setting.key, value, kSpinMaximum),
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
            warnings.push_back(warningFinding(1, messages::importedSettingCharacters(setting.key, read, value),
                                              u"not-windows-1252"_s));
        }
        if (value.size() > IniFile::kMaxValueLength) {
            value.truncate(IniFile::kMaxValueLength);
            warnings.push_back(warningFinding(
                1, messages::importedSettingTooLong(setting.key, IniFile::kMaxValueLength), u"setting-too-long"_s));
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
    warnings.push_back(warningFinding(static_cast<int>(line) + 1, messages::importedPageDiffers(), u"page-differs"_s));
}

} // namespace

ImportedPage importPage(QByteArrayView page, const QString& pageName) {
    ImportedPage imported;
    std::vector<Finding> warnings;
    const bool classic = looksLikeClassicPage(page);
    // A page that looks like the classic one but declares its encoding is not the generator's as it wrote it.
    const bool asClassic = classic && declaredLabel(page).isEmpty();
    DecodedPage decoded = decodePage(page, asClassic);
    if (!decoded.unknownLabel.isEmpty()) {
        warnings.push_back(warningFinding(1, messages::unknownEncoding(QString::fromLatin1(decoded.unknownLabel)),
                                          u"encoding-unknown"_s));
    }
    if (const QByteArray label = declaredLabel(page); !label.isEmpty() && fitsUtf8Only(page, label)) {
        warnings.push_back(warningFinding(1, messages::encodingMismatch(QString::fromLatin1(label), u"UTF-8"_s),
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
            decoded = decodePage(page, false);
        ReadBlock read = readPageMenu(decoded.text.toUtf8(), QFileInfo(pageName).fileName());
        items = std::move(read.items);
        warnings.insert(warnings.end(), read.warnings.begin(), read.warnings.end());
        if (!read.markup.levels.empty())
            imported.markup.menu = std::move(read.markup);
    }
    // Item by item, so that the warnings follow the menu's order.
    if (own) {
        for (ReadItem& item : items)
            fitProjectFiles(item, warnings);
    } else {
        fitForeignItems(items, warnings);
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
