// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the pages of a site to take over, as --import FOLDER and the window do: the input split at "\x01\x01"
// into up to eight pages in three folder depths. No crash, no hang, and either one of the import's errors, or a
// menu whose items nest as the tree needs and whose project files load again into the same menu; marking then
// changes each marked page by the marker comments alone.
#include "core/error.h"
#include "core/import/siteimport.h"
#include "core/site/sitemark.h"
#include "fuzzfiles.h"
#include "fuzzproject.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_siteimport: %s\n", what);
    std::abort();
}

constexpr const char* kPages[] = {"index.htm",  "b.html",     "c.htm",           "teil/index.htm",
                                  "teil/e.htm", "teil/f.htm", "teil/tief/g.htm", "teil/tief/h.html"};

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vintrel;
    static QTemporaryDir scratch(fuzz::scratchTemplate());
    QTemporaryDir site(scratch.filePath(QStringLiteral("site-XXXXXX")));
    const QByteArrayView input(data, static_cast<qsizetype>(size));
    std::vector<QByteArray> pages;
    for (qsizetype from = 0; pages.size() < std::size(kPages);) {
        const qsizetype at = input.indexOf("\x01\x01", from);
        pages.emplace_back(input.sliced(from, (at < 0 ? input.size() : at) - from).toByteArray());
        if (at < 0)
            break;
        from = at + 2;
    }
    QDir(site.path()).mkpath(QStringLiteral("teil/tief"));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!fuzz::put(site.filePath(QLatin1StringView(kPages[i])), pages[i]))
            fail("cannot write a page");
    }

    SiteImport imported;
    try {
        imported = importSite(site.path());
    } catch (const Error&) {
        return 0;
    }
    int previous = -1;
    for (const MenuItem& item : imported.items) {
        if (item.depth < 0 || item.depth > previous + 1 || item.depth > 2)
            fail("an item more than one level below the one before, or below the third");
        for (const QString* field : {&item.name, &item.link, &item.target}) {
            if (field->contains(u';') || field->contains(u'\r') || field->contains(u'\n'))
                fail("a field the record line cannot hold");
        }
        previous = item.depth;
    }
    if (!imported.startPage.startsWith(imported.root + u'/'))
        fail("a start page outside the site");
    if (imported.carrying + imported.without != imported.pages || imported.differing > imported.carrying)
        fail("a summary that does not add up");

    Project project;
    project.replaceMenu(imported.items);
    Project loaded;
    if (!fuzz::loadsBackAlike(project, scratch.filePath(QStringLiteral("menu.vtf")), loaded))
        fail("the project files load into another menu");

    const SiteReport report = markSite(imported.root, imported.marks, false);
    if (report.failed)
        return 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QByteArray now = readAll(site.filePath(QLatin1StringView(kPages[i])));
        // Pages in UTF-16 hold the comments in two bytes a character; the others in one.
        if (pages[i].startsWith("\xFF\xFE") || pages[i].startsWith("\xFE\xFF") || now == pages[i])
            continue;
        for (const char* marker : {"<!-- vintrel-menu -->", "<!-- /vintrel-menu -->", "<!-- vintrel-submenu -->",
                                   "<!-- /vintrel-submenu -->"})
            now.replace(marker, "");
        if (now != pages[i])
            fail("marking changed a page beyond its markers");
    }
    return 0;
}
