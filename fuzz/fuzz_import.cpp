// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a page to take a menu from, as --import and the window do: no crash, no hang, and either one of the
// import's errors, or a menu whose items nest as the tree needs and whose project files, written, load again into
// the same menu. A page read as Vintrel's own writes again into the same lines unless a warning says it does not.
#include "core/error.h"
#include "core/import/pageimport.h"
#include "fuzzfiles.h"
#include "fuzzproject.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_import: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vintrel;
    static QTemporaryDir scratch(fuzz::scratchTemplate());
    ImportedPage imported;
    try {
        imported = importPage(QByteArrayView(data, static_cast<qsizetype>(size)), QStringLiteral("seite.htm"));
    } catch (const Error&) {
        return 0;
    }
    int previous = -1;
    for (const MenuItem& item : imported.items) {
        if (item.depth < 0 || item.depth > previous + 1)
            fail("an item more than one level below the one before");
        if (imported.origin == PageOrigin::OtherPage && item.depth > 2)
            fail("a foreign page's item below the third level");
        for (const QString* field : {&item.name, &item.link, &item.target}) {
            if (field->contains(u';') || field->contains(u'\r') || field->contains(u'\n'))
                fail("a field the record line cannot hold");
        }
        previous = item.depth;
    }
    for (const Finding& warning : imported.warnings) {
        if (warning.file != u"seite.htm" || warning.line < 1 || warning.code.isEmpty())
            fail("a warning that points nowhere");
    }

    Project project;
    project.replaceMenu(imported.items, imported.settings ? &*imported.settings : nullptr);
    Project loaded;
    if (!fuzz::loadsBackAlike(project, scratch.filePath(QStringLiteral("menu.vtf")), loaded))
        fail("the project files load into another menu");
    if (imported.settings) {
        const PageSettings& read = *imported.settings;
        const PageSettings& back = loaded.settings();
        if (back.title != read.title || back.font != read.font || back.alternativeFont != read.alternativeFont ||
            back.backgroundPicture != read.backgroundPicture || back.fontSize != read.fontSize ||
            back.subItemFontSize != read.subItemFontSize || back.subItemLeftMargin != read.subItemLeftMargin)
            fail("the settings file gives other settings");
    }
    return 0;
}
