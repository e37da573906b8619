// SPDX-License-Identifier: GPL-3.0-or-later
// The site style's box on the page "Allgemeines", on real widgets: its entries follow whether the project keeps a
// site's markup, a choice is one undo step, and it is saved in the settings file and loaded back.
#include "gui/mainwindow.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vintrel;
using namespace Qt::StringLiterals;

namespace {

// The labels exactly as the box shows them, since entries are looked up and compared by their
// text. The order counts too: without kept markup kColumn is at row 0 and kBar at row 1, with it
// both move down by one behind kAsSite.
const QString kAsSite = u"Wie die Website"_s;
const QString kColumn = u"Eigene Gestaltung, senkrecht"_s;
const QString kBar = u"Eigene Gestaltung, waagerecht"_s;

// A page whose header nav the import keeps as the site's markup.
const QByteArray kSitePage = "<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\"><title>x</title></head>"
                             "<body><header><nav class=\"site-nav\"><ul class=\"navigation-menu-list\">"
                             "<li><a class=\"active\" href=\"seite.htm\">P</a></li><li><a href=\"q.htm\">Q</a></li>"
                             "</ul></nav></header><p>Text</p></body></html>";

struct Window : WindowFixture {
    Window() {
        window.show();
        window.activateWindow();
        // The box has to be on the page in front, because the tests click it and open its list
        // with real mouse events.
        widget<QTabWidget>(u"PageControl1"_s)->setCurrentIndex(1);
    }
    QComboBox* style() { return widget<QComboBox>(u"sitestyle"_s); }
    QStringList entries() {
        QStringList texts;
        for (int i = 0; i < style()->count(); ++i)
            texts.append(style()->itemText(i));
        return texts;
    }
    void click(const QString& button) { QTest::mouseClick(widget(button), Qt::LeftButton); }
    // The file answer is queued before the click, because the click itself runs the import that
    // asks for the file.
    void importPage(const QString& page) {
        dialogs.fileAnswers.push_back(page);
        click(u"ToolButtonImport"_s);
    }
    // An entry clicked in the box's open list.
    bool choose(const QString& entry) {
        style()->setFocus(Qt::OtherFocusReason);
        style()->showPopup();
        QAbstractItemView* list = style()->view();
        // Until the list is on screen its rows have no dependable position to click; returning
        // false fails the caller's QVERIFY.
        if (!QTest::qWaitForWindowExposed(list->window()))
            return false;
        // The row is found by text because it shifts with the markup: kBar is row 1 without it and
        // row 2 with it.
        const QModelIndex row = list->model()->index(static_cast<int>(entries().indexOf(entry)), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        // The choice counts as made once the list has closed, so that a following Ctrl+Z reaches
        // the box and not the open list.
        return QTest::qWaitFor([list] { return !list->window()->isVisible(); });
    }
    void keys(Qt::Key key) { QTest::keyClick(style(), key, Qt::ControlModifier); }
};

} // namespace

class TestGuiSiteStyle final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void entriesFollowTheProjectsMarkup();
    void choiceIsOneUndoStepSavedAndLoaded_data();
    void choiceIsOneUndoStepSavedAndLoaded();
};

void TestGuiSiteStyle::entriesFollowTheProjectsMarkup() {
    QTemporaryDir dir;
    Window w;
    // Keyboard focus, and with it the undo keys, needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QCOMPARE(w.entries(), (QStringList{kColumn, kBar}));
    QCOMPARE(w.style()->currentText(), kColumn);

    const QString page = dir.filePath(u"seite.htm"_s);
    QVERIFY(putFile(page, kSitePage));
    w.importPage(page);
    QCOMPARE(w.shown(), QStringList());
    QCOMPARE(w.entries(), (QStringList{kAsSite, kColumn, kBar}));
    QCOMPARE(w.style()->currentText(), kAsSite);

    // Undo takes the import back, the markup with it.
    w.style()->setFocus(Qt::OtherFocusReason);
    w.keys(Qt::Key_Z);
    QCOMPARE(w.entries(), (QStringList{kColumn, kBar}));
    QCOMPARE(w.style()->currentText(), kColumn);
    // Redo must restore the selected entry along with the list, not just add the first row back.
    w.keys(Qt::Key_Y);
    QCOMPARE(w.entries(), (QStringList{kAsSite, kColumn, kBar}));
    QCOMPARE(w.style()->currentText(), kAsSite);
}

void TestGuiSiteStyle::choiceIsOneUndoStepSavedAndLoaded_data() {
    QTest::addColumn<bool>("markup");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("line");
    // The saved number is not the row in the box: kBar is row 1 here and row 2 with markup, yet
    // both cases expect 2.
    QTest::newRow("without markup, the bar") << false << kBar << QByteArray("sitestyle=2");
    QTest::newRow("with markup, the column") << true << kColumn << QByteArray("sitestyle=1");
    QTest::newRow("with markup, the bar") << true << kBar << QByteArray("sitestyle=2");
}

void TestGuiSiteStyle::choiceIsOneUndoStepSavedAndLoaded() {
    QFETCH(bool, markup);
    QFETCH(QString, entry);
    QFETCH(QByteArray, line);
    QTemporaryDir dir;
    auto w = std::make_unique<Window>();
    QVERIFY(QTest::qWaitForWindowActive(&w->window));
    const QString page = dir.filePath(u"seite.htm"_s);
    QVERIFY(putFile(page, kSitePage));
    if (markup)
        w->importPage(page);
    // This is kColumn without markup and kAsSite after the import, so it differs from the entry
    // chosen in each data row and the undo is visible.
    const QString before = w->style()->currentText();

    QVERIFY(w->choose(entry));
    QCOMPARE(w->style()->currentText(), entry);
    w->keys(Qt::Key_Z);
    QCOMPARE(w->style()->currentText(), before);
    // The import before the choice is a step of its own, still there.
    QCOMPARE(w->entries().contains(kAsSite), markup);
    w->keys(Qt::Key_Y);
    QCOMPARE(w->style()->currentText(), entry);

    const QString project = dir.filePath(u"projekt.vtf"_s);
    w->dialogs.fileAnswers.push_back(project);
    w->click(u"ToolButton16"_s);
    QCOMPARE(w->shown(), QStringList());
    // The settings lie beside the outline under the same base name: projekt.vtf gives projekt.vts.
    const QByteArray settings = fileBytes(dir.filePath(u"projekt.vts"_s));
    // Once, in the section [Website].
    QCOMPARE(settings.count("sitestyle="), 1);
    const qsizetype section = settings.indexOf("[Website]\r\n");
    // The header must start a line, at the file's beginning or after a newline; a missing section
    // gives -1 and fails both halves.
    QVERIFY(section == 0 || (section > 0 && settings[section - 1] == '\n'));
    // The next header ends the section. In "[Website]\r\nsitestyle=2\r\n[Main]" it is found at 22,
    // and the added 2 keeps that line's own "\r\n", which the search below needs; -1 takes the
    // rest of the file when no section follows.
    const qsizetype next = settings.indexOf("\r\n[", section);
    QVERIFY(settings.mid(section, next < 0 ? -1 : next + 2 - section).contains("\r\n" + line + "\r\n"));

    // A new window has none of the first one's state, so what the box shows after loading comes
    // from the saved files.
    w = std::make_unique<Window>();
    QVERIFY(QTest::qWaitForWindowActive(&w->window));
    w->dialogs.fileAnswers.push_back(project);
    w->click(u"ToolButton15"_s);
    QCOMPARE(w->shown(), QStringList());
    // The kept markup has to survive saving too, or kAsSite would be gone from the list even
    // though another entry is chosen.
    QCOMPARE(w->entries(), markup ? (QStringList{kAsSite, kColumn, kBar}) : (QStringList{kColumn, kBar}));
    QCOMPARE(w->style()->currentText(), entry);
}

QTEST_MAIN(TestGuiSiteStyle)
#include "tst_gui_sitestyle.moc"
