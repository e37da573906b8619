// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/menu/fields.h"
#include "form/mainform.h"
#include "formfixture.h"

#include <QTest>

using namespace vintrel;

namespace {

// Drives the menu editor form the way a user would and checks that tree, record list, input fields
// and button states stay in step. The helpers of Form fill the fields, pick items by name and
// build a menu through the add buttons. They also condense the results into short strings that a
// test compares in one go. Tree and records are parallel: the node at absolute index i belongs to
// record line i, so recordNames() must equal preorderNames() after a command. Items are looked up
// by name, so an outline needs distinct names. A test starts from a new Form and shares nothing
// with the others.
struct Form : FormFixture {
    const MenuTree& tree() { return form.menuTree(); }

    // Leaving out target empties that field instead of keeping what a clicked item put there. That
    // is why "Sub", typed after clicking an item with target "main", gets the record
    // "Sub;sub.htm;;yes".
    void type(const QString& name, const QString& link, const QString& target = {}) {
        form.itemName.setText(name);
        form.itemLink.setText(link);
        form.itemTarget.setText(target);
    }

    // Searches in tree order and returns the first match, so with duplicate names the later ones
    // are out of reach. An unknown name gives null, which clickItem() uses to stand for a click on
    // nothing.
    MenuNode* find(const QString& name) {
        for (int i = 0; i < tree().count(); ++i) {
            if (tree().nodeAt(i)->text() == name)
                return tree().nodeAt(i);
        }
        return nullptr;
    }

    // A user's click on an item (or on nothing) in the tree view.
    void clickItem(const QString& name) {
        form.menuTreeView.select(find(name));
        form.menuTreeView.click();
    }

    // Builds a menu from an outline through the commands a user clicks, not through the tree.
    void build(QStringView outline) {
        // For "A(A1,A2),B" the path goes [A], [A,A1], [A,A2], [B]. A sub-item is added with its
        // parent selected, a top-level item with the previous top-level item selected.
        QStringList path; // the last item at each depth
        for (const OutlineItem& item : parseOutline(outline)) {
            // Drops deeper entries when the outline climbs back, and gives a new depth an empty
            // string. For the very first item path[0] is therefore empty, find() returns null and
            // the item is added with no selection.
            path.resize(item.depth + 1);
            // Selected first: the fields then show the item, and the user types over them.
            form.menuTreeView.select(find(item.depth == 0 ? path[0] : path[item.depth - 1]));
            type(item.name, recordField(2, item.record), recordField(3, item.record));
            (item.depth == 0 ? form.addItemButton : form.addSubItemButton).click();
            // Stored only after the click, because the selection above still needs the previous
            // top-level name in path[0].
            path[item.depth] = item.name;
        }
        // Tests start with no selection after a build; the ones for a missing selection depend on
        // this.
        form.menuTreeView.select(nullptr);
    }

    // Record names in order, and whether every line still carries its own item's link.
    QString recordNames() {
        // The expected link is the lower-case name plus ".htm", so "A1" must carry "a1.htm".
        // Otherwise the entry becomes "A1!link" and no longer equals the tree's name. This catches
        // a move that reorders the names but leaves the links behind. It suits only items that
        // follow this naming, not for example "Home" with "index.htm".
        QStringList names;
        for (const QString& line : form.records().lines()) {
            names.append(recordField(1, line));
            if (recordField(2, line) != recordField(1, line).toLower() + QStringLiteral(".htm"))
                names.last() += QStringLiteral("!link");
        }
        return names.join(u',');
    }

    // Absolute index order puts an item before its sub-items: "A(A1,A2),B" gives "A,A1,A2,B", the
    // order the record lines must have.
    QString preorderNames() {
        QStringList names;
        for (int i = 0; i < tree().count(); ++i)
            names.append(tree().nodeAt(i)->text());
        return names.join(u',');
    }

    // Enabled state of ToolButton2, 3, 10, 5, 7, 8 as six characters.
    QString buttons() {
        // Tests slice this string by position: left(2) is the two add buttons, left(3) adds the
        // change button, and mid(4) is up and down. Reordering the list below breaks those slices.
        QString s;
        for (const Button* b : {&form.addItemButton, &form.addSubItemButton, &form.changeItemButton,
                                &form.deleteItemButton, &form.moveUpButton, &form.moveDownButton})
            s += b->isEnabled() ? u'1' : u'0';
        return s;
    }
};

} // namespace

// QTest calls the private slots as tests and pairs a slot with its data by name: moves() runs once
// per row of moves_data(). A new test must be declared here to run. Q_OBJECT inside a .cpp file
// also needs the .moc include at the end.
class TestMenuEdit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typingEnablesAddAndChange();
    void addToEmptyTree();
    void addChildWithoutSelectionDoesNothing();
    void addChildKeepsTheItemsOwnLink();
    void addWhileSubItemSelected();
    void editWritesFlagByChildren_data();
    void editWritesFlagByChildren();
    void deleteItemWithTwoSubItems();
    void deleteOnlyNode();
    void deleteSelectsNextElsePreviousElseParent_data();
    void deleteSelectsNextElsePreviousElseParent();
    void moves_data();
    void moves();
    void moveWithoutSelectionRaises_data();
    void moveWithoutSelectionRaises();
    void buttonsAfterClick_data();
    void buttonsAfterClick();
    void clickOnNothingChangesNothing();
    void movesExpandTheReceivingItem();
    void commandGivesTheRecordTextItsFinalBreakBack_data();
    void commandGivesTheRecordTextItsFinalBreakBack();
    void browseLink_data();
    void browseLink();
};

void TestMenuEdit::typingEnablesAddAndChange() {
    Form f;
    QCOMPARE(f.buttons(), QStringLiteral("000000"));
    f.form.itemName.setText(QStringLiteral("Home"));
    // A name alone is not enough; the add and change buttons wait for a link as well. Emptying the
    // link again turns all three off.
    QCOMPARE(f.buttons(), QStringLiteral("000000"));
    f.form.itemLink.setText(QStringLiteral("index.htm"));
    QCOMPARE(f.buttons(), QStringLiteral("111000"));
    f.form.itemLink.setText(QString());
    QCOMPARE(f.buttons(), QStringLiteral("000000"));
}

void TestMenuEdit::addToEmptyTree() {
    Form f;
    f.type(QStringLiteral("Home"), QStringLiteral("index.htm"));
    f.form.addItemButton.click();
    QCOMPARE(f.menu(), QStringLiteral("Home"));
    QCOMPARE(f.form.records().lines(), QStringList{QStringLiteral("Home;index.htm;;no")});
    // The first three stay on because the fields are still filled. Up and down stay off, since
    // there is nowhere to move.
    QCOMPARE(f.buttons(), QStringLiteral("111100"));
    QCOMPARE(f.form.menuTreeView.selected(), nullptr);
    // The fields stay, so a second click adds the same again.
    f.form.addItemButton.click();
    QCOMPARE(f.menu(), QStringLiteral("Home,Home"));
}

void TestMenuEdit::addChildWithoutSelectionDoesNothing() {
    Form f;
    f.build(QStringLiteral("A"));
    f.type(QStringLiteral("S"), QStringLiteral("s.htm"));
    // Typing alone enables the button, so the command itself has to notice that no parent is
    // selected. It then leaves both tree and records as they were.
    QVERIFY(f.form.addSubItemButton.isEnabled());
    f.form.addSubItemButton.click();
    QCOMPARE(f.menu(), QStringLiteral("A"));
    QCOMPARE(f.form.records().count(), 1);
}

void TestMenuEdit::addChildKeepsTheItemsOwnLink() {
    Form f;
    f.type(QStringLiteral("Home"), QStringLiteral("index.htm"), QStringLiteral("main"));
    f.form.addItemButton.click();
    f.clickItem(QStringLiteral("Home"));
    f.type(QStringLiteral("Sub"), QStringLiteral("sub.htm"));
    f.form.addSubItemButton.click();
    QCOMPARE(f.menu(), QStringLiteral("Home(Sub)"));
    // Gaining a sub-item must not touch the parent's record: "Home" keeps its link, its target and
    // the flag "no". The new line gets "yes" because it came through the sub-item button.
    QCOMPARE(f.form.records().lines(),
             (QStringList{QStringLiteral("Home;index.htm;main;no"), QStringLiteral("Sub;sub.htm;;yes")}));
    // The parent stays selected and collapsed, so several sub-items can be added in a row. A move
    // into an item does expand it, see movesExpandTheReceivingItem().
    QCOMPARE(f.form.menuTreeView.selected(), f.find(QStringLiteral("Home")));
    QVERIFY(!f.form.menuTreeView.isExpanded(f.find(QStringLiteral("Home"))));

    // Once the sub-item is gone, the item links where it did before.
    f.clickItem(QStringLiteral("Sub"));
    f.form.deleteItemButton.click();
    QCOMPARE(f.form.records().lines(), QStringList{QStringLiteral("Home;index.htm;main;no")});
    // Deleting the only sub-item selects the parent, and the fields are filled from its record
    // again.
    QCOMPARE(f.form.itemLink.text(), QStringLiteral("index.htm"));
    QCOMPARE(f.form.itemTarget.text(), QStringLiteral("main"));
}

void TestMenuEdit::addWhileSubItemSelected() {
    Form f;
    f.build(QStringLiteral("A(A1,A2),B"));
    f.clickItem(QStringLiteral("A1"));
    // Clicking a sub-item turns both add buttons off although its fields are filled. The next edit
    // of a field judges by the fields alone and turns them on, which makes this case reachable.
    QCOMPARE(f.buttons().left(2), QStringLiteral("00"));
    f.form.itemName.setText(QStringLiteral("N"));
    QCOMPARE(f.buttons().left(3), QStringLiteral("111"));
    f.form.itemLink.setText(QStringLiteral("n.htm"));
    f.form.addItemButton.click();
    // With a sub-item selected, the new item joins that item's level, at its end. It lands after
    // A2, not right after A1 and not at top level.
    QCOMPARE(f.menu(), QStringLiteral("A(A1,A2,N),B"));
    // Index 3 follows from the order A, A1, A2, N. The record must be inserted before B's line,
    // not appended to the list. The flag is "no" here, although N sits below A.
    QCOMPARE(f.form.records().at(3), QStringLiteral("N;n.htm;;no"));
    QCOMPARE(f.recordNames(), QStringLiteral("A,A1,A2,N,B"));
}

void TestMenuEdit::editWritesFlagByChildren_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("outline");
    // Changing an item writes the last field anew: "yes" if it has sub-items, "no" if not. A's
    // line said "no" before, since build() adds top-level items through the add button.
    QTest::newRow("with sub-items") << "A"
                                    << "X;x.htm;top;yes"
                                    << "X(A1),B";
    QTest::newRow("without") << "B"
                             << "X;x.htm;top;no"
                             << "A(A1),X";
}

void TestMenuEdit::editWritesFlagByChildren() {
    QFETCH(QString, item);
    QFETCH(QString, line);
    QFETCH(QString, outline);
    Form f;
    f.build(QStringLiteral("A(A1),B"));
    f.clickItem(item);
    const QString buttonsBefore = f.buttons();
    // Taken before the change, because afterwards no node has the old name and find() would return
    // null. The change keeps the item's place, so the index still fits.
    const int index = f.tree().absoluteIndex(f.find(item));
    f.type(QStringLiteral("X"), QStringLiteral("x.htm"), QStringLiteral("top"));
    f.form.changeItemButton.click();
    QCOMPARE(f.form.records().at(index), line);
    QCOMPARE(f.menu(), outline);
    QCOMPARE(f.form.menuTreeView.selected(), f.find(QStringLiteral("X")));
    QCOMPARE(f.form.itemName.text(), QStringLiteral("X"));
    QCOMPARE(f.buttons(), buttonsBefore);
}

void TestMenuEdit::deleteItemWithTwoSubItems() {
    Form f;
    f.build(QStringLiteral("A(A1,A2),B"));
    f.clickItem(QStringLiteral("A"));
    f.form.deleteItemButton.click();
    QCOMPARE(f.menu(), QStringLiteral("B"));
    // One delete removes three record lines, A with A1 and A2. Removing only A's line would shift
    // the remaining records against the tree.
    QCOMPARE(f.recordNames(), QStringLiteral("B"));
    QCOMPARE(f.form.menuTreeView.selected(), f.find(QStringLiteral("B")));
    QCOMPARE(f.form.itemName.text(), QStringLiteral("B"));
    QCOMPARE(f.form.itemLink.text(), QStringLiteral("b.htm"));
}

void TestMenuEdit::deleteOnlyNode() {
    Form f;
    f.type(QStringLiteral("Home"), QStringLiteral("index.htm"), QStringLiteral("main"));
    f.form.addItemButton.click();
    f.clickItem(QStringLiteral("Home"));
    f.form.deleteItemButton.click();
    QCOMPARE(f.tree().count(), 0);
    QCOMPARE(f.form.records().count(), 0);
    QVERIFY(f.form.itemName.text().isEmpty());
    QVERIFY(f.form.itemLink.text().isEmpty());
    // With nothing left to select, name and link are emptied but the target stays as it was.
    QCOMPARE(f.form.itemTarget.text(), QStringLiteral("main"));
    QCOMPARE(f.buttons(), QStringLiteral("000000"));
}

void TestMenuEdit::deleteSelectsNextElsePreviousElseParent_data() {
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("selected");
    // Preference is next sibling, then previous sibling, then parent. In this row A1 has both a
    // sibling and a parent, and the sibling A2 wins.
    QTest::newRow("next sibling") << "A(A1,A2),B"
                                  << "A1"
                                  << "A2";
    QTest::newRow("previous sibling") << "A(A1,A2),B"
                                      << "A2"
                                      << "A1";
    QTest::newRow("parent") << "A(A1),B"
                            << "A1"
                            << "A";
    // The previous sibling counts, not the previous node in tree order: that would be A1, but A is
    // selected.
    QTest::newRow("last top-level item") << "A(A1),B"
                                         << "B"
                                         << "A";
}

void TestMenuEdit::deleteSelectsNextElsePreviousElseParent() {
    QFETCH(QString, outline);
    QFETCH(QString, deleted);
    QFETCH(QString, selected);
    Form f;
    f.build(outline);
    f.clickItem(deleted);
    f.form.deleteItemButton.click();
    QCOMPARE(f.form.menuTreeView.selected(), f.find(selected));
    QCOMPARE(f.form.itemName.text(), selected);
    // The delete must take out the line of the removed node, not merely one line.
    QCOMPARE(f.recordNames(), f.preorderNames());
}

// Up places the item directly before the node that precedes it in tree order, at that node's
// level, and its sub-items come along. Down looks at the node after the item's whole block, and
// the outcome depends on whether either of the two has sub-items.
void TestMenuEdit::moves_data() {
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("buttons"); // ToolButton7 and ToolButton8 after the move; "same" when unchanged
    // up: the kinds of the node before
    QTest::newRow("up: swap with a sibling") << "A,B,C"
                                             << "B"
                                             << "up"
                                             << "B,A,C"
                                             << "01";
    QTest::newRow("up: first sub-item leaves its parent") << "A(A1,A2),B"
                                                          << "A1"
                                                          << "up"
                                                          << "A1,A(A2),B"
                                                          << "01";
    // The node before B is A2, not A, so B becomes A2's sibling in front of it.
    QTest::newRow("up: into the previous block") << "A(A1,A2),B"
                                                 << "B"
                                                 << "up"
                                                 << "A(A1,B,A2)"
                                                 << "11";
    QTest::newRow("up: sub-items come one level deeper") << "A(A1),B(B1)"
                                                         << "B"
                                                         << "up"
                                                         << "A(B(B1),A1)"
                                                         << "11";
    QTest::newRow("up: first node") << "A,B"
                                    << "A"
                                    << "up"
                                    << "A,B"
                                    << "same";
    // down
    QTest::newRow("down: swap with a sibling") << "A,B,C"
                                               << "A"
                                               << "down"
                                               << "B,A,C"
                                               << "11";
    // A has no sub-items and the next node B has some, so A enters B's block as its first entry.
    // The row "down: blocks swap" shows the other case: A has sub-items too and passes B as a
    // whole.
    QTest::newRow("down: becomes first sub-item") << "A,B(B1)"
                                                  << "A"
                                                  << "down"
                                                  << "B(A,B1)"
                                                  << "11";
    // The node after A1 is Q, which has no sub-items. A1 goes behind it and takes over Q's level,
    // leaving A empty.
    QTest::newRow("down: after the next top-level item") << "A(A1),Q,R"
                                                         << "A1"
                                                         << "down"
                                                         << "A,Q,A1,R"
                                                         << "11";
    QTest::newRow("down: to the end") << "A(A1),Q"
                                      << "A1"
                                      << "down"
                                      << "A,Q,A1"
                                      << "10";
    QTest::newRow("down: blocks swap") << "A(A1,A2),B(B1)"
                                       << "A"
                                       << "down"
                                       << "B(B1),A(A1,A2)"
                                       << "10";
    // A2 brings X along, so it does not leave A. Instead the following item M is drawn into A in
    // front of it.
    QTest::newRow("down: top-level item into the block") << "A(A1,A2(X)),M"
                                                         << "A2"
                                                         << "down"
                                                         << "A(A1,M,A2(X))"
                                                         << "10";
    QTest::newRow("down: a sub-item swaps with its sibling") << "A(A1,A2),B"
                                                             << "A1"
                                                             << "down"
                                                             << "A(A2,A1),B"
                                                             << "11";
    QTest::newRow("down: the last two sub-items of the last item swap") << "A(A1,A2)"
                                                                        << "A1"
                                                                        << "down"
                                                                        << "A(A2,A1)"
                                                                        << "10";
    QTest::newRow("down: third level after the next sub-item") << "A(A1(X),A2)"
                                                               << "X"
                                                               << "down"
                                                               << "A(A1,A2,X)"
                                                               << "10";
    // B's block ends with B1, the last node of the tree, so nothing follows to move past and the
    // command leaves the menu alone.
    QTest::newRow("down: block reaches the end") << "A,B(B1)"
                                                 << "B"
                                                 << "down"
                                                 << "A,B(B1)"
                                                 << "same";
}

void TestMenuEdit::moves() {
    QFETCH(QString, outline);
    QFETCH(QString, item);
    QFETCH(QString, command);
    QFETCH(QString, after);
    QFETCH(QString, buttons);
    Form f;
    f.build(outline);
    QCOMPARE(f.menu(), outline);
    f.clickItem(item);
    // The command checks its own preconditions, whatever the button's state.
    Button& button = command == u"up" ? f.form.moveUpButton : f.form.moveDownButton;
    button.setEnabled(true);
    // Read after the button was forced on. For the first node of "A,B" a click gives "01" and
    // forcing makes it "11"; a refused move leaves it there. Read earlier, "same" would compare
    // against "01" and fail.
    const QString before = f.buttons();
    button.click();
    QCOMPARE(f.menu(), after);
    QCOMPARE(f.recordNames(), f.preorderNames());
    // The moved item stays selected, so a user can press the button repeatedly.
    QCOMPARE(f.form.menuTreeView.selected(), f.find(item));
    QCOMPARE(f.buttons().mid(4), buttons == u"same" ? before.mid(4) : buttons);
    // A move refused at either end of the tree is silent; only a missing selection brings up a
    // message.
    QVERIFY(f.dialogs.shown.empty());
}

void TestMenuEdit::moveWithoutSelectionRaises_data() {
    QTest::addColumn<bool>("down");
    QTest::newRow("up") << false;
    QTest::newRow("down") << true;
}

void TestMenuEdit::moveWithoutSelectionRaises() {
    QFETCH(bool, down);
    Form f;
    f.build(QStringLiteral("A,B"));
    Button& button = down ? f.form.moveDownButton : f.form.moveUpButton;
    // build() leaves nothing selected, so the button is forced on to reach the command's own
    // check. It must report the error once and change neither tree nor records.
    button.setEnabled(true);
    button.click();
    QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
    QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("Ungültiger Index."));
    QCOMPARE(f.menu(), QStringLiteral("A,B"));
    QCOMPARE(f.recordNames(), QStringLiteral("A,B"));
}

void TestMenuEdit::buttonsAfterClick_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("buttons");
    // "A" has an empty link below: 2 and 3 follow the level, 10 the fields, 7 and 8 the place.
    QTest::newRow("first node") << "A"
                                << "111101";
    QTest::newRow("sub-item") << "A1"
                              << "001111";
    // C is not the last node, but its block reaches the end of the tree, so down is off just as
    // for C1.
    QTest::newRow("last top-level item with sub-items") << "C"
                                                        << "111110";
    QTest::newRow("last node") << "C1"
                               << "001110";
}

void TestMenuEdit::buttonsAfterClick() {
    QFETCH(QString, item);
    QFETCH(QString, buttons);
    Form f;
    f.build(QStringLiteral("A(A1),B,C(C1)"));
    f.clickItem(item);
    QCOMPARE(f.buttons(), buttons);
    QCOMPARE(f.form.itemName.text(), item);
    QCOMPARE(f.form.itemLink.text(), item.toLower() + QStringLiteral(".htm"));

    // A top-level item with an empty link: add buttons on, change button off.
    f.clickItem(QStringLiteral("B"));
    f.form.changeItem();
    f.type(QStringLiteral("B"), QString());
    // The empty link has just turned this button off; it is forced on so that the empty link gets
    // into B's record.
    f.form.changeItemButton.setEnabled(true);
    f.form.changeItemButton.click();
    // Going to another item and back makes the fields and buttons come from B's record instead of
    // from what was typed.
    f.clickItem(QStringLiteral("A1"));
    f.clickItem(QStringLiteral("B"));
    QCOMPARE(f.buttons().left(3), QStringLiteral("110"));
}

void TestMenuEdit::clickOnNothingChangesNothing() {
    Form f;
    f.build(QStringLiteral("A,B"));
    f.type(QStringLiteral("x"), QStringLiteral("y"));
    const QString before = f.buttons();
    // find() returns null for this name, so the click happens with no selection. Text typed for a
    // new item must survive it.
    f.clickItem(QStringLiteral("nothing"));
    QCOMPARE(f.form.itemName.text(), QStringLiteral("x"));
    QCOMPARE(f.buttons(), before);
}

void TestMenuEdit::movesExpandTheReceivingItem() {
    Form f;
    f.build(QStringLiteral("A(A1),B"));
    QVERIFY(!f.form.menuTreeView.isExpanded(f.find(QStringLiteral("A"))));
    f.clickItem(QStringLiteral("B"));
    f.form.moveUpButton.click();
    QCOMPARE(f.menu(), QStringLiteral("A(B,A1)"));
    QVERIFY(f.form.menuTreeView.isExpanded(f.find(QStringLiteral("A"))));
    // B is still selected. This second step takes it back out in front of A, giving "B,A(A1)", and
    // A1's move then empties A.
    f.form.moveUpButton.click();
    f.clickItem(QStringLiteral("A1"));
    f.form.moveUpButton.click();
    QCOMPARE(f.menu(), QStringLiteral("B,A1,A"));
    // An item that has lost its last sub-item no longer counts as expanded.
    QVERIFY(!f.form.menuTreeView.isExpanded(f.find(QStringLiteral("A"))));
}

// The expected texts have "\r\n" after the last line too, which the hand-edited text lacks.
// Commands that change the list restore it, even when the unterminated line is not the one they
// touch.
void TestMenuEdit::commandGivesTheRecordTextItsFinalBreakBack_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text"); // the record list's text after the command
    QTest::newRow("Neuen Menüpunkt") << "ToolButton2"
                                     << "A;a.htm;;no\r\nB;b.htm;;no\r\nN;n.htm;;no\r\n";
    QTest::newRow("Neuen Untermenüpunkt") << "ToolButton3"
                                          << "A;a.htm;;no\r\nB;b.htm;;no\r\nN;n.htm;;yes\r\n";
    QTest::newRow("Menupunkt ändern") << "ToolButton10"
                                      << "A;a.htm;;no\r\nN;n.htm;;no\r\n";
    QTest::newRow("Menüpunkt löschen") << "ToolButton5"
                                       << "A;a.htm;;no\r\n";
    // B's unterminated line moves ahead of A's, so it needs its break there. The typed "N" plays
    // no part, since a move uses the stored record and not the fields.
    QTest::newRow("nach oben") << "ToolButton7"
                               << "B;b.htm;;no\r\nA;a.htm;;no\r\n";
    // Nothing changed: the text stays as the user left it.
    QTest::newRow("nach unten on the last node") << "ToolButton8"
                                                 << "A;a.htm;;no\r\nB;b.htm;;no";
}

void TestMenuEdit::commandGivesTheRecordTextItsFinalBreakBack() {
    QFETCH(QString, button);
    QFETCH(QString, text);
    Form f;
    f.build(QStringLiteral("A,B"));
    // The user's hand edit on the page "Debug" left the last line without its break.
    typeText(f.form.recordListText, QStringLiteral("A;a.htm;;no\nB;b.htm;;no"));
    QCOMPARE(f.form.recordListText.text(), QStringLiteral("A;a.htm;;no\r\nB;b.htm;;no"));
    f.clickItem(QStringLiteral("B"));
    f.type(QStringLiteral("N"), QStringLiteral("n.htm"));
    for (Button* b : {&f.form.addItemButton, &f.form.addSubItemButton, &f.form.changeItemButton,
                      &f.form.deleteItemButton, &f.form.moveUpButton, &f.form.moveDownButton}) {
        // The data rows carry button names as text, so one row runs one command and the loop
        // passes over the other buttons.
        if (b->name() == button) {
            b->setEnabled(true);
            b->click();
        }
    }
    QCOMPARE(f.form.recordListText.text(), text);
    QVERIFY(f.dialogs.shown.empty());
}

void TestMenuEdit::browseLink_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("link");
    // Without an output file there is no folder to relate the link to, so the chosen path is kept
    // in full.
    QTest::newRow("no output file") << ""
                                    << "/web/pics/p.htm"
                                    << "/web/pics/p.htm";
    QTest::newRow("below the output folder") << "/web/index.htm"
                                             << "/web/pics/p.htm"
                                             << "pics/p.htm";
    // Relative to the folder of the output file: from /web/de one step up to /web, then down into
    // img, gives "../img/a.htm".
    QTest::newRow("beside it") << "/web/de/index.htm"
                               << "/web/img/a.htm"
                               << "../img/a.htm";
}

void TestMenuEdit::browseLink() {
    QFETCH(QString, output);
    QFETCH(QString, chosen);
    QFETCH(QString, link);
    Form f;
    f.form.outputFile.setText(output);
    // The buttons need a name as well as a link; with the name set, the link from the dialog is
    // enough to turn them on.
    f.form.itemName.setText(QStringLiteral("N"));
    // Answers for two dialogs in order: the first returns the chosen file, the second is
    // cancelled.
    f.dialogs.fileAnswers = {chosen, std::nullopt};
    f.form.browseLinkButton.click();
    QCOMPARE(f.dialogs.fileDialogsRun, QStringList{QStringLiteral("OpenDialog2")});
    QCOMPARE(f.form.itemLink.text(), link);
    QCOMPARE(f.buttons().left(3), QStringLiteral("111"));
    // Browsing only fills the field; a record comes into being through the add buttons.
    QCOMPARE(f.form.records().count(), 0);
    f.form.browseLinkButton.click();
    // Cancelling keeps the link from the first dialog.
    QCOMPARE(f.form.itemLink.text(), link);
}

// Runs with a QCoreApplication, so no display is needed, and nothing used here may create a
// QWidget.
QTEST_GUILESS_MAIN(TestMenuEdit)
#include "tst_menuedit.moc"
