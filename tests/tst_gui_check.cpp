// SPDX-License-Identifier: GPL-3.0-or-later
// "Projekt prüfen" through the real widgets: the findings list beside the window, its rows and summary, the way
// from a row to its place, and the list following the project.
#include "core/messages.h"
#include "gui/mainwindow.h"
#include "gui/menutreemodel.h"
#include "menuoutline.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// A project file set in a folder of its own, PROJEKT.vtf with its record list and settings beside it, the page
// at site/index.htm, and in site/ the file every item links to, except for names that start with "X".
struct ProjectFiles {
    // Owns the folder and deletes it with this object, so a test declares its ProjectFiles before
    // its CheckWindow: the window is destroyed first and has its files for as long as it lives.
    QTemporaryDir dir;
    // Full path of PROJEKT.vtf, which is what a test hands to CheckWindow::load().
    QString outline;

    // `records` replaces the outline's record lines when given; `settings` are lines added to the settings file.
    ProjectFiles(QStringView menu, const QStringList& settings, const std::optional<QStringList>& records = {}) {
        outline = dir.filePath(u"PROJEKT.vtf"_s);
        QDir(dir.path()).mkpath(u"site"_s);
        QByteArray tree;
        QStringList lines;
        for (const OutlineItem& item : parseOutline(menu)) {
            // One tab per level of depth, then the name. The record goes into a separate list in
            // the same order, since the two files are matched line by line.
            tree += QByteArray(item.depth, '\t') + item.name.toLatin1() + "\r\n";
            lines.append(item.record);
            const QString link = recordField(kLinkField, item.record);
            // A link that is empty or does not end in ".htm", such as "javascript:void 0", gets no
            // file. For "A,XB" the folder holds a.htm but no xb.htm, so the check has exactly one
            // missing target to find.
            if (!item.name.startsWith(u'X') && link.endsWith(u".htm"_s))
                putFile(dir.filePath(u"site/"_s + link), "x");
        }
        QByteArray recordBytes;
        // No value means the outline's own records. The linked files above come from the outline
        // either way, so replacing the records does not also plant missing links.
        for (const QString& line : records.value_or(lines))
            recordBytes += line.toLatin1() + "\r\n";
        // The page's path decides the folder its links are looked up from, here site/. The extra
        // settings follow directly, so they land in the [Main] section and have to be "key=value"
        // lines.
        QByteArray ini = "[Main]\r\nfilename=" + dir.filePath(u"site/index.htm"_s).toUtf8() + "\r\n";
        for (const QString& line : settings)
            ini += line.toLatin1() + "\r\n";
        putFile(outline, tree);
        putFile(dir.filePath(u"PROJEKT.vtr"_s), recordBytes);
        putFile(dir.filePath(u"PROJEKT.vts"_s), ini);
    }
};

// The main window shown on screen, with helpers that reach its widgets by object name. The usual
// order is load(), then check(), then reading the rows or following one of them.
struct CheckWindow : WindowFixture {
    CheckWindow() {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // The answer is queued before the click because click() runs the button's action at once, and
    // that action asks for the file.
    void load(const QString& outline) {
        dialogs.fileAnswers.push_back(outline);
        widget<QToolButton>(u"ToolButton15"_s)->click();
    }
    void check() { widget<QToolButton>(u"ToolButtonCheck"_s)->click(); }
    // The dialog can be looked up before the first check too; it is merely not visible then.
    QDialog* list() { return widget<QDialog>(u"CheckFindings"_s); }
    QTreeView* rows() { return widget<QTreeView>(u"CheckFindingsList"_s); }
    QString label(const QString& name) { return widget<QLabel>(name)->text(); }
    // Each row as "kind|place|text".
    QStringList rowTexts() {
        // Column 0 is the kind, 1 the place, 2 the text, so a row reads like "Warnung|C|Eintrag
        // ...". The list is flat, hence no descent into children.
        QStringList texts;
        const QAbstractItemModel* model = rows()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            texts.append(model->index(row, 0).data().toString() + u'|' + model->index(row, 1).data().toString() + u'|' +
                         model->index(row, 2).data().toString());
        }
        return texts;
    }
    // Needs the list open and `row` to exist. Waiting for exposure comes first, since the row's
    // rectangle is only dependable once the view is laid out.
    void doubleClickRow(int row) {
        QVERIFY(QTest::qWaitForWindowExposed(list()));
        QTreeView* view = rows();
        const QRect rect = view->visualRect(view->model()->index(row, 2));
        // As the platform delivers a double-click: a click, then the double-click event and its release.
        const QPoint at = rect.center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // The position is given twice, in viewport and in screen coordinates. sendEvent delivers
        // directly, so the jump to the place has been handled by the time the caller goes on.
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &twice);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    }
    // 0 is the tab with the menu tree, where findings about items lead; 1 is where findings about
    // settings lead.
    int currentTab() { return widget<QTabWidget>(u"PageControl1"_s)->currentIndex(); }
    // The item the tree view shows selected, by its absolute index; -1 for none.
    int selectedItem() {
        const QModelIndexList selected = widget<QTreeView>(u"TreeView1"_s)->selectionModel()->selectedIndexes();
        // No selection and a selection of several cells both count as none, so front() below has
        // an element to return.
        if (selected.size() != 1)
            return -1;
        // Absolute indexes count through the whole tree, children right after their parent: in
        // "A(A1),B,A(A2)" the second A is 3.
        return window.form().menuTree().absoluteIndex(MenuTreeModel::nodeOf(selected.front()));
    }
    // Asks the window for its own focus widget, not the application for the active one, so the
    // answer holds even while the findings list is the active window.
    QString focused() { return window.focusWidget() ? window.focusWidget()->objectName() : QString(); }
};

} // namespace

// Each test builds its own project folder and window, so no state passes from one to the next.
// Functions ending in _data fill a table, and Qt Test runs the function of the same name once for
// each of its rows.
class TestGuiCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plantedFaults_data();
    void plantedFaults();
    void summaryCountsBothKinds_data();
    void summaryCountsBothKinds();
    void followsTheProjectAfterAPause();
    void saysWhichPageWasChecked();
    void withoutOutputFileSaysWhyNoFileIsMissing();
    void enterGoesToThePlaceToo();
    void closedListFollowsNoMore();
};

// Each row plants a single fault in an otherwise faultless project, because plantedFaults()
// expects exactly one finding.
void TestGuiCheck::plantedFaults_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("records"); // empty: the outline's own
    QTest::addColumn<QString>("row");         // "kind|place|" and the start of the text
    QTest::addColumn<int>("item");            // the item a double-click selects, -1: a setting
    QTest::addColumn<QString>("control");     // the control a double-click focuses

    const QStringList none;
    QTest::newRow("link-missing") << u"A,XB"_s << none << none
                                  << u"Fehler|XB|Eintrag \"XB\": Link \"xb.htm\" führt zu keiner"_s << 1
                                  << u"TreeView1"_s;
    // ProjectFiles writes files for menu links but not for pictures, so bild.gif is missing
    // without further steps.
    QTest::newRow("picture-missing") << u"A"_s << QStringList{u"picfile=bild.gif"_s, u"picstandard=0"_s} << none
                                     << u"Fehler|Hintergrundbild|Hintergrundbild \"bild.gif\" führt zu keiner"_s << -1
                                     << u"picfile"_s;
    // The finding belongs to the later of the two: A is 0, A1 is 1, B is 2, and the second A is 3.
    QTest::newRow("name-duplicate") << u"A(A1),B,A(A2)"_s << none << none
                                    << u"Fehler|A|Eintrag \"A\" mit Untereinträgen heißt wie"_s << 3 << u"TreeView1"_s;
    QTest::newRow("name-breaks-toggle") << u"A,P%1(P1)"_s << none << none
                                        << u"Fehler|P%1|Eintrag \"P%1\" mit Untereinträgen: \"%\""_s << 1
                                        << u"TreeView1"_s;
    // Three items but two records, so C at index 2 is left without one. c.htm still exists, as the
    // files are made from the outline.
    QTest::newRow("records-mismatch") << u"A,B,C"_s << none << QStringList{u"A;a.htm;;0"_s, u"B;b.htm;;0"_s}
                                      << u"Fehler|C|Eintrag \"C\" hat keine Zeile in der Satzliste"_s << 2
                                      << u"TreeView1"_s;
    // The item's record starts with an empty name. leer.htm is written, so the missing name stays
    // the one finding.
    QTest::newRow("name-empty") << u"A,;leer.htm;;0"_s << none << none
                                << u"Warnung|(ohne Namen)|Eintrag ohne Namen: sein Link \"leer.htm\""_s << 1
                                << u"TreeView1"_s;
    QTest::newRow("link-empty") << u"A,B;;;0"_s << none << none << u"Warnung|B|Eintrag \"B\" hat keinen Link"_s << 1
                                << u"TreeView1"_s;
    // No file exists for this link, yet one warning is expected and no second row for a missing
    // target.
    QTest::newRow("link-unsafe") << u"A,B;javascript:void 0;;0"_s << none << none
                                 << u"Warnung|B|Eintrag \"B\": Link \"javascript:void 0\" führt Code aus"_s << 1
                                 << u"TreeView1"_s;
    QTest::newRow("contrast") << u"A"_s << QStringList{u"panel6=clYellow"_s, u"hoverstandard=0"_s} << none
                              << u"Warnung|Farbe unter dem Mauszeiger|Farbe unter dem Mauszeiger #FFFF00"_s << -1
                              << u"Panel6"_s;
    // A is level 1, B level 2 and C level 3, while C's absolute index is 2.
    QTest::newRow("level-three") << u"A(B(C))"_s << none << none << u"Warnung|C|Eintrag \"C\" liegt in Ebene 3"_s << 2
                                 << u"TreeView1"_s;
}

void TestGuiCheck::plantedFaults() {
    QFETCH(QString, menu);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, records);
    QFETCH(QString, row);
    QFETCH(int, item);
    QFETCH(QString, control);
    // An empty list in the table stands for "not replaced". Passed on as it is, it would write an
    // empty record file.
    const ProjectFiles files(menu, settings, records.isEmpty() ? std::nullopt : std::optional(records));
    CheckWindow w;
    w.load(files.outline);
    // Loading a project does not open the list by itself.
    QVERIFY(!w.list()->isVisible());

    w.check();
    QVERIFY(w.list()->isVisible());
    // Not modal, so the project can be edited while the list stays open.
    QVERIFY(!w.list()->isModal());
    const QStringList rows = w.rowTexts();
    QCOMPARE(rows.size(), 1);
    // The table holds just the start of the text, so the rest of the sentence may change without
    // breaking the test.
    QVERIFY2(rows[0].startsWith(row), qUtf8Printable(rows[0]));
    QCOMPARE(w.rows()->model()->index(0, 0).data(Qt::DecorationRole).isNull(), false);

    w.doubleClickRow(0);
    // Loading, checking and jumping have to get by without a message box.
    QCOMPARE(w.shown(), QStringList());
    if (item >= 0) {
        QCOMPARE(w.currentTab(), 0);
        QCOMPARE(w.selectedItem(), item);
        // Shown in the fields, ready to be fixed.
        QCOMPARE(w.widget<QLineEdit>(u"menuname"_s)->text(),
                 w.rows()->model()->index(0, 1).data().toString() == messages::unnamedItem()
                     ? QString()
                     : w.rows()->model()->index(0, 1).data().toString());
    } else {
        QCOMPARE(w.currentTab(), 1);
    }
    QCOMPARE(w.focused(), control);
}

// A kind without findings is left out of the summary. "Fehler" reads the same for one and for
// many, "Warnung" becomes "Warnungen", so both numbers are covered for each kind.
void TestGuiCheck::summaryCountsBothKinds_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("summary");
    QTest::newRow("none") << u"A,B"_s << u"Keine Befunde"_s;
    QTest::newRow("one error") << u"A,XB"_s << u"1 Fehler"_s;
    QTest::newRow("one warning") << u"A,B;;;0"_s << u"1 Warnung"_s;
    QTest::newRow("two warnings") << u"A,B;;;0,C;;;0"_s << u"2 Warnungen"_s;
    QTest::newRow("two errors, one warning") << u"XA,XB,C;;;0"_s << u"2 Fehler, 1 Warnung"_s;
    QTest::newRow("one of each") << u"XA,C;;;0"_s << u"1 Fehler, 1 Warnung"_s;
}

void TestGuiCheck::summaryCountsBothKinds() {
    QFETCH(QString, menu);
    QFETCH(QString, summary);
    const ProjectFiles files(menu, {});
    CheckWindow w;
    w.load(files.outline);
    w.check();
    QCOMPARE(w.label(u"CheckFindingsSummary"_s), summary);
}

// A change is checked again once typing rests, not on every key; fixing the item takes its row away.
void TestGuiCheck::followsTheProjectAfterAPause() {
    // XB gives the error in row 0 and C the warning in row 1; A is in order.
    const ProjectFiles files(u"A,XB,C;;;0"_s, {});
    CheckWindow w;
    w.load(files.outline);
    w.check();
    QCOMPARE(w.rowTexts().size(), 2);
    // Following the finding selects XB and fills the fields, so the edit below applies to that
    // item.
    w.doubleClickRow(0);
    QCOMPARE(w.selectedItem(), 1);

    auto* link = w.widget<QLineEdit>(u"menulink"_s);
    link->selectAll();
    // a.htm exists because A links to it, so the new link has a target and the error goes.
    typeText(link, u"a.htm"_s);
    w.widget<QToolButton>(u"ToolButton10"_s)->click();
    // Not yet: the check waits for the changes to rest.
    QCOMPARE(w.rowTexts().size(), 2);
    QTRY_COMPARE(w.rowTexts().size(), 1);
    QVERIFY2(w.rowTexts()[0].startsWith(u"Warnung|C|"_s), qUtf8Printable(w.rowTexts()[0]));
    QCOMPARE(w.label(u"CheckFindingsSummary"_s), u"1 Warnung"_s);

    // Undone, the finding is back.
    w.window.form().undo();
    // Undo goes through the same delayed check, hence another wait instead of a direct comparison.
    QTRY_COMPARE(w.label(u"CheckFindingsSummary"_s), u"1 Fehler, 1 Warnung"_s);
    QCOMPARE(w.rowTexts().size(), 2);
}

// The check is for the page the text area last held: the accessible page makes its own ids, so names may repeat.
void TestGuiCheck::saysWhichPageWasChecked() {
    const ProjectFiles files(u"A(A1),A(A2)"_s, {});
    CheckWindow w;
    w.load(files.outline);
    // The text area has not been filled yet, and the check is for the classic page.
    w.check();
    QCOMPARE(w.label(u"CheckFindingsPage"_s), u"Geprüft für die klassische Seite"_s);
    QCOMPARE(w.rowTexts().size(), 1);

    // No new press of the check button: the open list follows the change of page by itself, and
    // the repeated A is no fault there.
    w.widget<QToolButton>(u"ToolButtonAccessible"_s)->click();
    QTRY_COMPARE(w.label(u"CheckFindingsPage"_s), u"Geprüft für die barrierefreie Seite"_s);
    QCOMPARE(w.rowTexts(), QStringList());
    QCOMPARE(w.label(u"CheckFindingsSummary"_s), u"Keine Befunde"_s);

    w.widget<QToolButton>(u"ToolButton1"_s)->click();
    QTRY_COMPARE(w.rowTexts().size(), 1);
    QCOMPARE(w.label(u"CheckFindingsPage"_s), u"Geprüft für die klassische Seite"_s);
}

// Without a file name for the page nothing says where its links lead: no file is reported missing, and the list
// says why.
void TestGuiCheck::withoutOutputFileSaysWhyNoFileIsMissing() {
    // Three findings: XA's target and the picture are missing, and B has no link.
    const ProjectFiles files(u"XA,B;;;0"_s, {u"picfile=fehlt.gif"_s, u"picstandard=0"_s});
    CheckWindow w;
    w.load(files.outline);
    auto* fileName = w.widget<QLineEdit>(u"filename"_s);
    QVERIFY(!fileName->text().isEmpty());
    w.check();
    QCOMPARE(w.rowTexts().size(), 3);
    QVERIFY(!w.widget<QLabel>(u"CheckFindingsDiskNote"_s)->isVisible());

    fileName->selectAll();
    pressKey(fileName, Qt::Key_Delete);
    QVERIFY(fileName->text().isEmpty());
    // Both missing files depend on the page's folder and drop out. B's empty link shows without
    // looking at the disk and stays.
    QTRY_COMPARE(w.rowTexts().size(), 1);
    QVERIFY2(w.rowTexts()[0].startsWith(u"Warnung|B|"_s), qUtf8Printable(w.rowTexts()[0]));
    QVERIFY(w.widget<QLabel>(u"CheckFindingsDiskNote"_s)->isVisible());
    QCOMPARE(w.label(u"CheckFindingsDiskNote"_s), messages::linksNotLookedUp());
}

void TestGuiCheck::enterGoesToThePlaceToo() {
    const ProjectFiles files(u"A,B(C(XD))"_s, {});
    CheckWindow w;
    w.load(files.outline);
    w.check();
    QCOMPARE(w.rowTexts().size(), 2);
    QTreeView* rows = w.rows();
    rows->setFocus();
    // Return acts on the current row, so it is set first. Counting through the tree, A is 0, B 1,
    // C 2 and XD 3, the item expected below.
    rows->setCurrentIndex(rows->model()->index(1, 0));
    pressKey(rows, Qt::Key_Return);
    QCOMPARE(w.currentTab(), 0);
    QCOMPARE(w.selectedItem(), 3);
    QCOMPARE(w.focused(), u"TreeView1"_s);
}

// Closed by the user, the list no longer checks after changes; the button opens it again with what is new.
void TestGuiCheck::closedListFollowsNoMore() {
    const ProjectFiles files(u"A,XB"_s, {});
    CheckWindow w;
    w.load(files.outline);
    w.check();
    w.list()->close();
    QVERIFY(!w.window.form().checkFindings.isOpen());
    auto* tree = w.widget<QTreeView>(u"TreeView1"_s);
    w.widget<QTabWidget>(u"PageControl1"_s)->setCurrentIndex(0);
    // A click needs the row's real position, so this waits until the tree on the newly chosen tab
    // has laid it out.
    QTRY_VERIFY(tree->visualRect(tree->model()->index(1, 0)).isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->model()->index(1, 0)).center());
    QCOMPARE(w.selectedItem(), 1);
    auto* link = w.widget<QLineEdit>(u"menulink"_s);
    link->selectAll();
    typeText(link, u"a.htm"_s);
    w.widget<QToolButton>(u"ToolButton10"_s)->click();
    // Proves that the edit reached the project. Without it, the next line would also pass if
    // nothing had changed.
    QCOMPARE(w.window.form().project().entry(w.window.form().menuTree().nodeAt(1)).link, u"a.htm"_s);
    // Asks whether a check is pending, which spares waiting out the pause to see that none comes.
    QVERIFY(!w.window.form().checkFindings.isDue());
    QVERIFY(!w.list()->isVisible());
    w.check();
    QVERIFY(w.list()->isVisible());
    QCOMPARE(w.label(u"CheckFindingsSummary"_s), u"Keine Befunde"_s);
}

// Creates the QApplication the widgets need and runs the tests. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestGuiCheck)
#include "tst_gui_check.moc"
