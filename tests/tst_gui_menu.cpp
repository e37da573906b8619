// SPDX-License-Identifier: GPL-3.0-or-later
#include "formfixture.h"
#include "gui/mainwindow.h"
#include "gui/menutreemodel.h"
#include "gui/textareabinding.h"
#include "gui/texteditor.h"
#include "windowfixture.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace vintrel;

// Drives menu editing at two levels and compares the resulting tree as a compact string. The first
// test works a shown main window with simulated keys and clicks, checking after the edits that the
// tree view, the two input fields and the memo text agree. The second uses the form alone, with
// two tree models fed by the same announcements, and records what both models show at the moment
// either reports a new selection. In both tests each step builds on the menu and selection left by
// the one before, so the order of steps matters.
class TestGuiMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buildAndReorderAMenuWithTheRealWidgets();
    void treeModelsFollowTheDocumentEachOneToOne();
};

namespace {

// Writes the model depth first, siblings split by commas and children in parentheses after their
// parent: Home with child Team, followed by News, gives "Home(Team),News". An empty model gives an
// empty string.
QString shownTree(const QAbstractItemModel* model, const QModelIndex& parent = {}) {
    QStringList items;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        QString item = index.data().toString();
        if (model->rowCount(index) > 0)
            item += u'(' + shownTree(model, index) + u')';
        items.append(item);
    }
    return items.join(u',');
}

} // namespace

void TestGuiMenu::buildAndReorderAMenuWithTheRealWidgets() {
    WindowFixture fixture(QStringList{QStringLiteral("/debug")});
    MainWindow& window = fixture.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(0);

    auto* name = window.findChild<QLineEdit*>(QStringLiteral("menuname"));
    auto* link = window.findChild<QLineEdit*>(QStringLiteral("menulink"));
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("TreeView1"));
    auto* memo = window.findChild<TextEditor*>(QStringLiteral("Memo1"));
    const auto button = [&](const char* objectName) {
        return window.findChild<QToolButton*>(QString::fromLatin1(objectName));
    };
    // Selecting everything first makes the typed text replace the old content, which matters once
    // a click on an item has filled the fields.
    const auto typeInto = [](QLineEdit* edit, const QString& text) {
        edit->selectAll();
        typeText(edit, text);
    };
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the tree
    // itself. The item must be visible, since a hidden one has an empty rectangle.
    const auto clickItem = [&](const QModelIndex& index) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    };

    QVERIFY(!button("ToolButton2")->isEnabled());
    typeInto(name, QStringLiteral("Home"));
    typeInto(link, QStringLiteral("index.htm"));
    QVERIFY(button("ToolButton2")->isEnabled());
    QTest::mouseClick(button("ToolButton2"), Qt::LeftButton);
    typeInto(name, QStringLiteral("News"));
    typeInto(link, QStringLiteral("news.htm"));
    QTest::mouseClick(button("ToolButton2"), Qt::LeftButton);
    QCOMPARE(shownTree(tree->model()), QStringLiteral("Home,News"));

    // This click makes Home the current item, so Team, added next with ToolButton3, lands beneath
    // it and not at the top level.
    clickItem(tree->model()->index(0, 0));
    QCOMPARE(name->text(), QStringLiteral("Home"));
    QCOMPARE(link->text(), QStringLiteral("index.htm"));
    typeInto(name, QStringLiteral("Team"));
    typeInto(link, QStringLiteral("team.htm"));
    QTest::mouseClick(button("ToolButton3"), Qt::LeftButton);
    QCOMPARE(shownTree(tree->model()), QStringLiteral("Home(Team),News"));

    // "nach oben" on News moves it into Home's block, before Team; the view expands Home and keeps News selected.
    clickItem(tree->model()->index(1, 0));
    QCOMPARE(name->text(), QStringLiteral("News"));
    QTest::mouseClick(button("ToolButton7"), Qt::LeftButton);
    QCOMPARE(shownTree(tree->model()), QStringLiteral("Home(News,Team)"));
    QVERIFY(tree->isExpanded(tree->model()->index(0, 0)));
    QCOMPARE(tree->currentIndex().data().toString(), QStringLiteral("News"));
    // The memo holds one line per item in depth-first order, so News now stands between Home and
    // Team.
    QCOMPARE(TextAreaBinding::plainText(memo),
             QStringLiteral("Home;index.htm;;no\nNews;news.htm;;no\nTeam;team.htm;;yes\n"));

    // Deleting News selects Team, shown in the fields.
    QTest::mouseClick(button("ToolButton5"), Qt::LeftButton);
    QCOMPARE(shownTree(tree->model()), QStringLiteral("Home(Team)"));
    QCOMPARE(tree->currentIndex().data().toString(), QStringLiteral("Team"));
    QCOMPARE(name->text(), QStringLiteral("Team"));
    QCOMPARE(TextAreaBinding::plainText(memo), QStringLiteral("Home;index.htm;;no\nTeam;team.htm;;yes\n"));
    QVERIFY(fixture.dialogs.shown.empty());
}

// Any number of tree models follow the document, each one to one; the selection that a removal moves reaches them only
// once every one of them has ended the removal. Without a widget, so that only the form's tree view moves it.
void TestGuiMenu::treeModelsFollowTheDocumentEachOneToOne() {
    FormFixture f;
    MainForm& form = f.form;
    // Held by pointer so that this model can be destroyed midway while the second lives on.
    auto first = std::make_unique<MenuTreeModel>(form.menuTreeView, form.project().menuAnnouncements());
    MenuTreeModel second(form.menuTreeView, form.project().menuAnnouncements());
    QAbstractItemModelTester firstTester(first.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester secondTester(&second, QAbstractItemModelTester::FailureReportingMode::QtTest);

    f.setMenu(u"A(A1),B,C");
    QCOMPARE(shownTree(first.get()), QStringLiteral("A(A1),B,C"));
    QCOMPARE(shownTree(&second), QStringLiteral("A(A1),B,C"));
    // Nodes count depth first from zero: A is 0, A1 is 1, so 2 is B.
    form.menuTreeView.select(form.menuTree().nodeAt(2));
    // A model that has ended a removal has moved the rows after it, which a view keeps as persistent indexes.
    const QPersistentModelIndex firstC = first->index(2, 0);
    const QPersistentModelIndex secondC = second.index(2, 0);
    QStringList selectedWith;
    for (MenuTreeModel* model : {first.get(), &second}) {
        connect(model, &MenuTreeModel::selectedNodeChanged, this, [&](const QModelIndex& index) {
            const QString firstShows = first ? shownTree(first.get()) + QString::number(firstC.row()) : u"gone"_s;
            selectedWith << index.data().toString() + u' ' + firstShows + u' ' + shownTree(&second) +
                                QString::number(secondC.row());
        });
    }
    // The menu was set in code, which turns no button on.
    form.deleteItemButton.setEnabled(true);
    form.deleteItemButton.click();
    // One entry comes from each model, and both are equal: C is selected, and both trees already
    // lack B, with C at row 1. Had the second model lagged behind, the first entry would differ.
    QCOMPARE(selectedWith, QStringList(2, QStringLiteral("C A(A1),C1 A(A1),C1")));

    form.undo();
    QCOMPARE(shownTree(first.get()), QStringLiteral("A(A1),B,C"));
    QCOMPARE(shownTree(&second), QStringLiteral("A(A1),B,C"));
    QCOMPARE(form.menuTreeView.selected()->text(), QStringLiteral("B"));
    // A model that goes hears no more; the other goes on.
    first.reset();
    // Drops the entries recorded so far, so that what follows comes from the redo alone.
    selectedWith.clear();
    form.redo();
    QCOMPARE(shownTree(&second), QStringLiteral("A(A1),C"));
    // The single entry comes from the second model. Its row is 1 again because the persistent
    // index followed C through undo and redo; a model reset would have made it invalid, with row
    // -1.
    QCOMPARE(selectedWith, QStringList{QStringLiteral("C gone A(A1),C1")});
}

QTEST_MAIN(TestGuiMenu)
#include "tst_gui_menu.moc"
