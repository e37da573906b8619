// SPDX-License-Identifier: GPL-3.0-or-later
// How generating and saving the page grow with the menu's size. Each menu has blocks of one menu item with
// four sub-items, so a fifth of the items are toggle entries with a hide line each.
#include "benchmenu.h"
#include "core/page/pagesink.h"
#include "form/mainform.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace vintrel;

namespace {

void buildMenu(Project& project, int items) {
    bench::fillMenu(project, items, 5, QStringLiteral("Punkt "), [](const QString& name, int i, bool heads) {
        return heads ? name + QStringLiteral(";;;0") : name + QStringLiteral(";seiten/punkt%1.htm;rechts;0").arg(i);
    });
}

// The process's peak: for the memory of one size alone, run it alone (--benchmark_filter=Createsource/1000000).
double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Every setting written, so the head and body line are as long as they get.
void clearEveryFlag(Project& project) {
    project.editSetting(settingRow(&PageSettings::title), QStringLiteral("Seite"));
    project.editSetting(settingRow(&PageSettings::font), QStringLiteral("Arial"));
    project.editSetting(settingRow(&PageSettings::fontSize), std::int32_t(12));
    for (bool PageSettings::*flag :
         {&PageSettings::titleStandard, &PageSettings::linkStandard, &PageSettings::visitedLinkStandard,
          &PageSettings::activeLinkStandard, &PageSettings::hoverLinkStandard, &PageSettings::subItemStandard,
          &PageSettings::backgroundColorStandard, &PageSettings::textColorStandard, &PageSettings::fontStandard})
        project.editSetting(settingRow(flag), false);
}

void BM_Createsource(benchmark::State& state) {
    HeadlessDialogs dialogs;
    MainForm form(dialogs, {}, [] { return QStringList(); });
    buildMenu(form.project(), int(state.range(0)));
    clearEveryFlag(form.project());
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
    buildMenu(form.project(), int(state.range(0)));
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
    Project project;
    buildMenu(project, int(state.range(0)));
    clearEveryFlag(project);
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        Windows1252Sink sink([&bytes](QByteArrayView chunk) { bytes += chunk.size(); });
        benchmark::DoNotOptimize(project.writePage(sink));
        sink.flush();
    }
    state.counters["page_MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WritePageBytes)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
