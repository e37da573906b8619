// SPDX-License-Identifier: GPL-3.0-or-later
// Times what a user waits for in the window with a big menu: loading a project, clicking, editing, generating,
// checking, typing into the text areas, opening a project given on the command line; and the memory the two filled text
// areas take. Prints one line per step; run with QT_QPA_PLATFORM=offscreen or on a display.
//   window_timing [items...]     (default: 1000 100000 1000000)
// Each size runs in a process of its own, so that its memory figures start from a fresh heap. The project is made
// by make_project.py (every tenth item a top-level one with nine sub-items). The floor is `vintrel-gen -o /dev/null`
// on the same project in the same run, a load and a page; the ratios are to it.
#include "gui/mainwindow.h"
#include "gui/texteditor.h"
#include "resident.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kMenuPage = 0;
constexpr int kSourcePage = 2;
constexpr int kDebugPage = 3;

QString makeProject(const QTemporaryDir& dir, int items) {
    const QString path = dir.filePath(QStringLiteral("menu%1.vtf").arg(items));
    const int status = QProcess::execute(
        QStringLiteral("python3"), {QStringLiteral(VINTREL_MAKE_PROJECT), QStringLiteral("items"),
                                    QString::number(items), path, QStringLiteral("--group"), QStringLiteral("10")});
    if (status != 0)
        qFatal("make_project.py failed");
    return path;
}

// vintrel-gen loading the project and writing its page nowhere: the median of three runs, in ms.
double floorMs(const QString& project) {
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        const int status = QProcess::execute(QStringLiteral(VINTREL_GEN),
                                             {QStringLiteral("-o"), QStringLiteral("/dev/null"), project});
        if (status != 0)
            qFatal("vintrel-gen failed");
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

// The bytes of a list's text as the window shows it: each line and its break.
qint64 textBytes(const vintrel::LineList& lines) {
    qint64 bytes = 0;
    for (int i = 0; i < lines.count(); ++i)
        bytes += lines.bytesAt(i).size() + 1;
    return bytes;
}

void caretToMiddle(vintrel::TextEditor* editor) {
    editor->SendScintilla(vintrel::TextEditor::SCI_GOTOLINE, static_cast<unsigned long>(editor->lineCount() / 2));
}

// From the key event to the end of the text area's repaint, in ms.
double keystroke(vintrel::TextEditor* editor) {
    QElapsedTimer timer;
    double painted = -1;
    const auto connection = QObject::connect(editor, &vintrel::TextEditor::SCN_PAINTED,
                                             [&] { painted = double(timer.nsecsElapsed()) / 1e6; });
    timer.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(editor, &release);
    QApplication::processEvents();
    QObject::disconnect(connection);
    if (painted < 0)
        qFatal("the keystroke was not painted");
    return painted;
}

class Report {
public:
    explicit Report(int items) : m_items(items) {}
    void ms(const char* what, double ms) const { std::printf("%9d items  %-52s %9.0f ms\n", m_items, what, ms); }
    void ms1(const char* what, double ms) const { std::printf("%9d items  %-52s %9.1f ms\n", m_items, what, ms); }
    void ratio(const char* what, double value) const {
        std::printf("%9d items  %-52s %9.1f x\n", m_items, what, value);
    }
    void mib(const char* what, double kib) const {
        std::printf("%9d items  %-52s %9.1f MiB\n", m_items, what, kib / 1024.0);
    }

private:
    int m_items;
};

void pressKey(vintrel::TextEditor* editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(editor, &release);
    QApplication::processEvents();
}

double worstOfTen(vintrel::TextEditor* area) {
    double worst = 0;
    for (int i = 0; i < 10; ++i)
        worst = std::max(worst, keystroke(area));
    return worst;
}

// The least a user leaves between moving the caret and typing: a tenth of a second of the event loop.
void userPause() {
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 100)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Types into a text area as a user who has just filled it: Ctrl+Home, five pages down, the first key and the worst
// of the ten after it; then in the middle of the text at once, the first key there and the worst of ten more; then
// at the end a moment after Ctrl+End.
void typeIn(const Report& report, vintrel::TextEditor* area, const char* name) {
    const auto line = [name](const char* what) {
        return QStringLiteral("keystroke in \"%1\", %2").arg(QLatin1String(name), QLatin1String(what));
    };
    area->setFocus();
    QApplication::processEvents();
    pressKey(area, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i)
        pressKey(area, Qt::Key_PageDown);
    report.ms1(qPrintable(line("first, 5 pages down")), keystroke(area));
    report.ms1(qPrintable(line("worst of 10 more")), worstOfTen(area));
    caretToMiddle(area);
    QApplication::processEvents();
    report.ms1(qPrintable(line("first in the middle")), keystroke(area));
    report.ms1(qPrintable(line("worst of 10 more there")), worstOfTen(area));
    pressKey(area, Qt::Key_End, Qt::ControlModifier);
    userPause();
    report.ms1(qPrintable(line("first 0.1 s after Ctrl+End")), keystroke(area));
}

void run(int items) {
    QTemporaryDir dir;
    const QString path = makeProject(dir, items);
    const Report report(items);
    const double floor = floorMs(path);
    report.ms("vintrel-gen -o /dev/null (floor)", floor);

    double loadMs = 0;
    {
        vintrel::MainWindow window{QStringList{}};
        window.show();
        QApplication::processEvents();
        vintrel::MainForm& form = window.form();
        auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QElapsedTimer timer;
        const auto step = [&](const char* what) {
            QApplication::processEvents();
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            report.ms(what, ms);
            timer.start();
            return ms;
        };
        timer.start();
        form.dispatch([&] { form.loadProject(path); });
        loadMs = step("load project (\"Datei laden\")");
        const long projectAlone = residentKiB();
        pages->setCurrentIndex(kMenuPage);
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
        pages->setCurrentIndex(kDebugPage);
        step("show page \"Debug\" (record list)");
        pages->setCurrentIndex(kSourcePage);
        form.createSourceButton.click();
        const double generateMs = step("generate the page into the text area");
        report.ratio("  generating and showing the page / floor", generateMs / floor);

        const long bothFilled = residentKiB();
        const double texts = double(textBytes(form.records()) + textBytes(form.sourceText.lines())) / 1024.0;
        report.mib("the two texts", texts);
        report.mib("the two filled text areas", double(bothFilled - projectAlone));
        report.ratio("  text areas / texts", double(bothFilled - projectAlone) / texts);

        typeIn(report, window.findChild<vintrel::TextEditor*>(QStringLiteral("sourcecodememo")), "Quelltext");
        pages->setCurrentIndex(kDebugPage);
        QApplication::processEvents();
        typeIn(report, window.findChild<vintrel::TextEditor*>(QStringLiteral("Memo1")), "Debug");

        // The findings list: with an output file every link is looked up, and none of the pages is there.
        timer.start();
        form.outputFile.setText(dir.filePath(QStringLiteral("site/index.htm")));
        step("set the output file");
        form.checkButton.click();
        std::printf("%9d items  %zu findings\n", items, form.checkFindings.findings().size());
        step("check the project, every page missing");
        form.title.setText(QStringLiteral("Neu"));
        step("change a setting (the check waits)");
        form.checkFindings.runIfDue();
        step("check again after the change");
    }

    // The same project given on the command line, until the window shows it, and with /debug until the page
    // "Debug" shows the record list.
    QElapsedTimer timer;
    timer.start();
    {
        vintrel::MainWindow window{QStringList{path}};
        window.show();
        QApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        report.ms("open PROJEKT from the command line", ms);
        report.ratio("  / \"Datei laden\" in a running window", ms / loadMs);
    }
    timer.start();
    {
        vintrel::MainWindow window{QStringList{QStringLiteral("/debug"), path}};
        window.show();
        window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(kDebugPage);
        QApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        report.ms("open /debug PROJEKT until \"Debug\" shows it", ms);
        report.ratio("  / floor", ms / floor);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && QByteArray(argv[1]) == "--one") {
        QApplication app(argc, argv);
        run(QString::fromLocal8Bit(argv[2]).toInt());
        return 0;
    }
    QCoreApplication app(argc, argv);
    QStringList sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]));
    if (sizes.isEmpty())
        sizes = {QStringLiteral("1000"), QStringLiteral("100000"), QStringLiteral("1000000")};
    for (const QString& items : sizes) {
        std::fflush(stdout);
        if (QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), items}) != 0)
            return 1;
    }
    return 0;
}
