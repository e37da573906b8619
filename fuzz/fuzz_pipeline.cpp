// Three files of any bytes as a project, loaded and generated as vintrel-gen does: no crash, and either
// one of the load's or the generator's errors or a page with exactly the lines its menu asks for.
#include "core/cp1252.h"
#include "core/form/mainform.h"
#include "fuzzfiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vintrel;
    static QTemporaryDir dir(scratchTemplate());
    static const QString project = dir.filePath(QStringLiteral("p.vtf"));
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
    if (!put(project, QByteArrayView(bytes, qsizetype(outlineSize))) ||
        !put(dir.filePath(QStringLiteral("p.vtr")), QByteArrayView(bytes + outlineSize, qsizetype(recordSize))) ||
        !put(dir.filePath(QStringLiteral("p.vts")),
             QByteArrayView(bytes + outlineSize + recordSize, qsizetype(rest - outlineSize - recordSize))))
        std::abort();

    HeadlessDialogs dialogs;
    MainForm form(dialogs, {}, {});
    form.start();
    form.dispatch([&] { form.loadProject(project); });
    if (dialogs.shown().isEmpty())
        form.createSourceButton.click();
    if (!dialogs.shown().isEmpty()) {
        if (dialogs.shown().size() != 1 || !knownError.match(dialogs.shown().front()).hasMatch())
            std::abort();
        return 0;
    }
    const int records = int(form.records().lines().count());
    if (records > form.menuTree().count())
        std::abort(); // the generator had to stop at the first record without a node
    const qsizetype page = form.sourceText.lines().count();
    const qsizetype entries = entryLines(form.menuTree(), records);

    // The same settings with an empty menu give the page's frame.
    form.menuTree().clear();
    form.records().clear();
    form.createSourceButton.click();
    if (!dialogs.shown().isEmpty() || page != form.sourceText.lines().count() + entries)
        std::abort();
    return 0;
}
