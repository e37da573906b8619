// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the window with a project on the command line, compared with "Datei laden" in a fresh window.
#include "gui/desktop.h"
#include "gui/mainwindow.h"
#include "gui/textareabinding.h"
#include "gui/texteditor.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

using Window = WindowFixture;

// Walks the model depth first and appends one string per row, with one tab for each level below
// the top. B under Home becomes a tab and "B", the same form as the lines of an outline file.
void treeRows(const QAbstractItemModel* model, const QModelIndex& parent, const QString& indent, QStringList& out) {
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        out.append(indent + index.data().toString());
        treeRows(model, index, indent + u'\t', out);
    }
}

// What the user sees of every named widget, plus the models behind the record list and the swatches.
QStringList windowState(MainWindow& window) {
    QStringList state{u"caption="_s + window.windowTitle()};
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        // Qt gives names starting with qt_ to inner parts of its own widgets, which are not part
        // of the form.
        if (name.isEmpty() || name.startsWith(u"qt_"_s))
            continue;
        QString value;
        // The line edit inside a combo box is passed over here, since the combo box reports its
        // text itself.
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !qobject_cast<QComboBox*>(widget->parent()))
            value = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            value = combo->currentText() + u" items "_s + QString::number(combo->count());
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            value = spin->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            value = QString::number(button->isChecked()) + QString::number(button->isEnabled());
        else if (auto* text = qobject_cast<TextEditor*>(widget))
            value = TextAreaBinding::plainText(text);
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            // Holds the current page and then one digit for each tab, 1 if visible, so a tab
            // hidden in only one of the windows shows up as a difference.
            value = QString::number(tabs->currentIndex());
            for (int i = 0; i < tabs->count(); ++i)
                value += QString::number(tabs->isTabVisible(i));
        } else if (auto* tree = qobject_cast<QTreeView*>(widget)) {
            QStringList rows;
            treeRows(tree->model(), {}, {}, rows);
            // Only whether there is a current entry is recorded, not which one.
            value = rows.join(u'|') + u" current "_s + QString::number(tree->currentIndex().isValid());
        } else {
            // Labels, bars and other widgets without a value of these kinds are left out.
            continue;
        }
        state.append(name + u'=' + value);
    }
    MainForm& form = window.form();
    state.append(u"records="_s + form.records().lines().join(u'|'));
    for (const Control* control : form.controls()) {
        // The colour is written as unsigned hex, so that system colours, which have the top bit
        // set, do not appear as negative numbers.
        if (const auto* swatch = dynamic_cast<const ColorSwatch*>(control))
            state.append(control->name() + u'=' + QString::number(quint32(swatch->color()), 16));
    }
    // Sorted so that two windows compare equal whatever order their widgets and controls are
    // listed in.
    state.sort();
    return state;
}

} // namespace

// Loads the same project twice, once from the start arguments and once through the open button,
// and requires the same window state and messages from both. Since two equal failures would also
// match, the loaded tree, the messages and some settings are then checked against fixed values.
class TestGuiStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void projectArgumentLoadsAsDateiLaden_data();
    void projectArgumentLoadsAsDateiLaden();
    void windowCarriesTheProgramsIdentity();
};

// The last two columns say what must be left after the load: the rows of the tree and the message
// boxes. A failed load can still leave a part of the tree.
void TestGuiStartup::projectArgumentLoadsAsDateiLaden_data() {
    QTest::addColumn<QString>("project");    // file name, relative to the folder of the files below
    QTest::addColumn<bool>("relative");      // given as a name relative to the working folder
    QTest::addColumn<bool>("debug");         // "/debug" comes first
    QTest::addColumn<QByteArray>("outline"); // .vtf; "<none>" for no file
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("errors"); // %1 is the folder

    // The number of tabs is the level: A and B lie under Home, Links is at the top again.
    const QByteArray outline = "Home\r\n\tA\r\n\tB\r\nLinks\r\n";
    // Each value runs its coupling, and the flags after it have the last word.
    const QByteArray settings = "[Main]\r\ncbfont=Arial\r\nfontsize=150\r\nfontstandard=1\r\npanel3=$00FF00\r\n"
                                "ufontsize=0\r\nleftmar=0\r\nupointstandard=0\r\npicstandard=0\r\nlinku=0\r\n"
                                "linkstandard=1\r\ntitlename=Titel\r\ntitlestandard=1\r\nfilename=out.htm\r\n";
    const QStringList tree{u"Home"_s, u"\tA"_s, u"\tB"_s, u"Links"_s};
    QTest::newRow("full path") << "site.vtf" << false << false << outline << settings << tree << QStringList();
    QTest::newRow("debug and full path") << "site.vtf" << false << true << outline << settings << tree << QStringList();
    QTest::newRow("relative name") << "site.vtf" << true << false << outline << settings << tree << QStringList();
    // Combined with the debug switch, so this row also shows that a failed load leaves the debug
    // page visible.
    QTest::newRow("missing file") << "site.vtf" << false << true << QByteArray("<none>") << settings << QStringList()
                                  << QStringList{u"error [Vintrel] Datei %1/site.vtf kann nicht geöffnet werden."_s};
    // The tree is complete although the settings fail, because the outline is read before them.
    // The byte FC must appear as ü in the message.
    QTest::newRow("bad colour stops the settings")
        << "site.vtf" << false << false << outline << QByteArray("[Main]\r\ncbfont=Arial\r\npanel1=gr\xfcn\r\n") << tree
        << QStringList{u"error [Vintrel] 'grün' ist kein gültiger Integerwert."_s};
    // B has two tabs but follows an entry at level 0, so level 1 is missing between them. A, read
    // before the error, stays in the tree.
    QTest::newRow("too deep") << u"site.vtf"_s << false << false << QByteArray("A\r\n\t\tB\r\n") << settings
                              << QStringList{u"A"_s}
                              << QStringList{u"error [Vintrel] Ungültige Ebene (2) für Eintrag \"B\""_s};
    // Ġ has no place in Windows-1252. The files do exist on disk, but the path is refused before
    // anything is loaded, so the tree stays empty.
    QTest::newRow("path the files cannot store")
        << u"Ġ.vtf"_s << false << false << outline << settings << QStringList()
        << QStringList{u"error [Vintrel] Der Pfad \"%1/Ġ.vtf\" enthält Zeichen, die Vintrel in seinen Dateien "
                       "nicht speichern kann. Bitte wählen Sie einen anderen Namen."_s};
}

// Writes the project files, starts one window with the project as argument and loads it by hand in
// another, then compares the two.
void TestGuiStartup::projectArgumentLoadsAsDateiLaden() {
    QFETCH(QString, project);
    QFETCH(bool, relative);
    QFETCH(bool, debug);
    QFETCH(QByteArray, outline);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, errors);

    QTemporaryDir dir;
    // The working folder reads without symbolic links; so does every path here.
    const QDir base(QFileInfo(dir.path()).canonicalFilePath());
    const QString full = QDir::toNativeSeparators(base.filePath(project));
    // The marker leaves out all three files and not only the outline.
    if (outline != "<none>") {
        QVERIFY(putFile(full, outline));
        // The four records match the four entries of the usual outline in order and level.
        QVERIFY(putFile(base.filePath(QFileInfo(project).completeBaseName() + u".vtr"_s),
                        "Home;index.htm;;0\r\nA;a.htm;_blank;1\r\nB;b.htm;;1\r\nLinks;links.htm;_top;0\r\n"));
        QVERIFY(putFile(base.filePath(QFileInfo(project).completeBaseName() + u".vts"_s), settings));
    }
    const QString before = QDir::currentPath();
    // Runs on an early return from a failed check too, and before the temporary folder is removed,
    // because it is declared after it. Otherwise later rows would start in a folder that no longer
    // exists.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
    if (relative)
        QVERIFY(QDir::setCurrent(base.path()));
    const QStringList prefix = debug ? QStringList{u"/debug"_s} : QStringList();

    Window started(prefix + QStringList{relative ? project : full});
    Window clicked(prefix);
    // The answer is queued first, since the click runs the whole load before it returns.
    clicked.dialogs.fileAnswers.push_back(full);
    QTest::mouseClick(clicked.window.findChild<QToolButton*>(u"ToolButton15"_s), Qt::LeftButton);

    // Compared as sorted lists of name=value, so a failure points to the widget that differs.
    QCOMPARE(windowState(started.window), windowState(clicked.window));
    QCOMPARE(started.shown(), clicked.shown());
    QCOMPARE(started.dialogs.fileDialogsRun, QStringList()); // no dialog asked at start

    // And the load did happen, or failed with the box, leaving the window open.
    QStringList rows;
    treeRows(started.window.findChild<QTreeView*>(u"TreeView1"_s)->model(), {}, {}, rows);
    QCOMPARE(rows, tree);
    // The folder is only known at run time, so the rows carry %1 in its place.
    for (QString& error : errors)
        error.replace(u"%1"_s, base.path());
    QCOMPARE(started.shown(), errors);
    // The page with index 3 is shown only when the debug switch was given.
    QCOMPARE(started.window.findChild<QTabWidget*>(u"PageControl1"_s)->isTabVisible(3), debug);
    if (errors.isEmpty()) {
        // The file says 150; loading limits it to 100 just as leaving the box does.
        QCOMPARE(started.window.findChild<QAbstractSpinBox*>(u"fontsize"_s)->text(), u"100"_s);
        // The settings contain 0 for this flag and the next one, yet both end up checked.
        QVERIFY(started.window.findChild<QAbstractButton*>(u"upointstandard"_s)->isChecked());
        QVERIFY(started.window.findChild<QAbstractButton*>(u"picstandard"_s)->isChecked());
        QVERIFY(started.window.findChild<QAbstractButton*>(u"fontstandard"_s)->isChecked());
        QVERIFY(!started.window.findChild<QAbstractButton*>(u"linku"_s)->isChecked());
        QCOMPARE(started.window.form().records().count(), 4);
        // The green from panel3 stays, although linkstandard=1 comes after it in the file.
        QCOMPARE(started.window.form().linkColor.color(), 0x00FF00);
    }

    // The open dialog proposes the file next time, as after choosing it there.
    started.dialogs.fileAnswers.push_back(std::nullopt);
    // An empty answer cancels the dialog, so this second round only records the proposed name and
    // loads nothing.
    clicked.dialogs.fileAnswers.push_back(std::nullopt);
    QTest::mouseClick(started.window.findChild<QToolButton*>(u"ToolButton15"_s), Qt::LeftButton);
    QTest::mouseClick(clicked.window.findChild<QToolButton*>(u"ToolButton15"_s), Qt::LeftButton);
    // The window loaded by hand has been asked twice and the other one once, so the first proposal
    // is dropped before comparing.
    QCOMPARE(started.dialogs.fileNamesProposed, clicked.dialogs.fileNamesProposed.mid(1));
}

void TestGuiStartup::windowCarriesTheProgramsIdentity() {
    setUpDesktopIdentity();
    // The name the installed menu entry, icon and metadata carry.
    QCOMPARE(QGuiApplication::desktopFileName(), u"de.vintrel.Vintrel"_s);
    Window w;
    // Rendered at a fixed 32 by 32 so that the pixel positions below always meet the same parts of
    // the drawing.
    const QImage icon = w.window.windowIcon().pixmap(QSize(32, 32)).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    // The drawing itself, not an empty or generic picture: the blue ground at the edge, the white page inside.
    const QColor ground(icon.pixel(16, 3));
    // Bounds instead of an exact colour leave room for smoothing and shading when the icon is
    // scaled.
    QVERIFY2(ground.blue() > 150 && ground.red() < 100, qPrintable(ground.name()));
    QCOMPARE(QColor(icon.pixel(10, 16)), QColor(Qt::white));
}

QTEST_MAIN(TestGuiStartup)
#include "tst_gui_startup.moc"
