// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving a project file set as the menu grows: both should grow linearly.
#include "form/mainform.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace vintrel;

// n items: every tenth a menu item, the others its sub-items, with a record line each.
void fillMenu(MainForm& form, int n) {
    MenuTree& tree = form.menuTree();
    QStringList records;
    records.reserve(n);
    MenuNode* parent = nullptr;
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("Eintrag %1").arg(i);
        if (i % 10 == 0) {
            parent = tree.addChild(nullptr, name);
            records.append(name + QStringLiteral(";seite%1.htm;_self;0").arg(i));
        } else {
            tree.addChild(parent, name);
            records.append(name + QStringLiteral(";unter/seite%1.htm;;1").arg(i));
        }
    }
    form.records().setLines(std::move(records));
}

void BM_SaveProject(benchmark::State& state) {
    HeadlessDialogs dialogs;
    MainForm form(dialogs, {}, {});
    fillMenu(form, static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("menu.vtf"));
    for (auto _ : state)
        form.saveProject(chosen);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadProject(benchmark::State& state) {
    HeadlessDialogs dialogs;
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("menu.vtf"));
    {
        MainForm source(dialogs, {}, {});
        fillMenu(source, static_cast<int>(state.range(0)));
        source.saveProject(chosen);
    }
    MainForm form(dialogs, {}, {});
    for (auto _ : state) {
        form.loadProject(chosen);
        benchmark::DoNotOptimize(form.menuTree().count());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One item per level: the outline reader follows the depth without recursion.
void BM_LoadDeepOutline(benchmark::State& state) {
    HeadlessDialogs dialogs;
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("deep.vtf"));
    {
        MainForm source(dialogs, {}, {});
        MenuNode* node = nullptr;
        for (int i = 0; i < state.range(0); ++i)
            node = source.menuTree().addChild(node, QStringLiteral("x"));
        source.saveProject(chosen);
    }
    MainForm form(dialogs, {}, {});
    for (auto _ : state) {
        form.loadProject(chosen);
        benchmark::DoNotOptimize(form.menuTree().count());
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
