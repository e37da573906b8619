// SPDX-License-Identifier: GPL-3.0-or-later
// The project document without any window: its operations keep record line i describing node i, its settings
// run their couplings, and what it saves it loads back the same.
#include "core/menu/fields.h"
#include "core/page/pagesink.h"
#include "core/project/project.h"
#include "projectoutline.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vintrel;
using namespace Qt::StringLiterals;

namespace {

// Every record line names its node, and the flag says whether the node has sub-items.
QString pairingFault(const Project& project) {
    // Returns the first mismatch as readable text, or an empty string when there is none.
    // Comparing the result with QString() therefore prints the faulty line when a test fails.
    const MenuTree& menu = project.menu();
    // The counts come first because the loop below uses node positions to index the record lines.
    if (project.records().count() != menu.count())
        return u"%1 records for %2 nodes"_s.arg(project.records().count()).arg(menu.count());
    // Positions count a node before its sub-items: in A(A1),B the node A is 0, A1 is 1 and B is 2.
    for (int i = 0; i < menu.count(); ++i) {
        const QString line = project.records().at(i);
        if (recordField(kNameField, line) != menu.nodeAt(i)->text())
            return u"line %1 is \"%2\" for node \"%3\""_s.arg(i).arg(line, menu.nodeAt(i)->text());
    }
    return {};
}

} // namespace

class TestDocument final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void operationsKeepRecordsAndNodesPaired_data();
    void operationsKeepRecordsAndNodesPaired();
    void subItemKeepsItsParentsLinkAndSetsTheFlags();
    void couplings_data();
    void couplings();
    void programValuesAreClampedAndCoupleOnlyOnChange();
    void saveAndLoadRoundTrip();
    void undoWithoutAWindow();
};

// Menus are written as outlines, with sub-items in parentheses. The index is the node's position
// in that reading order, and -1 stands for no node.
void TestDocument::operationsKeepRecordsAndNodesPaired_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("after");

    QTest::newRow("add at the top") << u"A(A1),B"_s << u"add"_s << -1 << u"A(A1),B,N"_s;
    // Index 1 is A1, so the new item joins A1's level under A and not the top level.
    QTest::newRow("add beside a sub-item") << u"A(A1),B"_s << u"add"_s << 1 << u"A(A1,N),B"_s;
    QTest::newRow("add sub-item") << u"A(A1),B"_s << u"addSub"_s << 0 << u"A(A1,N),B"_s;
    QTest::newRow("change") << u"A(A1),B"_s << u"change"_s << 1 << u"A(N),B"_s;
    QTest::newRow("remove a block") << u"A(A1,A2),B"_s << u"remove"_s << 0 << u"B"_s;
    // B is at index 2 and the line above it is A1, one level deeper. B takes A1's place and its
    // level, so it becomes a sub-item of A.
    QTest::newRow("up past a sub-item") << u"A(A1),B"_s << u"up"_s << 2 << u"A(B,A1)"_s;
    QTest::newRow("up with a block") << u"A,B(B1,B2)"_s << u"up"_s << 1 << u"B(B1,B2),A"_s;
    // A has no sub-items and the next item does, so A moves in as B's first sub-item. In the next
    // row A has a sub-item of its own, and the whole block jumps over B's block instead.
    QTest::newRow("down into a block") << u"A,B(B1)"_s << u"down"_s << 0 << u"B(A,B1)"_s;
    QTest::newRow("down with a block") << u"A(A1),B(B1),C"_s << u"down"_s << 0 << u"B(B1),A(A1),C"_s;
    // Index 1 is B, whose block already ends the menu, so nothing moves.
    QTest::newRow("down at the end") << u"A,B(B1)"_s << u"down"_s << 1 << u"A,B(B1)"_s;
    QTest::newRow("clear") << u"A(A1),B"_s << u"clear"_s << -1 << QString();
}

void TestDocument::operationsKeepRecordsAndNodesPaired() {
    QFETCH(QString, menu);
    QFETCH(QString, operation);
    QFETCH(int, index);
    QFETCH(QString, after);

    Project project;
    setMenu(project, menu);
    MenuNode* node = index < 0 ? nullptr : project.menu().nodeAt(index);
    const MenuEntry entry{u"N"_s, u"n.htm"_s, u"_blank"_s};
    if (operation == u"add")
        project.addItem(node, entry);
    else if (operation == u"addSub")
        project.addSubItem(node, entry);
    else if (operation == u"change")
        project.changeItem(node, entry);
    else if (operation == u"remove")
        project.removeItem(node);
    else if (operation == u"up")
        project.moveUp(index);
    else if (operation == u"down")
        project.moveDown(index);
    else
        project.clearMenu();
    // The outline alone would miss record lines left behind or moved differently from their nodes,
    // hence the second check.
    QCOMPARE(outlineOf(project.menu()), after);
    QCOMPARE(pairingFault(project), QString());
    // Only the adding and changing operations leave an item N whose link and target can be
    // checked. After clear the menu is empty and has no last node to start from.
    if (operation != u"remove" && operation != u"clear" && operation != u"up" && operation != u"down") {
        const MenuNode* changed = project.menu().nodeAt(project.menu().count() - 1);
        for (int i = 0; i < project.menu().count(); ++i) {
            if (project.menu().nodeAt(i)->text() == u"N")
                changed = project.menu().nodeAt(i);
        }
        QCOMPARE(project.entry(changed).link, u"n.htm"_s);
        QCOMPARE(project.entry(changed).target, u"_blank"_s);
    }
}

// The fields of a record line are name, link, target and flag. Once A has a sub-item its flag
// reads no, while the childless A1 gets yes; A's link and target stay as they were.
void TestDocument::subItemKeepsItsParentsLinkAndSetsTheFlags() {
    Project project;
    setMenu(project, u"A;a.htm;_top;0"_s);
    project.addSubItem(project.menu().nodeAt(0), {u"A1"_s, u"a1.htm"_s, QString()});
    QCOMPARE(project.records().lines(), QStringList({u"A;a.htm;_top;no"_s, u"A1;a1.htm;;yes"_s}));
}

void TestDocument::couplings_data() {
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("flagAfter");

    QTest::newRow("font") << u"cbfont"_s << u"fontstandard"_s << false;
    QTest::newRow("alternative font") << u"cbfont2"_s << u"fontstandard"_s << false;
    QTest::newRow("font size") << u"fontsize"_s << u"fontstandard"_s << false;
    QTest::newRow("title") << u"titlename"_s << u"titlestandard"_s << false;
    QTest::newRow("link underline") << u"linku"_s << u"linkstandard"_s << false;
    QTest::newRow("hover underline") << u"hoveru"_s << u"hoverstandard"_s << false;
    QTest::newRow("sub-item size") << u"ufontsize"_s << u"upointstandard"_s << false;
    QTest::newRow("picture") << u"picfile"_s << u"picstandard"_s << false;
    // The counterexample: editing the output file must leave the font flag set, as it is in a new
    // project.
    QTest::newRow("output file couples nothing") << u"filename"_s << u"fontstandard"_s << true;
}

// A value the user gives clears its Standard flag, also when it is the value already there.
void TestDocument::couplings() {
    QFETCH(QString, edited);
    QFETCH(QString, flag);
    QFETCH(bool, flagAfter);

    // Finds a setting's row by its key. An unknown key aborts the run, so a misspelt one in the
    // table above cannot pass as a coupling that did nothing.
    const auto rowOf = [](const QString& key) {
        const auto table = pageSettingTable();
        for (std::size_t row = 0; row < table.size(); ++row) {
            if (table[row].key == key)
                return row;
        }
        qFatal("no key %s", qPrintable(key));
    };
    Project project;
    const std::size_t row = rowOf(edited);
    // The variant keeps the type it already holds, and the new value is made to fit it: a text, a
    // number or a flipped flag.
    SettingValue value = project.setting(row);
    if (auto* text = std::get_if<QString>(&value))
        *text = u"x"_s;
    else if (auto* number = std::get_if<std::int32_t>(&value))
        *number = 5;
    else
        value = !std::get<bool>(value);
    project.editSetting(row, value);
    QCOMPARE(std::get<bool>(project.setting(rowOf(flag))), flagAfter);
}

// Setting a value from the program clears the Standard flag only when the value really changes,
// unlike editSetting and chooseColor, which stand for a user's choice.
void TestDocument::programValuesAreClampedAndCoupleOnlyOnChange() {
    Project project;
    const std::size_t size = settingRow(&PageSettings::fontSize);
    const std::size_t standard = settingRow(&PageSettings::fontStandard);
    // A new project already has size 0, so this is no change and the flag stays set.
    project.setSetting(size, std::int32_t{0});
    QVERIFY(project.settings().fontStandard);
    // 500 is cut to kSpinMaximum. That still differs from 0, so the flag goes.
    project.setSetting(size, std::int32_t{500});
    QCOMPARE(project.settings().fontSize, kSpinMaximum);
    QVERIFY(!project.settings().fontStandard);
    project.setSetting(standard, true);
    // The sub-item flag cannot be taken off while there is no size and no margin.
    project.editSetting(settingRow(&PageSettings::subItemStandard), false);
    QVERIFY(project.settings().subItemStandard);
    // The colour chosen is the one already set, and the flag is cleared all the same.
    project.chooseColor(settingRow(&PageSettings::backgroundColor), project.settings().backgroundColor);
    QVERIFY(!project.settings().backgroundColorStandard);
}

void TestDocument::saveAndLoadRoundTrip() {
    QTemporaryDir dir;
    const QString first = dir.filePath(u"a.vtf"_s);
    const QString second = dir.filePath(u"b.vtf"_s);
    Project project;
    // The names hold an apostrophe, umlauts, a backslash, a closing script tag and a percent sign,
    // characters that quoting, encoding or placeholder replacement could damage. The last item has
    // an empty link, so an empty field has to survive as well.
    setMenu(project, u"Tom's(Ärger,a\\b(x</script>y)),100%;;_blank;0"_s);
    project.editSetting(settingRow(&PageSettings::title), u"Titel"_s);
    project.chooseColor(settingRow(&PageSettings::hoverLinkColor), 0x00123456);
    project.save(first);

    Project loaded;
    loaded.load(first);
    QCOMPARE(outlineOf(loaded.menu()), outlineOf(project.menu()));
    QCOMPARE(loaded.records().lines(), project.records().lines());
    for (std::size_t row = 0; row < pageSettingTable().size(); ++row)
        QVERIFY2(loaded.setting(row) == project.setting(row), qPrintable(pageSettingTable()[row].key));
    loaded.save(second);
    // Saving the loaded project again must give the same bytes in all three files. This catches
    // differences that the comparison of loaded values cannot show, such as in spelling or line
    // order.
    for (const char* extension : {"vtf", "vtr", "vts"})
        QCOMPARE(fileBytes(dir.filePath(u"b."_s + QLatin1String(extension))),
                 fileBytes(dir.filePath(u"a."_s + QLatin1String(extension))));

    // The generated page is the last comparison: both projects must produce the same lines.
    QStringList page;
    QStringList loadedPage;
    LineSink sink(page);
    LineSink loadedSink(loadedPage);
    QVERIFY(project.writePage(sink));
    QVERIFY(loaded.writePage(loadedSink));
    QCOMPARE(loadedPage, page);
}

// Each operation outside a command is a step of its own.
void TestDocument::undoWithoutAWindow() {
    Project project;
    setMenu(project, u"A(A1),B"_s);
    // This removal and the edit below are the two steps of the test. The edit also clears the
    // title's Standard flag, and one undo must bring that flag back together with the value.
    project.removeItem(project.menu().nodeAt(0));
    project.editSetting(settingRow(&PageSettings::title), u"T"_s);
    QVERIFY(!project.moveDown(0)); // refused: no step
    QCOMPARE(outlineOf(project.menu()), u"B"_s);
    project.undo();
    QVERIFY(project.settings().titleStandard);
    project.undo();
    QCOMPARE(outlineOf(project.menu()), u"A(A1),B"_s);
    QCOMPARE(pairingFault(project), QString());
    // Two undos empty the history, so neither setMenu nor the refused move has left a step.
    QVERIFY(!project.canUndo());
    project.undo(); // nothing left: nothing happens
    QCOMPARE(outlineOf(project.menu()), u"A(A1),B"_s);
    project.redo();
    project.redo();
    // There are only two steps to redo; this third call must do nothing.
    project.redo();
    QCOMPARE(outlineOf(project.menu()), u"B"_s);
    QVERIFY(!project.settings().titleStandard);
}

QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
