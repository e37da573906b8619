// How generating and saving the page grow with the menu's size. Each menu has blocks of one menu item with
// four sub-items, so a fifth of the items are toggle entries with a hide line each.
#include "core/form/tform1.h"
#include "core/menu/menutree.h"
#include "core/page/pagesink.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace vintrel;

namespace {

void buildMenu(TForm1& form, int items) {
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
void clearEveryFlag(TForm1& form) {
    form.titlename.setText(QStringLiteral("Seite"));
    form.cbfont.setText(QStringLiteral("Arial"));
    form.fontsize.setText(QStringLiteral("12"));
    for (CheckBox* flag :
         {&form.titlestandard, &form.linkstandard, &form.vlinkstandard, &form.alinkstandard, &form.hoverstandard,
          &form.upointstandard, &form.bgroundstandard, &form.fontColorstandard, &form.fontstandard})
        flag->setChecked(false);
}

void BM_Createsource(benchmark::State& state) {
    HeadlessDialogs dialogs;
    TForm1 form(dialogs, {}, [] { return QStringList(); });
    buildMenu(form, int(state.range(0)));
    clearEveryFlag(form);
    for (auto _ : state)
        form.ToolButton1.click();
    if (!dialogs.shown().isEmpty())
        state.SkipWithError(qPrintable(dialogs.shown().front()));
    qint64 bytes = 0;
    for (const QString& line : form.sourcecodememo.lines().lines())
        bytes += line.size() + 2;
    state.counters["lines"] = double(form.sourcecodememo.lines().count());
    state.counters["page_MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = peakRssMiB();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Createsource)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_SavePage(benchmark::State& state) {
    HeadlessDialogs dialogs;
    TForm1 form(dialogs, {}, [] { return QStringList(); });
    buildMenu(form, int(state.range(0)));
    form.ToolButton1.click();
    QTemporaryDir dir;
    form.filename.setText(dir.filePath(QStringLiteral("seite.htm")));
    for (auto _ : state)
        form.ToolButton13.click();
    if (!dialogs.shown().isEmpty())
        state.SkipWithError(qPrintable(dialogs.shown().front()));
    state.counters["file_MiB"] = double(QFileInfo(form.filename.text()).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = peakRssMiB();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SavePage)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The page as vintrel-gen makes it, in Windows-1252 bytes, handed to an output that keeps nothing: the
// generator and its sink alone, without a disk.
void BM_WritePageBytes(benchmark::State& state) {
    HeadlessDialogs dialogs;
    TForm1 form(dialogs, {}, [] { return QStringList(); });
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
