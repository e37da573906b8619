// SPDX-License-Identifier: GPL-3.0-or-later
// Time and memory of the undo history on a large menu: a project of N items read from files, then 1,000 commands
// (delete, move, change in turn), 1,000 undos and 1,000 redos. Prints one line per phase.
//   undo_timing [items]   (default 1,000,000)
#include "core/menu/fields.h"
#include "core/project/project.h"
#include "resident.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>

using namespace vintrel;

namespace {

// Writes a generated project to a temporary folder, loads it, and then drives the same Project
// through commands, undos and redos. The phases depend on their order: the undos use up the
// history the commands left, and the redos what the undos put back. `start` is reset before each
// phase, and this helper reads the time elapsed since then from a clock that never runs backwards.
double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? std::stoi(argv[1]) : 1'000'000;
    constexpr int kCommands = 1000;

    // Top-level items with nine sub-items each.
    QTemporaryDir dir;
    const QString outline = dir.filePath(QStringLiteral("big.vtf"));
    {
        // Both texts live only in this block, so their memory is released and the files are closed
        // before the load is timed.
        QByteArray tree;
        QByteArray records;
        for (int i = 0; i < items; ++i) {
            const QByteArray name = "Punkt " + QByteArray::number(i);
            const bool top = i % 10 == 0;
            // A leading TAB makes a sub-item. Item 10 gives "Punkt 10" with the record "Punkt
            // 10;seite10.htm;;yes", item 11 a TAB and "Punkt 11" with "Punkt 11;seite11.htm;;no".
            tree += (top ? "" : "\t") + name + "\r\n";
            records += name + ";seite" + QByteArray::number(i) + ".htm;;" + (top ? "yes" : "no") + "\r\n";
        }
        QFile treeFile(outline);
        // Same base name as the outline, because load() is given the outline's path alone.
        QFile recordFile(dir.filePath(QStringLiteral("big.vtr")));
        if (!treeFile.open(QIODevice::WriteOnly) || treeFile.write(tree) != tree.size() ||
            !recordFile.open(QIODevice::WriteOnly) || recordFile.write(records) != records.size()) {
            std::fprintf(stderr, "cannot write the project\n");
            return 1;
        }
    }

    Project project;
    auto start = std::chrono::steady_clock::now();
    project.load(outline);
    // Leaves the history empty, so that the step count and the undo loop cover the commands and
    // not the load.
    project.clearHistory();
    std::printf("load %d items: %.3f s, resident %ld MiB\n", project.menu().count(), seconds(start),
                residentKiB() / 1024);

    // Baseline taken after the load, so the growth printed later leaves out the menu itself.
    const long before = residentKiB();
    start = std::chrono::steady_clock::now();
    // The remainder picks the command: 334 deletes, 333 moves and 333 changes.
    for (int c = 0; c < kCommands; ++c) {
        // Spread over the menu, so that every command touches another part of it.
        const int index = static_cast<int>((static_cast<long long>(c) * 7919 * 10) % project.menu().count());
        // Fetched anew each round: deletes shrink the menu, so the index is taken modulo the
        // current count, and no node pointer is kept past a delete.
        MenuNode* node = project.menu().nodeAt(index);
        switch (c % 3) {
        case 0:
            project.removeItem(node);
            break;
        case 1:
            (void)project.moveDown(index);
            break;
        default:
            project.changeItem(node, {QStringLiteral("Geändert"), QStringLiteral("neu.htm"), QString()});
            break;
        }
    }
    std::printf("%d commands: %.3f s; history %zu steps, %.1f KiB kept; resident +%ld KiB\n", kCommands, seconds(start),
                project.history().stepCount(), project.history().cost() / 1024.0, residentKiB() - before);

    start = std::chrono::steady_clock::now();
    int undone = 0;
    // Runs until nothing is left and counts the steps, so the average rests on the undos really
    // made.
    while (project.canUndo()) {
        project.undo();
        ++undone;
    }
    std::printf("%d undos: %.3f s (%.2f ms each)\n", undone, seconds(start), 1000 * seconds(start) / undone);
    start = std::chrono::steady_clock::now();
    int redone = 0;
    // Works only because no new command comes between the undos and this loop.
    while (project.canRedo()) {
        project.redo();
        ++redone;
    }
    std::printf("%d redos: %.3f s (%.2f ms each); resident %ld MiB\n", redone, seconds(start),
                1000 * seconds(start) / redone, residentKiB() / 1024);
    return 0;
}
