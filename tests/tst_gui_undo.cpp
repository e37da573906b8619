// SPDX-License-Identifier: GPL-3.0-or-later
// Undo, redo and the menu commands from the keyboard, through the real widgets.
#include "gui/mainwindow.h"
#include "windowfixture.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace vintrel;
using namespace Qt::StringLiterals;

// Sends key presses to the tree and to the fields of the menu page and compares the resulting
// menu, written as one line of text. The point is which widget has the focus: the same key works
// on the menu in the tree and on the characters in a field.
class TestGuiUndo final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void ctrlZInTheTreeUndoesAndCtrlYRedoes();
    void ctrlZInAFieldUndoesTypingOnly();
    void altArrowsAndDeleteInTheTree();
    void deleteInAFieldDeletesACharacter();
    void tooltipsNameTheKeys();

private:
    // Owns the window, and through it the widgets below. Those pointers are valid only from init()
    // to cleanup(), and init() sets them afresh for every test.
    std::unique_ptr<WindowFixture> m_fixture;
    QTreeView* m_tree = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_link = nullptr;

    MainForm& form() { return m_fixture->window.form(); }
    QString menu() const;
    void addItem(const QString& name);
};

// Writes the nodes in tree order, separated by commas, with one dash for each level of depth. A
// top-level item A followed by a sub-item A1 reads "A,-A1".
QString TestGuiUndo::menu() const {
    QStringList names;
    const MenuTree& tree = m_fixture->window.form().menuTree();
    for (int i = 0; i < tree.count(); ++i)
        names << QString(tree.nodeAt(i)->depth(), u'-') + tree.nodeAt(i)->text();
    return names.join(u',');
}

void TestGuiUndo::init() {
    m_fixture = std::make_unique<WindowFixture>();
    MainWindow& window = m_fixture->window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    m_fixture->widget<QTabWidget>(u"PageControl1"_s)->setCurrentIndex(0);
    m_tree = m_fixture->widget<QTreeView>(u"TreeView1"_s);
    m_name = m_fixture->widget<QLineEdit>(u"menuname"_s);
    m_link = m_fixture->widget<QLineEdit>(u"menulink"_s);
}

void TestGuiUndo::cleanup() { m_fixture.reset(); }

// Adds an item the way a user does, for "B" with the link "b.htm". The fields are filled before
// the click because the button is disabled in a fresh window. Selecting first makes the typing
// replace what an earlier call left.
void TestGuiUndo::addItem(const QString& name) {
    m_name->setFocus();
    m_name->selectAll();
    QTest::keyClicks(m_name, name);
    m_link->selectAll();
    QTest::keyClicks(m_link, name.toLower() + u".htm"_s);
    QTest::mouseClick(m_fixture->widget<QToolButton>(u"ToolButton2"_s), Qt::LeftButton);
}

void TestGuiUndo::ctrlZInTheTreeUndoesAndCtrlYRedoes() {
    addItem(u"A"_s);
    addItem(u"B"_s);
    QCOMPARE(menu(), u"A,B"_s);
    m_tree->setFocus();
    QTest::keyClick(m_tree, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(menu(), u"A"_s);
    // After the undo the name field reads "B", the name of the item just taken back.
    QCOMPARE(m_name->text(), u"B"_s);
    QTest::keyClick(m_tree, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(menu(), QString());
    QTest::keyClick(m_tree, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(menu(), u"A"_s);
    // Ctrl+Shift+Z is the second key for redo; it brings back B after Ctrl+Y has brought back A.
    QTest::keyClick(m_tree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(menu(), u"A,B"_s);
    QVERIFY(m_fixture->dialogs.shown.empty());
}

void TestGuiUndo::ctrlZInAFieldUndoesTypingOnly() {
    addItem(u"A"_s);
    m_name->setFocus();
    m_name->end(false);
    QTest::keyClicks(m_name, u"xy"_s);
    QCOMPARE(m_name->text(), u"Axy"_s);
    QTest::keyClick(m_name, Qt::Key_Z, Qt::ControlModifier);
    // How many typed characters one undo takes back is up to QLineEdit, so only a change is asked
    // for. The menu must not lose A.
    QVERIFY(m_name->text() != u"Axy"_s);
    QCOMPARE(menu(), u"A"_s);
}

void TestGuiUndo::altArrowsAndDeleteInTheTree() {
    addItem(u"A"_s);
    addItem(u"B"_s);
    addItem(u"C"_s);
    m_tree->setFocus();
    m_tree->setCurrentIndex(m_tree->model()->index(0, 0));
    // Item views get their mouse events on the viewport, so the click is sent there and not to the
    // tree itself.
    QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, m_tree->visualRect(m_tree->currentIndex()).center());
    QTest::keyClick(m_tree, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(menu(), u"B,A,C"_s);
    QTest::keyClick(m_tree, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(menu(), u"A,B,C"_s);
    // Up is refused for the first item, as its button is.
    QVERIFY(!m_fixture->widget<QToolButton>(u"ToolButton7"_s)->isEnabled());
    QTest::keyClick(m_tree, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(menu(), u"A,B,C"_s);
    QTest::keyClick(m_tree, Qt::Key_Delete);
    QCOMPARE(menu(), u"B,C"_s);
    // A single undo puts A back in its old first place, not at the end.
    QTest::keyClick(m_tree, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(menu(), u"A,B,C"_s);
    QVERIFY(m_fixture->dialogs.shown.empty());
}

// Delete is also the tree's key for removing an item. With the focus in the field it may only take
// the "A" of "AB", and the menu item keeps its name.
void TestGuiUndo::deleteInAFieldDeletesACharacter() {
    addItem(u"AB"_s);
    m_name->setFocus();
    m_name->home(false);
    QTest::keyClick(m_name, Qt::Key_Delete);
    QCOMPARE(m_name->text(), u"B"_s);
    QCOMPARE(menu(), u"AB"_s);
}

void TestGuiUndo::tooltipsNameTheKeys() {
    QCOMPARE(m_fixture->widget<QToolButton>(u"ToolButton7"_s)->toolTip(), u"nach oben (Alt+Pfeil oben)"_s);
    QCOMPARE(m_fixture->widget<QToolButton>(u"ToolButton8"_s)->toolTip(), u"nach unten (Alt+Pfeil unten)"_s);
    QCOMPARE(m_fixture->widget<QToolButton>(u"ToolButton5"_s)->toolTip(), u"Menüpunkt löschen (Entf)"_s);
}

QTEST_MAIN(TestGuiUndo)
#include "tst_gui_undo.moc"
