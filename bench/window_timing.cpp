// SPDX-License-Identifier: GPL-3.0-or-later
// Times what a user waits for in the window with a big menu: loading a project, clicking, editing,
// generating, checking. Prints one line per step; run with QT_QPA_PLATFORM=offscreen or on a display.
//   window_timing [items...]     (default: 1000 100000 1000000)
#include "benchmenu.h"
#include "gui/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A menu of `items` nodes, every tenth a top-level item with nine sub-items, saved as a project.
QString writeProject(const QTemporaryDir& dir, int items) {
    vintrel::Project project;
    vintrel::bench::fillMenu(project, items, 10, QStringLiteral("Punkt"), [](const QString& name, int i, bool) {
        return name + QStringLiteral(";seite%1.htm;;no").arg(i);
    });
    const QString path = dir.filePath(QStringLiteral("menu%1.vtf").arg(items));
    project.save(path);
    return path;
}

void run(int items) {
    QTemporaryDir dir;
    const QString path = writeProject(dir, items);

    vintrel::MainWindow window{QStringList{}};
    window.show();
    QApplication::processEvents();
    vintrel::MainForm& form = window.form();
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QElapsedTimer timer;
    const auto step = [&](const char* what) {
        QApplication::processEvents();
        std::printf("%9d items  %-40s %8lld ms\n", items, what, timer.restart());
    };
    timer.start();
    form.dispatch([&] { form.loadProject(path); });
    step("load project");
    pages->setCurrentIndex(0);
    step("show page \"Menü\"");
    form.menuTreeView.select(form.menuTree().nodeAt(form.menuTree().count() / 2));
    form.menuTreeView.click();
    step("click an item in the middle");
    form.itemName.setText(QStringLiteral("Neu"));
    form.itemLink.setText(QStringLiteral("neu.htm"));
    form.addItemButton.click();
    step("add an item");
    form.moveDownButton.click();
    step("move the item down");
    form.deleteItemButton.click();
    step("delete the item");
    pages->setCurrentIndex(3);
    step("show page \"Debug\" (record list)");
    pages->setCurrentIndex(2);
    form.createSourceButton.click();
    step("generate the page into the text area");

    // The findings list: with an output file every link is looked up, none of the pages is there.
    form.outputFile.setText(dir.filePath(QStringLiteral("site/index.htm")));
    timer.restart();
    form.checkButton.click();
    std::printf("%9d items  %zu findings\n", items, form.checkFindings.findings().size());
    step("check the project, every page missing");
    form.title.setText(QStringLiteral("Neu"));
    step("change a setting (the check waits)");
    form.checkFindings.runIfDue();
    step("check again after the change");
    // Every page there, for menus small enough to write them all.
    if (items <= 100000) {
        QDir(dir.path()).mkpath(QStringLiteral("site"));
        for (int i = 0; i < items; ++i)
            QFile(dir.filePath(QStringLiteral("site/seite%1.htm").arg(i))).open(QIODevice::WriteOnly);
        timer.restart();
        form.checkButton.click();
        std::printf("%9d items  %zu findings\n", items, form.checkFindings.findings().size());
        step("check the project, every page there");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {1000, 100000, 1000000};
    for (const int items : sizes)
        run(items);
    return 0;
}
