// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A page written by Vintrel, read back by the import and written again.
#include "core/import/pageimport.h"
#include "core/menu/linelist.h"
#include "core/menu/menuitems.h"
#include "core/menu/menutree.h"
#include "core/page/accessiblepage.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesink.h"
#include "menuoutline.h"

#include <QTest>

#include <algorithm>

// The page's bytes as a file gets them: the classic page in Windows-1252, the accessible one in UTF-8.
inline QByteArray pageBytes(const vintrel::PageSettings& settings, const vintrel::MenuTree& tree,
                            const vintrel::LineList& records, bool accessible) {
    QByteArray bytes;
    const auto output = [&bytes](QByteArrayView chunk) { bytes += chunk; };
    if (accessible) {
        vintrel::Utf8Sink sink(output);
        (void)vintrel::writeAccessiblePage(settings, tree, records, sink);
        sink.flush();
    } else {
        vintrel::Windows1252Sink sink(output);
        (void)vintrel::writePage(settings, tree, records, sink);
        sink.flush();
    }
    return bytes;
}

// Page, import, page: the same bytes, with nothing to warn of. A project whose record list and menu differ in length
// writes a page that lacks what has no line or no item; where that page cannot come back, the import says so.
inline void checkPageReadsBack(const vintrel::PageSettings& settings, const vintrel::MenuTree& tree,
                               const vintrel::LineList& records, bool accessible) {
    using namespace vintrel;
    const QByteArray page = pageBytes(settings, tree, records, accessible);
    const ImportedPage imported = importPage(page, QStringLiteral("seite.htm"));
    QCOMPARE(imported.origin, accessible ? PageOrigin::AccessiblePage : PageOrigin::ClassicPage);
    QVERIFY(imported.settings.has_value());
    MenuTree readTree;
    LineList readRecords;
    appendMenuItems(imported.items, readTree, readRecords);
    const QByteArray again = pageBytes(*imported.settings, readTree, readRecords, accessible);
    QStringList warnings;
    for (const Finding& warning : imported.warnings)
        warnings.append(formatFinding(warning));
    if (records.count() == tree.count()) {
        QCOMPARE(warnings, QStringList());
        QCOMPARE(again, page);
        return;
    }
    const bool differs = std::any_of(imported.warnings.begin(), imported.warnings.end(),
                                     [](const Finding& warning) { return warning.code == u"page-differs"; });
    QCOMPARE(differs, again != page);
}

// The same for the project of an outline ("A(A1),B"), its record list cut to `recordCount` lines unless that is -1,
// then `extraRecords` after them.
inline void checkOutlineReadsBack(const vintrel::PageSettings& settings, QStringView outline, int recordCount,
                                  bool accessible, const QStringList& extraRecords = {}) {
    vintrel::MenuTree tree;
    QStringList lines = buildMenu(tree, outline);
    if (recordCount >= 0)
        lines = lines.mid(0, recordCount);
    vintrel::LineList records;
    records.setLines(lines + extraRecords);
    checkPageReadsBack(settings, tree, records, accessible);
}
