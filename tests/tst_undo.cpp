// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of every command that changes the project: the menu, the record list, the page settings and the
// window's selection, item fields and command buttons come back exactly as they were before and after it.
#include "core/page/pagesettings.h"
#include "formfixture.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace vintrel;
using namespace Qt::StringLiterals;

namespace {

// Names that the page's quotes, the record line and the outline must all survive.
const QStringList kNames = {u"A"_s,    u"Tom's"_s, u"Say \"hi\""_s, u"a\\b"_s, u"x</script>y"_s,
                            u"100%"_s, u"Ärger"_s, u" lead"_s,      u"dup"_s,  u"dup"_s};

class UndoFixture {
public:
    FormFixture f;
    QTemporaryDir dir;
    int saves = 0;

    // Everything undo must give back, as one text so that a failure shows the difference.
    QString state() {
        MainForm& form = f.form;
        QStringList parts;
        parts << u"menu: "_s + f.menu();
        parts << u"records: "_s + form.records().lines().join(u'|');
        parts << u"selected: "_s + QString::number(form.menuTree().absoluteIndex(form.menuTreeView.selected()));
        parts << u"fields: "_s + form.itemName.text() + u" / "_s + form.itemLink.text() + u" / "_s +
                     form.itemTarget.text();
        QString buttons;
        for (const Button* button : {&form.addItemButton, &form.addSubItemButton, &form.changeItemButton,
                                     &form.deleteItemButton, &form.moveUpButton, &form.moveDownButton})
            buttons += button->isEnabled() ? u'1' : u'0';
        parts << u"buttons: "_s + buttons;
        return parts.join(u'\n');
    }

    // The three files "datei speichern" writes.
    QByteArray files() {
        const QString path = dir.filePath(u"save%1.vtf"_s.arg(++saves));
        f.save(path);
        QByteArray bytes;
        for (const QString& file : {path, path.chopped(1) + u'r', path.chopped(1) + u's'}) {
            bytes += fileBytes(file) + "\n--\n";
            QFile::remove(file);
        }
        return bytes;
    }
};

} // namespace

class TestUndo final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void singleCommand_data();
    void singleCommand();
    void randomSequencesComeBackExactly_data();
    void randomSequencesComeBackExactly();
    void newAndLoadBeginTheHistoryAfresh_data();
    void newAndLoadBeginTheHistoryAfresh();
    void newCommandDropsWhatCouldBeRedone();
    void commandThatChangesNothingLeavesNoStep();
    void settingWithItsCouplingIsOneStep();
    void typingIntoASettingIsOneStep();
    void loadThatFailsHalfwayIsTakenBack();
    void deletingFromALoadedMenuOutlivesLoadingAnother();
    void recordListTypedOnTheDebugPageIsOneStep();
    void recordLinesTypedOnTheDebugPageAreOneStep();
    void savedState_data();
    void savedState();
    void longTypingRunKeepsTwoValues();
    void boundedHistoryDropsTheOldestAcrossLoads();
    void discardingTheMenuAfterADeleteFreesInOrder();
};

void TestUndo::singleCommand_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("select");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("after");

    QTest::newRow("add at top level") << u"A(A1),B"_s << -1 << u"add"_s << u"A(A1),B,N"_s;
    QTest::newRow("add beside a sub-item") << u"A(A1),B"_s << 1 << u"add"_s << u"A(A1,N),B"_s;
    QTest::newRow("add sub-item") << u"A(A1),B"_s << 2 << u"addSub"_s << u"A(A1),B(N)"_s;
    QTest::newRow("change") << u"A(A1),B"_s << 0 << u"change"_s << u"N(A1),B"_s;
    QTest::newRow("delete with block") << u"A(A1,A2),B"_s << 0 << u"delete"_s << u"B"_s;
    QTest::newRow("delete last sub-item") << u"A(A1),B"_s << 1 << u"delete"_s << u"A,B"_s;
    QTest::newRow("up into a block") << u"A(A1,A2),B"_s << 3 << u"up"_s << u"A(A1,B,A2)"_s;
    QTest::newRow("up with block") << u"A,B(B1)"_s << 1 << u"up"_s << u"B(B1),A"_s;
    QTest::newRow("down into a block") << u"A,B(B1)"_s << 0 << u"down"_s << u"B(A,B1)"_s;
    QTest::newRow("down with block") << u"A(A1),B(B1),C"_s << 0 << u"down"_s << u"B(B1),A(A1),C"_s;
    QTest::newRow("down third level") << u"A(A1(X,Y),A2)"_s << 2 << u"down"_s << u"A(A1(Y,X),A2)"_s;
}

// One command: the state before, after, after undo and after redo.
void TestUndo::singleCommand() {
    QFETCH(QString, menu);
    QFETCH(int, select);
    QFETCH(QString, command);
    QFETCH(QString, after);

    UndoFixture u;
    MainForm& form = u.f.form;
    u.f.setMenu(menu);
    if (select >= 0) {
        form.menuTreeView.select(form.menuTree().nodeAt(select));
        form.menuTreeView.click();
    }
    form.itemName.setText(u"N"_s);
    form.itemLink.setText(u"n.htm"_s);
    Button* button = command == u"add"      ? &form.addItemButton
                     : command == u"addSub" ? &form.addSubItemButton
                     : command == u"change" ? &form.changeItemButton
                     : command == u"delete" ? &form.deleteItemButton
                     : command == u"up"     ? &form.moveUpButton
                     : command == u"down"   ? &form.moveDownButton
                                            : &form.newProjectButton;
    if (command == u"delete" || command == u"up" || command == u"down")
        button->setEnabled(true);
    const QString before = u.state();
    const QByteArray beforeFiles = u.files();
    button->click();
    QCOMPARE(u.f.menu(), after);
    QCOMPARE(form.records().count(), form.menuTree().count());
    const QString done = u.state();
    const QByteArray doneFiles = u.files();

    form.undo();
    QCOMPARE(u.state(), before);
    QCOMPARE(u.files(), beforeFiles);
    form.redo();
    QCOMPARE(u.state(), done);
    QCOMPARE(u.files(), doneFiles);
    QVERIFY(u.f.errors().isEmpty());
}

void TestUndo::randomSequencesComeBackExactly_data() {
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("commands");
    for (int seed = 1; seed <= 8; ++seed)
        QTest::newRow(qPrintable(u"seed %1"_s.arg(seed))) << seed << (seed % 2 ? 200 : 60);
}

// Seeded random commands of every kind on a menu of three levels with odd names: undoing them one by one gives
// back each state before, redoing them each state after, and the files saved at both ends are the same bytes.
void TestUndo::randomSequencesComeBackExactly() {
    QFETCH(int, seed);
    QFETCH(int, commands);
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    UndoFixture u;
    MainForm& form = u.f.form;
    // Projects to load: two menus and one whose outline breaks off with an error.
    QStringList projects;
    for (const QString& menu : {u"P(P1(Q,R),P2),S"_s, u"T,U(U1)"_s}) {
        UndoFixture other;
        other.f.setMenu(menu);
        other.f.form.setSetting(settingRow(&PageSettings::title), u"Geladen"_s);
        projects << u.dir.filePath(u"p%1.vtf"_s.arg(projects.size()));
        other.f.save(projects.last());
    }
    projects << u.dir.filePath(u"broken.vtf"_s);
    QVERIFY(putFile(projects.last(), "K\r\n\t\tdeep\r\n"));

    u.f.setMenu(u"A(A1(X,Y),dup),dup(B1),100%"_s);
    QByteArray startFiles = u.files();
    std::vector<QString> before;
    std::vector<QString> after;
    std::size_t madeSteps = 0;
    // New and Load ask over unsaved changes: given up or kept, at random.
    const auto answerQuestion = [&] {
        if (!form.isModified())
            return true;
        const bool discard = pick(3) > 0;
        u.f.dialogs.questionAnswers.append(discard ? u"Verwerfen"_s : u"Abbrechen"_s);
        return discard;
    };
    for (int c = 0; c < commands; ++c) {
        // Preparing a command (selecting, typing) is no step of its own.
        const int count = form.menuTree().count();
        if (count > 0 && pick(5) > 0) {
            form.menuTreeView.select(form.menuTree().nodeAt(pick(count)));
            form.menuTreeView.click();
        }
        if (pick(2) == 0) {
            form.itemName.setText(kNames[pick(int(kNames.size()))]);
            form.itemLink.setText(pick(4) == 0 ? QString() : u"seite%1.htm"_s.arg(pick(9)));
            form.itemTarget.setText(pick(3) == 0 ? u"_blank"_s : QString());
        }
        const std::size_t steps = form.project().history().stepCount();
        const std::size_t kept = form.project().history().cost();
        const std::size_t revision = form.project().history().revision();
        const QString stateBefore = u.state();
        switch (pick(11)) {
        case 0:
            form.addItemButton.click();
            break;
        case 1:
            form.addSubItemButton.click();
            break;
        case 2:
            form.changeItemButton.click();
            break;
        case 3:
            form.deleteItemButton.click();
            break;
        case 4:
            form.moveUpButton.click();
            break;
        case 5:
            form.moveDownButton.click();
            break;
        case 6:
            if (pick(4) == 0) {
                answerQuestion();
                form.newProjectButton.click();
            }
            break;
        case 7:
            if (pick(3) == 0) {
                const QString project = projects[pick(int(projects.size()))];
                // Kept changes keep the open dialog closed.
                if (answerQuestion())
                    u.f.load(project);
                else
                    form.loadProjectButton.click();
            }
            break;
        case 8: {
            const auto table = pageSettingTable();
            const std::size_t row = std::size_t(pick(int(table.size())));
            SettingValue value;
            switch (table[row].kind) {
            case SettingKind::Text:
                value = kNames[pick(int(kNames.size()))];
                break;
            case SettingKind::Integer:
                value = std::int32_t(pick(3) * 7);
                break;
            case SettingKind::Flag:
                value = pick(2) == 0;
                break;
            case SettingKind::Color:
                value = std::int32_t(pick(0x1000000));
                break;
            case SettingKind::Choice:
                value = std::int32_t(pick(table[row].maximum + 1));
                break;
            }
            form.setSetting(row, value);
            break;
        }
        case 9:
            u.f.dialogs.colorAnswers.push_back(std::int32_t(pick(0x1000000)));
            form.linkColor.click();
            break;
        default:
            form.subItemStandard.click();
            break;
        }
        if (!form.project().canUndo() && !form.project().canRedo()) {
            // A New or Load that went ahead: the history begins with it, and so does the way back.
            if (form.project().history().revision() != revision) {
                before.clear();
                after.clear();
                startFiles = u.files();
            }
        } else if (form.project().history().stepCount() > steps) {
            before.push_back(stateBefore);
            after.push_back(u.state());
            ++madeSteps;
        } else if (form.project().history().cost() != kept) {
            // More typing into the same setting joined the last step.
            after.back() = u.state();
        }
    }
    const QByteArray endFiles = u.files();
    QVERIFY2(madeSteps > std::size_t(commands) / 4, "too few commands changed anything");

    for (std::size_t i = before.size(); i-- > 0;) {
        QVERIFY(form.project().canUndo());
        form.undo();
        QCOMPARE(u.state(), before[i]);
    }
    QVERIFY(!form.project().canUndo());
    QCOMPARE(u.files(), startFiles);
    for (std::size_t i = 0; i < after.size(); ++i) {
        QVERIFY(form.project().canRedo());
        form.redo();
        QCOMPARE(u.state(), after[i]);
    }
    QVERIFY(!form.project().canRedo());
    QCOMPARE(u.files(), endFiles);
}

void TestUndo::newAndLoadBeginTheHistoryAfresh_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Neu") << u"new"_s;
    QTest::newRow("Datei laden") << u"load"_s;
}

// After changes given up at the question, New or Load is where undo stops: the new or loaded project stays, and
// there is nothing to redo either.
void TestUndo::newAndLoadBeginTheHistoryAfresh() {
    QFETCH(QString, command);
    UndoFixture u;
    MainForm& form = u.f.form;
    const QString file = u.dir.filePath(u"p.vtf"_s);
    QVERIFY(putFile(file, "P\r\n\tP1\r\n"));
    QVERIFY(putFile(u.dir.filePath(u"p.vtr"_s), "P;p.htm;;yes\r\nP1;p1.htm;;no\r\n"));
    u.f.setMenu(u"A(A1),B"_s);
    form.itemName.setText(u"C"_s);
    form.itemLink.setText(u"c.htm"_s);
    form.addItemButton.click();
    form.addItemButton.click();
    form.undo();
    QVERIFY(form.project().canRedo());
    u.f.dialogs.questionAnswers.append(u"Verwerfen"_s);
    if (command == u"new")
        form.newProjectButton.click();
    else
        u.f.load(file);
    QCOMPARE(u.f.menu(), command == u"new" ? QString() : u"P(P1)"_s);
    QVERIFY(!form.isModified());
    const QString state = u.state();
    QVERIFY(!form.project().canUndo());
    QVERIFY(!form.project().canRedo());
    form.undo();
    form.redo();
    QCOMPARE(u.state(), state);
    QVERIFY(!form.isModified());
    // The first change after it is the first step back.
    form.addItemButton.click();
    form.undo();
    QCOMPARE(u.state(), state);
    QVERIFY(!form.project().canUndo());
    QCOMPARE(u.f.errors(), QStringList());
}

void TestUndo::newCommandDropsWhatCouldBeRedone() {
    UndoFixture u;
    MainForm& form = u.f.form;
    u.f.setMenu(u"A,B"_s);
    form.itemName.setText(u"C"_s);
    form.itemLink.setText(u"c.htm"_s);
    form.addItemButton.click();
    form.undo();
    QVERIFY(form.project().canRedo());
    form.itemName.setText(u"D"_s);
    form.addItemButton.click();
    QVERIFY(!form.project().canRedo());
    QCOMPARE(u.f.menu(), u"A,B,D"_s);
    form.undo();
    QCOMPARE(u.f.menu(), u"A,B"_s);
    QVERIFY(!form.project().canUndo());
}

void TestUndo::commandThatChangesNothingLeavesNoStep() {
    UndoFixture u;
    MainForm& form = u.f.form;
    // "Menupunkt ändern" below with the item's own name, link and target, in a line as the program writes it.
    u.f.setMenu(u"A;a.htm;;yes(A1;a1.htm;;no),B;b.htm;_top;no"_s);
    // A refused move, a command with no selection, selecting and typing.
    form.menuTreeView.select(form.menuTree().nodeAt(0));
    form.menuTreeView.click();
    form.moveUpButton.setEnabled(true);
    form.moveUpButton.click();
    form.menuTreeView.select(nullptr);
    form.changeItemButton.click();
    form.deleteItemButton.setEnabled(true);
    form.deleteItemButton.click();
    form.itemName.setText(u"X"_s);
    form.title.setText(form.title.text());
    form.menuTreeView.select(form.menuTree().nodeAt(2));
    form.menuTreeView.click();
    form.changeItemButton.click();
    QCOMPARE(form.itemTarget.text(), u"_top"_s);
    QVERIFY(!form.project().canUndo());
    QVERIFY(!form.isModified());
    // "Datei neu" on an empty menu.
    form.newProjectButton.click();
    QCOMPARE(u.f.menu(), QString());
    QVERIFY(!form.project().canUndo());
    form.newProjectButton.click();
    QVERIFY(!form.project().canUndo());
    QVERIFY(!form.isModified());
}

// One user action is one step, with the couplings it ran.
void TestUndo::settingWithItsCouplingIsOneStep() {
    UndoFixture u;
    MainForm& form = u.f.form;
    QVERIFY(form.subItemStandard.isChecked());
    const bool underlined = form.linkUnderlined.isChecked();
    form.subItemFontSize.setText(u"12"_s);
    QVERIFY(!form.subItemStandard.isChecked());
    form.linkUnderlined.click();
    QVERIFY(!form.linkStandard.isChecked());
    u.f.dialogs.colorAnswers.push_back(0x00112233);
    form.backgroundColor.click();
    QVERIFY(!form.backgroundColorStandard.isChecked());

    form.undo();
    QCOMPARE(form.backgroundColor.color(), kWhite);
    QVERIFY(form.backgroundColorStandard.isChecked());
    form.undo();
    QCOMPARE(form.linkUnderlined.isChecked(), underlined);
    QVERIFY(form.linkStandard.isChecked());
    form.undo();
    QCOMPARE(form.subItemFontSize.text(), u"0"_s);
    QVERIFY(form.subItemStandard.isChecked());
    QVERIFY(!form.project().canUndo());
    QCOMPARE(form.pageSettings().subItemFontSize, 0);
    form.redo();
    QCOMPARE(form.subItemFontSize.text(), u"12"_s);
    QVERIFY(!form.subItemStandard.isChecked());
}

// A word typed into a settings field is one step; anything else in between starts the next one.
void TestUndo::typingIntoASettingIsOneStep() {
    UndoFixture u;
    MainForm& form = u.f.form;
    QVERIFY(form.titleStandard.isChecked());
    for (const QString& text : {u"T"_s, u"Ti"_s, u"Tit"_s})
        form.title.setText(text);
    form.fontSize.setText(u"1"_s);
    form.fontSize.setText(u"12"_s);
    form.title.setText(u"Tite"_s);
    QCOMPARE(form.project().history().stepCount(), std::size_t(3));

    form.undo();
    QCOMPARE(form.title.text(), u"Tit"_s);
    form.undo();
    QCOMPARE(form.fontSize.text(), u"0"_s);
    form.undo();
    QCOMPARE(form.title.text(), QString());
    QVERIFY(form.titleStandard.isChecked());
    QVERIFY(!form.project().canUndo());
    form.redo();
    QCOMPARE(form.title.text(), u"Tit"_s);
    QVERIFY(!form.titleStandard.isChecked());
    // Typing after an undo is a step of its own.
    form.title.setText(u"Tito"_s);
    QVERIFY(!form.project().canRedo());
    form.undo();
    QCOMPARE(form.title.text(), u"Tit"_s);
}

void TestUndo::loadThatFailsHalfwayIsTakenBack() {
    UndoFixture u;
    MainForm& form = u.f.form;
    u.f.setMenu(u"A(A1),B"_s);
    const QString broken = u.dir.filePath(u"broken.vtf"_s);
    QVERIFY(putFile(broken, "K\r\nL\r\n\t\tdeep\r\n"));
    u.f.load(broken);
    QCOMPARE(u.f.errors().size(), 1);
    QCOMPARE(u.f.menu(), u"K,L"_s);
    form.undo();
    QCOMPARE(u.f.menu(), u"A(A1),B"_s);
    QCOMPARE(form.records().lines(), QStringList({u"A;a.htm;;0"_s, u"A1;a1.htm;;0"_s, u"B;b.htm;;0"_s}));
}

// Nodes read from a file live in the tree's pool; a deleted one kept for undo must outlive loading another menu
// and taking both back.
void TestUndo::deletingFromALoadedMenuOutlivesLoadingAnother() {
    UndoFixture u;
    MainForm& form = u.f.form;
    const QString first = u.dir.filePath(u"first.vtf"_s);
    const QString second = u.dir.filePath(u"second.vtf"_s);
    QVERIFY(putFile(first, "A\r\n\tA1\r\nB\r\n"));
    QVERIFY(putFile(u.dir.filePath(u"first.vtr"_s), "A;a.htm;;yes\r\nA1;a1.htm;;no\r\nB;b.htm;;no\r\n"));
    QVERIFY(putFile(second, "C\r\n"));
    QVERIFY(putFile(u.dir.filePath(u"second.vtr"_s), "C;c.htm;;no\r\n"));
    u.f.load(first);
    form.menuTreeView.select(form.menuTree().nodeAt(0));
    form.deleteItemButton.setEnabled(true);
    form.deleteItemButton.click();
    form.undo();
    QCOMPARE(u.f.menu(), u"A(A1),B"_s);
    form.redo();
    QCOMPARE(u.f.menu(), u"B"_s);
    // Loading another drops the steps, the deleted node with them, before the first menu's pool goes.
    u.f.dialogs.questionAnswers.append(u"Verwerfen"_s);
    u.f.load(second);
    QCOMPARE(u.f.menu(), u"C"_s);
    form.undo();
    QCOMPARE(u.f.menu(), u"C"_s);
    QVERIFY(u.f.errors().isEmpty());
    form.newProjectButton.click();
    form.project().clearHistory();
    QCOMPARE(u.f.menu(), QString());
}

// The record list typed by hand is no step, and the steps before it would no longer fit the lines.
void TestUndo::recordListTypedOnTheDebugPageIsOneStep() {
    UndoFixture u;
    MainForm& form = u.f.form;
    form.itemName.setText(u"A"_s);
    form.itemLink.setText(u"a.htm"_s);
    form.addItemButton.click();
    const QStringList added = form.records().lines();
    // The widget's text changes with each key, and the lines it touched go to the list, as on the page "Debug".
    const auto type = [&](const QString& text) { typeText(form.recordListText, text); };
    for (const QString& text : {u"X"_s, u"X;x"_s, u"X;x.htm;;no\r\nY"_s})
        type(text);
    const QStringList firstRun{u"X;x.htm;;no"_s, u"Y"_s};
    QCOMPARE(form.records().lines(), firstRun);
    // Another command, then a second run of keys: a step of its own.
    form.title.setText(u"T"_s);
    type(u"X;x.htm;;no\r\nY;y"_s);
    type(u"X;x.htm;;no\r\nY;y.htm;;no"_s);
    QCOMPARE(form.project().history().stepCount(), std::size_t(4));
    QVERIFY(form.isModified());

    form.undo();
    QCOMPARE(form.records().lines(), firstRun);
    form.undo();
    form.undo();
    QCOMPARE(form.records().lines(), added);
    QCOMPARE(u.f.menu(), u"A"_s);
    form.redo();
    QCOMPARE(form.records().lines(), firstRun);
    form.redo();
    form.redo();
    QCOMPARE(form.records().lines(), (QStringList{u"X;x.htm;;no"_s, u"Y;y.htm;;no"_s}));
}

// The editor hands over only the lines a key touched; a run of keys is one step all the same, and undo brings back
// exactly the lines before it.
void TestUndo::recordLinesTypedOnTheDebugPageAreOneStep() {
    UndoFixture u;
    MainForm& form = u.f.form;
    typeRecords(form.project(), {u"A;a.htm;;no"_s, u"B;b.htm;;no"_s, u"C;c.htm;;no"_s});
    form.project().clearHistory();
    form.project().markSaved();
    const QStringList before = form.records().lines();
    // "x" typed at the end of B, then Return, then "D": the line and the one before it each time.
    form.recordListText.linesEdited(0, 2, {u"A;a.htm;;no"_s, u"B;b.htm;;nox"_s}, true);
    form.recordListText.linesEdited(1, 1, {u"B;b.htm;;nox"_s, u""_s}, true);
    form.recordListText.linesEdited(1, 2, {u"B;b.htm;;nox"_s, u"D"_s}, true);
    const QStringList typed{u"A;a.htm;;no"_s, u"B;b.htm;;nox"_s, u"D"_s, u"C;c.htm;;no"_s};
    QCOMPARE(form.records().lines(), typed);
    QCOMPARE(form.project().history().stepCount(), std::size_t(1));
    QVERIFY(form.isModified());

    form.undo();
    QCOMPARE(form.records().lines(), before);
    QVERIFY(!form.isModified());
    form.redo();
    QCOMPARE(form.records().lines(), typed);
    // The last line's break deleted: the text ends without one.
    form.recordListText.linesEdited(3, 1, {u"C;c.htm;;no"_s}, false);
    QVERIFY(form.recordListText.text().endsWith(u"D\r\nC;c.htm;;no"_s));
}

void TestUndo::savedState_data() {
    QTest::addColumn<QString>("commands");
    QTest::addColumn<QString>("modified");
    // c: a click that changes a setting; t: a letter typed into the title; s: "Datei speichern"; l: "Datei laden" of
    // the file saved last; n: "Datei neu"; u, r: undo, redo. After each: M for changed, S for as saved.
    QTest::newRow("a change") << u"c"_s << u"M"_s;
    QTest::newRow("saved") << u"cs"_s << u"MS"_s;
    QTest::newRow("undo back to the save and redo") << u"scur"_s << u"SMSM"_s;
    QTest::newRow("undo past the save and redo to it") << u"csur"_s << u"MSMS"_s;
    QTest::newRow("a command after undoing past the save") << u"csucu"_s << u"MSMMM"_s;
    QTest::newRow("typing is one step, also across no save") << u"tttu"_s << u"MMMS"_s;
    QTest::newRow("typing after a save is a step of its own") << u"ttstu"_s << u"MMSMS"_s;
    QTest::newRow("a load is as saved, and undo stops there") << u"csclu"_s << u"MSMSS"_s;
    QTest::newRow("new is as saved until the first change") << u"cnc"_s << u"MSM"_s;
    QTest::newRow("undo with nothing to undo") << u"u"_s << u"S"_s;
}

void TestUndo::savedState() {
    QFETCH(QString, commands);
    QFETCH(QString, modified);
    FormFixture f;
    QTemporaryDir dir;
    QVERIFY(!f.form.isModified());
    QString seen;
    QString title;
    for (const QChar command : commands) {
        switch (command.unicode()) {
        case 'c':
            f.form.linkUnderlined.setChecked(!f.form.linkUnderlined.isChecked());
            break;
        case 't':
            title += u'x';
            f.form.title.setText(title);
            break;
        case 's':
            f.save(dir.filePath(u"p.vtf"_s));
            break;
        case 'l':
            f.dialogs.questionAnswers.append(u"Verwerfen"_s);
            f.load(dir.filePath(u"p.vtf"_s));
            break;
        case 'n':
            f.dialogs.questionAnswers.append(u"Verwerfen"_s);
            f.form.newProjectButton.click();
            break;
        case 'u':
            f.form.undo();
            break;
        case 'r':
            f.form.redo();
            break;
        }
        seen += f.form.isModified() ? u'M' : u'S';
        // The title carries Qt's mark of a modified window, and the file's name once there is one.
        const QString windowTitle = f.form.windowTitle();
        QVERIFY(windowTitle.contains(u"[*]"_s));
        QVERIFY(QString(windowTitle).remove(u"[*]"_s).endsWith(u"Vintrel"_s));
        if (command == u's' || command == u'l')
            QVERIFY2(windowTitle.startsWith(u"p.vtf[*] "_s), qPrintable(windowTitle));
    }
    QCOMPARE(seen, modified);
    QCOMPARE(f.errors(), QStringList());
}

void TestUndo::longTypingRunKeepsTwoValues() {
    UndoFixture u;
    MainForm& form = u.f.form;
    QString text;
    text += u'a';
    form.title.setText(text);
    const std::size_t afterFirstKey = form.project().history().cost();
    for (int i = 1; i < 4000; ++i) {
        text += QChar(u'a' + i % 26);
        form.title.setText(text);
    }
    QCOMPARE(form.project().history().stepCount(), std::size_t(1));
    // The step holds the value before the run; what the run typed is the project's.
    QCOMPARE(form.project().history().cost(), afterFirstKey);
    form.undo();
    QCOMPARE(form.title.text(), QString());
    form.redo();
    QCOMPARE(form.title.text(), text);
}

// Steps that hold nodes of a loaded menu's pool, and the steps that hold the pools, dropped oldest first while
// more is loaded and deleted: what is left undoes and redoes exactly.
void TestUndo::boundedHistoryDropsTheOldestAcrossLoads() {
    UndoFixture u;
    MainForm& form = u.f.form;
    form.project().setHistoryBound(6000);
    QStringList files;
    for (int n = 0; n < 4; ++n) {
        const QString name = u.dir.filePath(u"menu%1.vtf"_s.arg(n));
        QByteArray outline;
        QByteArray records;
        for (int i = 0; i < 20; ++i) {
            outline += "Item" + QByteArray::number(n) + '_' + QByteArray::number(i) + "\r\n\tSub\r\n";
            records += "Item;i.htm;;yes\r\nSub;s.htm;;no\r\n";
        }
        QVERIFY(putFile(name, outline));
        QVERIFY(putFile(name.chopped(4) + u".vtr"_s, records));
        files.append(name);
    }
    QStringList states;
    for (const QString& file : files) {
        u.f.dialogs.questionAnswers.append(u"Verwerfen"_s);
        u.f.load(file);
        states.append(u.state());
        for (int i = 0; i < 3; ++i) {
            form.menuTreeView.select(form.menuTree().nodeAt(0));
            form.deleteItemButton.setEnabled(true);
            form.deleteItemButton.click();
            states.append(u.state());
        }
    }
    const History& history = form.project().history();
    QVERIFY(history.stepCount() < std::size_t(states.size()));
    QVERIFY(history.cost() <= 6000 || history.stepCount() == 1);
    // Back as far as the history reaches, each state as it was, then forward again.
    const auto kept = static_cast<qsizetype>(history.stepCount());
    for (qsizetype i = states.size() - 2; i >= states.size() - kept; --i) {
        form.undo();
        QCOMPARE(u.state(), states[i]);
    }
    for (qsizetype i = states.size() - kept + 1; i < states.size(); ++i) {
        form.redo();
        QCOMPARE(u.state(), states[i]);
    }
    QCOMPARE(u.f.errors(), QStringList());
}

void TestUndo::discardingTheMenuAfterADeleteFreesInOrder() {
    UndoFixture u;
    const QString file = u.dir.filePath(u"p.vtf"_s);
    QVERIFY(putFile(file, "A\r\n\tA1\r\nB\r\n"));
    QVERIFY(putFile(u.dir.filePath(u"p.vtr"_s), "A;a.htm;;yes\r\nA1;a1.htm;;no\r\nB;b.htm;;no\r\n"));
    Project project;
    project.load(file);
    project.removeItem(project.menu().nodeAt(0));
    project.discardMenu();
    QCOMPARE(project.menu().count(), 0);
    QVERIFY(!project.canUndo());
}

QTEST_GUILESS_MAIN(TestUndo)
#include "tst_undo.moc"
