// SPDX-License-Identifier: GPL-3.0-or-later
// Three files of any bytes as a project, loaded and generated as vintrel-gen does: no crash, and either one of the
// load's errors, or a classic page with exactly the lines its menu asks for (or stopping short where the records
// outnumber the items), an accessible page whose markup holds together, and a check whose every finding points
// into its file.
#include "accessiblecheck.h"
#include "core/error.h"
#include "core/page/accessiblepage.h"
#include "core/page/pagesink.h"
#include "core/project/check.h"
#include "core/project/project.h"
#include "core/textlines.h"
#include "fuzzfiles.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

using vintrel::fuzz::put;
using vintrel::fuzz::scratchTemplate;

// The lines the menu entries of the first `entries` nodes take.
qsizetype entryLines(const vintrel::MenuTree& tree, int entries) {
    qsizetype lines = 0;
    for (int i = 0; i < entries; ++i) {
        const vintrel::MenuNode* node = tree.nodeAt(i);
        if (node->parent())
            lines += node == node->parent()->child(node->parent()->childCount() - 1) ? 3 : 1;
        else
            lines += node->hasChildren() ? 4 : 1;
    }
    return lines;
}

qsizetype lineCount(QByteArrayView bytes) {
    qsizetype lines = 0;
    vintrel::forEachLine(bytes, [&lines](qsizetype, qsizetype, qsizetype) { ++lines; });
    return lines;
}

// Every finding names one of the project's files and a line from 0 (a key the settings lack) to its last.
void checkFindings(const vintrel::Project& project, const vintrel::CheckFiles& files, vintrel::PageForm form,
                   const QByteArrayView (&contents)[3]) {
    const QString names[3] = {files.outline, files.recordList, files.settings};
    for (const vintrel::Finding& finding :
         vintrel::checkProject(project.menu(), project.records(), project.settings(), files, form)) {
        const auto file = std::find(std::begin(names), std::end(names), finding.file);
        if (file == std::end(names) || finding.line < 0 ||
            finding.line > lineCount(contents[file - std::begin(names)]) || finding.code.isEmpty())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vintrel;
    static QTemporaryDir dir(scratchTemplate());
    static const QString path = dir.filePath(QStringLiteral("p.vtf"));
    static const QRegularExpression knownError(
        QStringLiteral("^(Ungültige Ebene \\(\\d+\\) für Eintrag \".*\"|'.*' ist kein gültiger Integerwert|"
                       "Ungültiger Index)\\.?$"),
        QRegularExpression::DotMatchesEverythingOption);

    // The first two bytes give the outline's and the record list's share of the rest.
    if (size < 2)
        return 0;
    const std::size_t rest = size - 2;
    const std::size_t outlineSize = std::min<std::size_t>(data[0], rest);
    const std::size_t recordSize = std::min<std::size_t>(data[1], rest - outlineSize);
    const auto* bytes = reinterpret_cast<const char*>(data + 2);
    const QByteArrayView contents[3] = {
        QByteArrayView(bytes, qsizetype(outlineSize)), QByteArrayView(bytes + outlineSize, qsizetype(recordSize)),
        QByteArrayView(bytes + outlineSize + recordSize, qsizetype(rest - outlineSize - recordSize))};
    if (!put(path, contents[0]) || !put(dir.filePath(QStringLiteral("p.vtr")), contents[1]) ||
        !put(dir.filePath(QStringLiteral("p.vts")), contents[2]))
        std::abort();

    Project project;
    try {
        project.load(path);
    } catch (const Error& error) {
        if (!knownError.match(error.message()).hasMatch())
            std::abort();
        return 0;
    }

    const CheckFiles files = checkFiles(path, project.settings().outputFile);
    checkFindings(project, files, PageForm::Classic, contents);
    checkFindings(project, files, PageForm::Accessible, contents);

    // The generators stop at the first record without a node.
    const bool stopsShort = project.records().count() > project.menu().count();

    QByteArray accessible;
    Utf8Sink accessibleSink([&accessible](QByteArrayView chunk) { accessible += chunk; });
    const bool accessibleComplete =
        writeAccessiblePage(project.settings(), project.menu(), project.records(), accessibleSink);
    accessibleSink.flush();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString accessiblePage = utf8(accessible);
    if (utf8.hasError() || accessibleComplete == stopsShort ||
        !accessiblePageFault(accessiblePage, accessibleComplete).isEmpty())
        std::abort();

    QStringList page;
    LineSink sink(page);
    const bool complete = project.writePage(sink);
    if (complete == stopsShort)
        std::abort();
    if (!complete)
        return 0;
    const qsizetype entries = entryLines(project.menu(), int(project.records().count()));

    // The same settings with an empty menu give the page's frame.
    project.clearMenu();
    QStringList frame;
    LineSink frameSink(frame);
    if (!project.writePage(frameSink) || page.size() != frame.size() + entries)
        std::abort();
    return 0;
}
