// SPDX-License-Identifier: GPL-3.0-or-later
// The pre-publish check as the menu grows: one look at the disk per distinct link, so it should grow linearly.
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/pagesettings.h"
#include "core/project/check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace vintrel;

// n items: every tenth a menu item, the others its sub-items, each with a link of its own; a third level under
// every hundredth item. With `pagesThere`, the file of every link exists, so every link costs a lookup that
// finds something; without, every link is a finding.
struct CheckedProject {
    QTemporaryDir dir;
    MenuTree tree;
    LineList records;
    PageSettings settings;
    CheckFiles files;

    CheckedProject(int n, bool pagesThere) {
        files = checkFiles(dir.filePath(QStringLiteral("menu.vtf")), dir.filePath(QStringLiteral("site/index.htm")));
        QDir(dir.path()).mkpath(QStringLiteral("site/unter"));
        QStringList lines;
        lines.reserve(n);
        MenuNode* parent = nullptr;
        MenuNode* last = nullptr;
        for (int i = 0; i < n; ++i) {
            const QString name = QStringLiteral("Eintrag %1").arg(i);
            const QString page = QStringLiteral("unter/seite%1.htm").arg(i);
            if (i % 10 == 0) {
                parent = tree.addChild(nullptr, name);
                lines.append(name + QStringLiteral(";;;yes"));
                continue;
            }
            last = tree.addChild(i % 100 == 5 ? last : parent, name);
            lines.append(name + u';' + page + QStringLiteral(";;no"));
            if (pagesThere) {
                QFile file(dir.filePath(QStringLiteral("site/") + page));
                (void)file.open(QIODevice::WriteOnly);
            }
        }
        records.setLines(lines);
        // Every colour written, so the contrast is computed too.
        settings.textColorStandard = settings.backgroundColorStandard = false;
        settings.linkStandard = settings.visitedLinkStandard = settings.hoverLinkStandard = false;
    }
};

void BM_CheckProject(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const CheckedProject project(n, state.range(1) != 0);
    std::size_t findings = 0;
    for (auto _ : state) {
        const std::vector<Finding> found = checkProject(project.tree, project.records, project.settings, project.files);
        findings = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["findings"] = static_cast<double>(findings);
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

// Second argument: 1 every linked page is there, 0 none is (a finding per link).
BENCHMARK(BM_CheckProject)->ArgsProduct({{1000, 10000, 100000}, {1}})->Args({100000, 0})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
