// SPDX-License-Identifier: GPL-3.0-or-later
// How generating and saving the page grow with the menu's size. Each menu has blocks of one menu item with
// four sub-items, so a fifth of the items are toggle entries with a hide line each.
#include "core/menu/menutree.h"
#include "core/page/pagesink.h"
#include "form/mainform.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace vintrel;

namespace {

void buildMenu(MainForm& form, int items) {
    MenuTree& tree = form.menuTree();
    QStringList records;
    records.reserve(items);
    tree.beginBulk();
    MenuNode* block = nullptr;
    for (int i = 0; i < items; ++i) {
        const QString name = QStringLiteral("Punkt %1").arg(i);
        if (i % 5 == 0) {
            block = tree.addChild(nullptr, name);
            records.append(name + QStringLiteral(";;;0"));
        } else {
            tree.addChild(block, name);
            records.append(name + QStringLiteral(";seiten/punkt%1.htm;rechts;0").arg(i));
        }
    }
    tree.endBulk();
    form.records().setLines(std::move(records));
}

// The process's peak: for the memory of one size alone, run it alone (--benchmark_filter=Createsource/1000000).
double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Every setting written, so the head and body line are as long as they get.
void clearEveryFlag(MainForm& form) {
    form.title.setText(QStringLiteral("Seite"));
    form.font.setText(QStringLiteral("Arial"));
    form.fontSize.setText(QStringLiteral("12"));
    for (CheckBox* flag : {&form.titleStandard, &form.linkStandard, &form.visitedLinkStandard, &form.activeLinkStandard,
                           &form.hoverLinkStandard, &form.subItemStandard, &form.backgroundColorStandard,
                           &form.textColorStandard, &form.fontStandard})
        flag->setChecked(false);
}

void BM_Createsource(benchmark::State& state) {
    HeadlessDialogs dialogs;
    MainForm form(dialogs, {}, [] { return QStringList(); });
    buildMenu(form, int(state.range(0)));
    clearEveryFlag(form);
    for (auto _ : state)
        form.createSourceButton.click();
    if (!dialogs.shown().isEmpty())
        state.SkipWithError(qPrintable(dialogs.shown().front()));
    qint64 bytes = 0;
    for (const QString& line : form.sourceText.lines().lines())
        bytes += line.size() + 2;
    state.counters["lines"] = double(form.sourceText.lines().count());
    state.counters["page_MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = peakRssMiB();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Createsource)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_SavePage(benchmark::State& state) {
    HeadlessDialogs dialogs;
    MainForm form(dialogs, {}, [] { return QStringList(); });
    buildMenu(form, int(state.range(0)));
    form.createSourceButton.click();
    QTemporaryDir dir;
    form.outputFile.setText(dir.filePath(QStringLiteral("seite.htm")));
    for (auto _ : state)
        form.saveSourceButton.click();
    if (!dialogs.shown().isEmpty())
        state.SkipWithError(qPrintable(dialogs.shown().front()));
    state.counters["file_MiB"] = double(QFileInfo(form.outputFile.text()).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = peakRssMiB();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SavePage)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The page as vintrel-gen makes it, in Windows-1252 bytes, handed to an output that keeps nothing: the
// generator and its sink alone, without a disk.
void BM_WritePageBytes(benchmark::State& state) {
    HeadlessDialogs dialogs;
    MainForm form(dialogs, {}, [] { return QStringList(); });
    buildMenu(form, int(state.range(0)));
    clearEveryFlag(form);
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        Windows1252Sink sink([&bytes](QByteArrayView chunk) { bytes += chunk.size(); });
        benchmark::DoNotOptimize(form.writePage(sink));
        sink.flush();
    }
    state.counters["page_MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WritePageBytes)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
