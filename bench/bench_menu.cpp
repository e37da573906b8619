// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/menu/menutree.h"

#include <benchmark/benchmark.h>

using namespace vintrel;

namespace {

// Measures how building a menu tree and asking it for positions grow with the number of items. Two
// builders make the shapes: a flat list, and blocks of ten with one parent each; the chain
// benchmark makes its own tree, one level per item. Every benchmark takes its item count from the
// range set in sizes() and reports it through SetComplexityN, from which the library fits a growth
// curve. Build benchmarks make a new tree in each iteration, while the index benchmarks keep one
// tree across the whole timed loop.
const QString itemText = QStringLiteral("Menüpunkt");

void buildFlat(MenuTree& tree, int n) {
    for (int i = 0; i < n; ++i) {
        tree.addSibling(nullptr, itemText);
    }
}

// Top-level items with nine sub-items each, the shape the menu commands produce.
void buildTwoLevel(MenuTree& tree, int n) {
    // Set at i = 0, since 0 % 10 == 0, so addChild never sees the null start value. For n = 1000
    // this gives 100 top-level items and 900 sub-items.
    MenuNode* top = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % 10 == 0) {
            top = tree.addSibling(nullptr, itemText);
        } else {
            tree.addChild(top, itemText);
        }
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    // Runs 1,000, 10,000, 100,000 and 1,000,000 items. Complexity() needs SetComplexityN in each
    // benchmark that uses this.
    b->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMillisecond)->Complexity();
}

// Building includes tearing the tree down again at the end of each iteration.
void BM_BuildFlat(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MenuTree tree;
        buildFlat(tree, n);
        benchmark::DoNotOptimize(tree.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildFlat)->Apply(sizes);

void BM_BuildTwoLevel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MenuTree tree;
        buildTwoLevel(tree, n);
        benchmark::DoNotOptimize(tree.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildTwoLevel)->Apply(sizes);

// Lookups while nothing changes: answered from the index.
void BM_IndexQueries(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MenuTree tree;
    buildTwoLevel(tree, n);
    // Looked up before the timed loop, so building the index is not part of the measured time.
    const MenuNode* last = tree.nodeAt(n - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.nodeAt(n / 2));
        benchmark::DoNotOptimize(tree.absoluteIndex(last));
        benchmark::DoNotOptimize(tree.isLastBlock(n / 2));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IndexQueries)->Apply(sizes);

// A move drops the index; the first lookup after it rebuilds it.
void BM_IndexAfterMove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MenuTree tree;
    buildTwoLevel(tree, n);
    const MenuNode* last = tree.nodeAt(n - 1);
    for (auto _ : state) {
        // Only rotates the top-level blocks, so the tree keeps its size and shape however many
        // iterations run. With n = 1000, `last` goes from index 999 to 989 after the first move;
        // the pointer itself stays usable.
        tree.moveToEnd(tree.topLevel(0));
        benchmark::DoNotOptimize(tree.nodeAt(n / 2));
        benchmark::DoNotOptimize(tree.absoluteIndex(last));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IndexAfterMove)->Apply(sizes);

// Each node the only child of the one before: build, ask, rebuild the index after a move, destroy.
void BM_Chain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MenuTree tree;
        MenuNode* last = nullptr;
        for (int i = 0; i < n; ++i) {
            // A null parent on the first pass makes the top-level item; after that, each new node
            // becomes the next one's parent.
            last = tree.addChild(last, itemText);
        }
        benchmark::DoNotOptimize(tree.isLastBlock(n / 2));
        // The extra item ends up in front, so the chain shifts from 0..n-1 to 1..n. That is why
        // the lookups below use n for the deepest node and 1 for the chain's head.
        tree.moveBefore(tree.addSibling(nullptr, itemText), tree.topLevel(0));
        benchmark::DoNotOptimize(tree.nodeAt(n));
        benchmark::DoNotOptimize(tree.absoluteIndex(last));
        benchmark::DoNotOptimize(tree.parentIndex(n));
        benchmark::DoNotOptimize(tree.isLastBlock(1));
        benchmark::DoNotOptimize(tree.blockEnd(tree.topLevel(1)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Chain)->Apply(sizes);

} // namespace

BENCHMARK_MAIN();
