// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving a project file set as the menu grows: both should grow linearly.
#include "benchmenu.h"
#include "core/project/project.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace vintrel;

// n items: every tenth a menu item, the others its sub-items, with a record line each.
void fillMenu(Project& project, int n) {
    bench::fillMenu(project, n, 10, QStringLiteral("Eintrag "), [](const QString& name, int i, bool heads) {
        return heads ? name + QStringLiteral(";seite%1.htm;_self;0").arg(i)
                     : name + QStringLiteral(";unter/seite%1.htm;;1").arg(i);
    });
}

void BM_SaveProject(benchmark::State& state) {
    Project project;
    fillMenu(project, static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("menu.vtf"));
    for (auto _ : state)
        project.save(chosen);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadProject(benchmark::State& state) {
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("menu.vtf"));
    {
        Project source;
        fillMenu(source, static_cast<int>(state.range(0)));
        source.save(chosen);
    }
    Project project;
    for (auto _ : state) {
        project.load(chosen);
        // What a load keeps for undo would otherwise pile up.
        project.clearHistory();
        benchmark::DoNotOptimize(project.menu().count());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One item per level: the outline reader follows the depth without recursion.
void BM_LoadDeepOutline(benchmark::State& state) {
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("deep.vtf"));
    {
        MenuTree tree;
        MenuNode* node = nullptr;
        for (int i = 0; i < state.range(0); ++i)
            node = tree.addChild(node, QStringLiteral("x"));
        Project source;
        source.replaceMenu(tree.takeContents(), QStringList(state.range(0), QStringLiteral("x;;;0")));
        source.save(chosen);
    }
    Project project;
    for (auto _ : state) {
        project.load(chosen);
        project.clearHistory();
        benchmark::DoNotOptimize(project.menu().count());
    }
    state.SetComplexityN(state.range(0));
    // Its file grows with the square of the depth; bytes per second stay flat when reading is linear.
    state.SetBytesProcessed(state.iterations() * QFileInfo(chosen).size());
}

} // namespace

BENCHMARK(BM_SaveProject)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadProject)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();
// The outline of depth d holds d * d / 2 TABs, so depth is measured on its own, smaller scale.
BENCHMARK(BM_LoadDeepOutline)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
