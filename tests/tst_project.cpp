// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/menu/menutree.h"
#include "core/project/projectfiles.h"
#include "form/mainform.h"
#include "formfixture.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// The 28 keys as a fresh window saves them.
const QStringList kDefaultKeyLines{u"cbfont="_s,
                                   u"cbfont2="_s,
                                   u"fontsize=0"_s,
                                   u"fontstandard=1"_s,
                                   u"panel1=clBlack"_s,
                                   u"panel2=clWhite"_s,
                                   u"panel3=clBlue"_s,
                                   u"panel4=clPurple"_s,
                                   u"panel5=clRed"_s,
                                   u"panel6=clRed"_s,
                                   u"fontcolorstandard=1"_s,
                                   u"bgroundstandard=1"_s,
                                   u"ufontsize=0"_s,
                                   u"leftmar=0"_s,
                                   u"upointstandard=1"_s,
                                   u"picfile="_s,
                                   u"picstandard=1"_s,
                                   u"linku=1"_s,
                                   u"vlinku=1"_s,
                                   u"alinku=1"_s,
                                   u"hoveru=1"_s,
                                   u"linkstandard=1"_s,
                                   u"vlinkstandard=1"_s,
                                   u"alinkstandard=1"_s,
                                   u"hoverstandard=1"_s,
                                   u"titlename="_s,
                                   u"titlestandard=1"_s,
                                   u"filename="_s};

// Writes the lines as Latin-1 bytes with CR LF after each one, the last included. An empty list
// gives no bytes at all, so the result can be joined between other parts of an expected settings
// file.
QByteArray crlfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// Every edit field, check box and colour swatch of the window as "name=state".
QStringList controlStates(const MainForm& form) {
    // The states come in the order of form.controls(), so the lists of two windows can be compared
    // as a whole. Controls that are none of the three kinds are left out. A colour is cast to
    // quint32 before it is printed, so a system colour such as 0x80000005 reads "80000005" and not
    // as a negative number.
    QStringList states;
    for (const Control* control : form.controls()) {
        // Spin boxes such as leftmar are caught here as well, because they are edit fields too.
        // Their state is the text shown, not the number held.
        if (const auto* edit = dynamic_cast<const EditField*>(control))
            states.append(control->name() + u'=' + edit->text());
        else if (const auto* box = dynamic_cast<const CheckBox*>(control))
            states.append(control->name() + (box->isChecked() ? u"=checked"_s : u"=unchecked"_s));
        else if (const auto* swatch = dynamic_cast<const ColorSwatch*>(control))
            states.append(control->name() + u'=' + QString::number(quint32(swatch->color()), 16));
    }
    return states;
}

// Runs the action and hands back the message of the Error it throws, or an empty string when it
// ends normally. Only Error is caught, so another exception type still leaves the test.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

// Counts what a tree view would hear.
class ObserverCount final : public MenuTreeObserver {
public:
    // Counts announcements that the whole tree is about to change at once.
    int resets = 0;
    // Insertions and removals of single nodes share this counter, since the test only asks whether
    // there were any.
    int singleChanges = 0;
    void treeAboutToBeReset() override { ++resets; }
    void nodeAboutToBeInserted(MenuNode*, int) override { ++singleChanges; }
    void nodeAboutToBeRemoved(MenuNode*, int) override { ++singleChanges; }
};

// Home with A (and A's own sub-item A1) and B, then Links; the record list says the same.
void buildMenu(FormFixture& window, const QStringList& extraRecords = {}) {
    // Brackets hold the children of the item before them. In tree order the five nodes are 0 Home,
    // 1 A, 2 Ä1, 3 B and 4 Links, which is what the nodeAt() calls in the tests rely on. The last
    // field is 0 for a top-level item and 1 for a sub-item at either depth. Extra records follow
    // the tree's own and have no node.
    window.setMenu(u"Home;index.htm;;0(A;a.htm;_blank;1(Ä1;ä.htm;;1),B;b.htm;;1),Links;links.htm;_top;0"_s,
                   extraRecords);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named like another plus "_data" supplies
// its rows. Most tests drive a FormFixture, which answers the dialogs from prepared lists and
// records what was shown. A project is three files with one base name: .vtf holds the tree
// outline, .vtr the record list and .vts the settings.
class TestProject : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveThenLoadGivesBackEverything();
    void roundTripExceptions();
    void emptyProject();
    void newEmptiesMenuOnly();
    void cancelledDialogsChangeNothing();
    void dialogsRememberTheirOwnNames();
    void loadChangesNothingElse();
    void changeFileExt_data();
    void changeFileExt();
    void outlineReading_data();
    void outlineReading();
    void outlineReadingRedrawsOnce();
    void textsReadFromAFileChange();
    void depthErrorKeepsNodesSoFar();
    void recordListReading_data();
    void recordListReading();
    void loadFailures_data();
    void loadFailures();
    void settingsReadings_data();
    void settingsReadings();
    void finalStateAfterLoad_data();
    void finalStateAfterLoad();
    void emptyColourValueStopsLoad();
    void missingSettingsGiveDefaults_data();
    void missingSettingsGiveDefaults();
    void vtrNameMakesOneFileOfTwo();
    void vtsNameKeepsOutlineBesideSettings();
    void nameWithoutExtension();
    void existingSettingsFileKeepsOtherLines();
    void failedSaveKeepsPreviousFiles_data();
    void failedSaveKeepsPreviousFiles();
    void saveIntoReadOnlyFolder();
    void samePageAfterSaveAndLoad();
    void startupArgumentNamesTheProject_data();
    void startupArgumentNamesTheProject();

private:
    // One folder serves all tests and all data rows and goes away with the test object. Files
    // written earlier are still there later, so a test that needs a file to be absent must remove
    // it or choose a name of its own.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

// Fills one window with values that are hard to store, checks the bytes of the three files, then
// loads them into a second window and compares tree, records and controls. The byte checks matter
// because an error made alike in writing and reading would cancel out in the comparison.
void TestProject::saveThenLoadGivesBackEverything() {
    FormFixture source;
    MainForm& f = source.form;
    // A record list that disagrees with the tree is stored as it stands.
    buildMenu(source, {u"extra;x.htm;;0"_s});
    // The values from here on differ from the defaults in most controls, so a key that is not
    // saved or not read shows up in the final comparison.
    f.font.setText(u"Arial"_s);
    f.alternativeFont.setText(u"Verdana"_s);
    f.fontSize.setText(u"12"_s);
    f.fontStandard.setChecked(false);
    // This colour has no name, so the file holds it as $00563412. The next three have names and
    // are stored as clWindow, clNone and clGreen.
    f.textColor.setColor(0x00563412);
    // The cast is needed because 0x80000005 is above the largest positive 32-bit integer; the
    // stored colour is negative.
    f.backgroundColor.setColor(static_cast<std::int32_t>(0x80000005));
    f.linkColor.setColor(0x1FFFFFFF);
    f.visitedLinkColor.setColor(0x00008000);
    f.textColorStandard.setChecked(false);
    f.subItemFontSize.setText(u"5"_s);
    f.subItemLeftMargin.setText(u"7"_s);
    f.subItemStandard.setChecked(true);
    // The leading blank would be lost when the value is read back, so the writer has to put the
    // text in quotes.
    f.backgroundPicture.setText(u" bg.gif"_s);
    f.backgroundPictureStandard.setChecked(true);
    f.visitedLinkUnderlined.setChecked(false);
    f.activeLinkStandard.setChecked(false);
    // Quotes at both ends of a word, an apostrophe, umlauts and a trailing blank test the quoting
    // of values from several sides.
    f.title.setText(u"\"Grüße\" ' "_s);
    f.titleStandard.setChecked(false);
    f.outputFile.setText(u"/tmp/out page.htm"_s);
    // Taken before the save, so the comparison at the end would also notice a save that alters the
    // controls.
    const QStringList saved = controlStates(f);

    source.save(path(u"round.vtf"_s));
    QCOMPARE(source.shown(), QStringList());
    // The literal is split after \xC4 because a hex escape takes in every hex digit that follows,
    // and the 1 of "Ä1" would become part of it.
    QCOMPARE(fileBytes(path(u"round.vtf"_s)), QByteArray("Home\r\n\tA\r\n\t\t\xC4"
                                                         "1\r\n\tB\r\nLinks\r\n"));
    // The fifth line belongs to Links and the sixth to the extra record, which has no node in the
    // outline. The record list is written from the list itself and not built from the tree.
    QCOMPARE(fileBytes(path(u"round.vtr"_s)), QByteArray("Home;index.htm;;0\r\nA;a.htm;_blank;1\r\n\xC4"
                                                         "1;\xE4.htm;;1\r\nB;b.htm;;1\r\n"
                                                         "Links;links.htm;_top;0\r\nextra;x.htm;;0\r\n"));
    const QByteArray settings = fileBytes(path(u"round.vts"_s));
    // The keys come in a fixed order, and the four colours show both ways of writing: a hex number
    // when there is no name, the name otherwise.
    QVERIFY(settings.startsWith("[Main]\r\ncbfont=Arial\r\ncbfont2=Verdana\r\nfontsize=12\r\nfontstandard=0\r\n"
                                "panel1=$00563412\r\npanel2=clWindow\r\npanel3=clNone\r\npanel4=clGreen\r\n"));
    QVERIFY(settings.contains("\r\npicfile=\" bg.gif\"\r\n"));

    // A fresh window starts with the defaults, so equal states can only come from the files.
    FormFixture target;
    target.load(path(u"round.vtf"_s));
    QCOMPARE(target.shown(), QStringList());
    QCOMPARE(outlineOf(target.form.menuTree()), outlineOf(f.menuTree()));
    QCOMPARE(target.form.records().lines(), f.records().lines());
    QCOMPARE(controlStates(target.form), saved);
}

// Shows what does not come back unchanged: an item with a leading blank, a number above the range
// and a very long text.
void TestProject::roundTripExceptions() {
    FormFixture source;
    MainForm& f = source.form;
    MenuTree tree;
    tree.addChild(nullptr, u"Home"_s);
    // The outline marks depth by leading blanks and tabs, so this top-level item will be read as
    // depth 1.
    tree.addChild(nullptr, u" one blank"_s);
    // The contents move out of the local tree into the project, together with a record list that
    // matches it.
    f.project().replaceMenu(tree.takeContents(), {u"Home;h.htm;;0"_s, u" one blank;t.htm;;0"_s});
    f.fontSize.setText(u"150"_s); // typed, the focus has not left the box yet
    // Longer than the 1023 characters that reading gives back for one value.
    f.title.setText(QString(1100, u't'));
    source.save(path(u"except.vtf"_s));
    // The save writes the text as typed and does not limit it. The limit of 100 is applied on
    // loading.
    QVERIFY(fileBytes(path(u"except.vts"_s)).contains("\r\nfontsize=150\r\n"));

    FormFixture target;
    target.load(path(u"except.vtf"_s));
    // The leading blank has turned into depth 1, so the second item is now a child of Home and has
    // lost the blank. The record keeps its blank, because record lines carry no depth.
    QCOMPARE(outlineOf(target.form.menuTree()), u"Home(one blank)"_s);
    QCOMPARE(target.form.records().lines(), f.records().lines());
    QCOMPARE(target.form.fontSize.text(), QString(u"100"_s));
    QCOMPARE(target.form.title.text(), QString(1023, u't'));
}

// An empty menu gives two files of zero bytes, while the settings file still holds the section and
// all its keys.
void TestProject::emptyProject() {
    FormFixture window;
    window.save(path(u"empty.vtf"_s));
    QCOMPARE(fileBytes(path(u"empty.vtf"_s)), QByteArray());
    QCOMPARE(fileBytes(path(u"empty.vtr"_s)), QByteArray());
    QCOMPARE(fileBytes(path(u"empty.vts"_s)), "[Main]\r\n" + crlfLines(kDefaultKeyLines));

    FormFixture target;
    // The target has a menu of its own, so the zeros below show that loading an empty project
    // clears what was there.
    buildMenu(target);
    target.load(path(u"empty.vtf"_s));
    QCOMPARE(target.shown(), QStringList());
    QCOMPARE(target.form.menuTree().count(), 0);
    QCOMPARE(target.form.records().count(), 0);
}

// New clears tree, selection and record list, and leaves every field, box and colour as it is.
void TestProject::newEmptiesMenuOnly() {
    FormFixture window;
    MainForm& f = window.form;
    buildMenu(window);
    // A node that is about to be deleted is selected on purpose: the view must not go on pointing
    // to it.
    f.menuTreeView.select(f.menuTree().nodeAt(1));
    f.title.setText(u"kept"_s);
    f.itemName.setText(u"name"_s);
    // Taken after the edits, so it holds the title "kept" and the typed item name that must
    // survive.
    const QStringList before = controlStates(f);
    // The menu and the title are not saved, so New asks first. This answer means discard, and the
    // check on the file dialogs below shows that no save was started.
    window.dialogs.questionAnswers.append(u"Verwerfen"_s);
    f.newProjectButton.click();
    QCOMPARE(f.menuTree().count(), 0);
    QCOMPARE(f.menuTreeView.selected(), nullptr);
    QCOMPARE(f.records().count(), 0);
    QCOMPARE(controlStates(f), before);
    QVERIFY(window.dialogs.fileDialogsRun.isEmpty());

    // Then Save writes two empty files and the settings as they stand.
    window.save(path(u"new.vtf"_s));
    // No bytes at all, rather than a lone line end, which would be read back as one item without a
    // name.
    QCOMPARE(fileBytes(path(u"new.vtf"_s)), QByteArray());
    QCOMPARE(fileBytes(path(u"new.vtr"_s)), QByteArray());
    QVERIFY(fileBytes(path(u"new.vts"_s)).contains("\r\ntitlename=kept\r\n"));
}

// Cancelling either file dialog must leave the window and the folder as they were and show no
// message.
void TestProject::cancelledDialogsChangeNothing() {
    FormFixture window;
    buildMenu(window);
    // The folder may hold files of earlier tests, so the listing is compared with itself and not
    // with an empty one.
    const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::AllEntries);
    // An answer without a value stands for a cancelled dialog.
    window.dialogs.fileAnswers.push_back(std::nullopt);
    window.form.loadProjectButton.click();
    // The five nodes and five records of buildMenu() are still there.
    QCOMPARE(window.form.menuTree().count(), 5);
    QCOMPARE(window.form.records().count(), 5);
    window.dialogs.fileAnswers.push_back(std::nullopt);
    window.form.saveProjectButton.click();
    // Without this check the test would also pass if the buttons did nothing. It shows that both
    // dialogs were really asked, the open dialog first.
    QCOMPARE(window.dialogs.fileDialogsRun, QStringList({u"mainopenDialog"_s, u"mainSaveDialog"_s}));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries), filesBefore);
    QCOMPARE(window.shown(), QStringList());
}

// The open and save dialogs each propose the name they were last given. The fourth proposal
// decides it: the second load is offered first.vtf, although second.vtf was saved just before.
// With one shared name it would be second.vtf, and the second proposal would be first.vtf instead
// of empty.
void TestProject::dialogsRememberTheirOwnNames() {
    FormFixture window;
    window.save(path(u"first.vtf"_s));
    window.load(path(u"first.vtf"_s));
    window.save(path(u"second.vtf"_s));
    window.load(path(u"second.vtf"_s));
    QCOMPARE(window.dialogs.fileNamesProposed, QStringList({u""_s, u""_s, path(u"first.vtf"_s), path(u"first.vtf"_s)}));
}

// Loading replaces menu and settings, but not the item fields, the source text or the state of the
// add button, which belong to no project file.
void TestProject::loadChangesNothingElse() {
    FormFixture source;
    buildMenu(source);
    source.save(path(u"else.vtf"_s));

    FormFixture window;
    MainForm& f = window.form;
    f.itemName.setText(u"typed"_s);
    f.itemLink.setText(u"typed.htm"_s);
    f.sourceText.setLines({u"<html>"_s, u"</html>"_s});
    // Remembered instead of assumed, so the test does not depend on whether the button starts
    // enabled.
    const bool addEnabled = f.addItemButton.isEnabled();
    window.load(path(u"else.vtf"_s));
    QCOMPARE(f.menuTree().count(), 5);
    // The loaded tree comes up with nothing selected.
    QCOMPARE(f.menuTreeView.selected(), nullptr);
    QCOMPARE(f.itemName.text(), QString(u"typed"_s));
    QCOMPARE(f.itemLink.text(), QString(u"typed.htm"_s));
    QCOMPARE(f.sourceText.lines().lines(), QStringList({u"<html>"_s, u"</html>"_s}));
    QCOMPARE(f.addItemButton.isEnabled(), addEnabled);
}

// Each row gives a name, the path rules to apply and the name expected once the extension is .vtr.
// Both rule sets are tested on any platform, since the style is passed in.
void TestProject::changeFileExt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("expected");

    // The style travels through the table as an int and is cast back in the test.
    const int posix = int(PathStyle::Posix);
    const int windows = int(PathStyle::Windows);
    QTest::newRow("extension") << "/home/u/menu.vtf" << posix << "/home/u/menu.vtr";
    QTest::newRow("two dots") << "/home/u/menu.alt.vtf" << posix << "/home/u/menu.alt.vtr";
    // The dot belongs to the folder. Only a dot after the last separator starts an extension, so
    // .vtr is appended here.
    QTest::newRow("no extension, dotted folder") << "/home/u.d/menu" << posix << "/home/u.d/menu.vtr";
    // A final dot counts as an empty extension and is replaced, so the result does not have two
    // dots.
    QTest::newRow("ends in a dot") << "menu." << posix << "menu.vtr";
    // The name is taken as an extension with nothing before it, so the whole of it is replaced.
    QTest::newRow("only an extension") << "/x/.vtf" << posix << "/x/.vtr";
    // Under Posix rules the colon is an ordinary character, so the extension is ".b:c" and only
    // "a" stays.
    QTest::newRow("posix colon is a letter") << "a.b:c" << posix << "a.vtr";
    QTest::newRow("windows extension") << "C:\\Web\\menu.vtf" << windows << "C:\\Web\\menu.vtr";
    QTest::newRow("windows dotted folder") << "C:\\We.b\\menu" << windows << "C:\\We.b\\menu.vtr";
    QTest::newRow("windows drive only") << "C:menu" << windows << "C:menu.vtr";
    // Under Windows rules the colon is a separator like the backslash. The dot lies before it and
    // starts no extension, so .vtr is appended to the whole name.
    QTest::newRow("windows colon after dot") << "a.b:c" << windows << "a.b:c.vtr";
}

void TestProject::changeFileExt() {
    QFETCH(QString, name);
    QFETCH(int, style);
    QFETCH(QString, expected);
    // The namespace is needed: inside this class the plain name would find the test slot and not
    // the function under test.
    QCOMPARE(vintrel::changeFileExt(name, u".vtr", PathStyle(style)), expected);
}

// Nodes are written as by outlineOf(): commas between siblings, children in brackets. An empty
// error column means that reading succeeds; in the error rows the nodes column holds what was read
// before the error.
void TestProject::outlineReading_data() {
    QTest::addColumn<QByteArray>("outline");
    QTest::addColumn<QString>("nodes");
    QTest::addColumn<QString>("error");

    QTest::newRow("CR LF") << QByteArray("A\r\n\tB\r\n\tC\r\nD\r\n") << u"A(B,C),D"_s << "";
    // The first line is a top-level item however far it is indented. B at depth 1 is then its
    // child.
    QTest::newRow("indented first line") << QByteArray("\t\tA\r\n\tB\r\nC\r\n") << u"A(B),C"_s << "";
    QTest::newRow("LF only") << QByteArray("A\n\tB\nC\n") << u"A(B),C"_s << "";
    QTest::newRow("CR only") << QByteArray("A\r\tB\rC\r") << u"A(B),C"_s << "";
    QTest::newRow("mixed line ends") << QByteArray("A\r\n\tB\rC\n") << u"A(B),C"_s << "";
    QTest::newRow("no final line end") << QByteArray("A\r\n\tB") << u"A(B)"_s << "";
    // An empty line is an item without a name at depth 0. C at depth 1 therefore becomes its
    // child, shown as "(C)" with nothing before the bracket.
    QTest::newRow("empty line") << QByteArray("A\r\n\tB\r\n\r\n\tC\r\n") << u"A(B),(C)"_s << "";
    // Its nodes text is empty like that of the next row, but here the tree holds one nameless
    // item. The count check in the test tells the two apart.
    QTest::newRow("line end alone") << QByteArray("\r\n") << u""_s << "";
    QTest::newRow("empty file") << QByteArray() << QString() << "";
    // A blank counts as one level just like a tab, so two blanks put C below B.
    QTest::newRow("two blanks are depth 2") << QByteArray("A\r\n\tB\r\n  C\r\n") << u"A(B(C))"_s << "";
    // D goes from depth 2 back to 1 and becomes a sibling of B. F goes from 2 straight to 0 and is
    // a top-level item again.
    QTest::newRow("back up two levels") << QByteArray("A\n\tB\n\t\tC\n\tD\n\t\tE\nF\n") << u"A(B(C),D(E)),F"_s << "";
    // Only leading blanks and tabs are depth; those after the text belong to the name.
    QTest::newRow("trailing blanks kept") << QByteArray("A \t\r\n") << u"A \t"_s << "";
    // The length 11 is given because the array would otherwise end at the NUL and the row would
    // test nothing. C lies behind the NUL and is not read.
    QTest::newRow("NUL ends the content") << QByteArray("A\r\n\tB\0\r\nC\r\n", 11) << u"A(B)"_s << "";
    // The byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this
    // row tells the two encodings apart.
    QTest::newRow("Windows-1252") << QByteArray("\x80\xE4\r\n") << u"€ä"_s << "";
    // After A at depth 0 the next line may be at depth 1 at most. B is at 2, so reading stops
    // there and C is not read either.
    QTest::newRow("depth error") << QByteArray("A\r\n\t\tB\r\nC\r\n") << u"A"_s
                                 << u"Ungültige Ebene (2) für Eintrag \"B\""_s;
    // Tab, blank and tab make depth 3, where at most 2 is allowed after B. The message names the
    // text without its indentation but with its trailing blank.
    QTest::newRow("depth error carries the text")
        << QByteArray("A\n\tB\n\t \tC x \nD\n") << u"A(B)"_s << u"Ungültige Ebene (3) für Eintrag \"C x \""_s;
}

// Reads each outline twice, once from bytes in memory and once from a file, and expects the same
// nodes and the same error both times.
void TestProject::outlineReading() {
    QFETCH(QByteArray, outline);
    QFETCH(QString, nodes);
    QFETCH(QString, error);
    MenuTree tree;
    // The old node must be gone in every row, also when the file is empty or the reading fails.
    tree.addChild(nullptr, u"old"_s);
    QCOMPARE(errorOf([&] { readOutline(outline, tree); }), error);
    QCOMPARE(outlineOf(tree), nodes);
    // A lone line end is one item without a name; only an empty file gives none.
    QCOMPARE(tree.count() == 0, outline.isEmpty());

    // Read from a file, the nodes keep their texts in the file's bytes: the same menu.
    QVERIFY(putFile(path(u"reading.vtf"_s), outline));
    MenuTree fromFile;
    fromFile.addChild(nullptr, u"old"_s);
    QCOMPARE(errorOf([&] { readOutlineFile(path(u"reading.vtf"_s), fromFile); }), error);
    QCOMPARE(outlineOf(fromFile), nodes);
}

// Texts taken from the file's bytes change like any other, and reading again replaces them.
void TestProject::textsReadFromAFileChange() {
    QVERIFY(putFile(path(u"texts.vtf"_s), "Home\r\n\tA\r\n\tB\r\nLinks\r\n"));
    MenuTree tree;
    readOutlineFile(path(u"texts.vtf"_s), tree);
    // Longer than the text it replaces, so it cannot be written into the same place without
    // running into its neighbours.
    tree.setText(tree.nodeAt(1), u"A much longer text than the one in the file"_s);
    tree.setText(tree.nodeAt(2), u"b"_s);
    // Home loses its name but stays a node with children, which is why the expected text below
    // starts with a bracket.
    tree.setText(tree.nodeAt(0), QString());
    // In tree order node 3 is Links, after Home, A and B. It goes before C is added, since C would
    // take that number.
    tree.remove(tree.nodeAt(3));
    tree.addChild(tree.nodeAt(0), u"C"_s);
    QCOMPARE(outlineOf(tree), u"(A much longer text than the one in the file,b,C)"_s);
    // Brings back the file's texts, which shows that the edits above never reached the file.
    readOutlineFile(path(u"texts.vtf"_s), tree);
    QCOMPARE(outlineOf(tree), u"Home(A,B),Links"_s);
    tree.setText(tree.nodeAt(3), u"Links und mehr"_s);
    // Only the changed item differs from the file. The texts before it still come out as they were
    // read.
    QCOMPARE(outlineBytes(tree), QByteArray("Home\r\n\tA\r\n\tB\r\nLinks und mehr\r\n"));
}

// A view must hear one reset per reading and no single insertions, for a good outline and for one
// that fails at its second line.
void TestProject::outlineReadingRedrawsOnce() {
    for (const QByteArray& outline : {QByteArray("A\r\n\tB\r\nC\r\n"), QByteArray("A\r\n\t\tB\r\n")}) {
        MenuTree tree;
        tree.addChild(nullptr, u"old"_s);
        ObserverCount count;
        // Subscribes after the old node was added, so that insertion is not counted.
        const Subscription listening = tree.announcements().subscribe(count);
        // The message does not matter here. errorOf() only keeps the error of the second outline
        // from ending the test.
        errorOf([&] { readOutline(outline, tree); });
        QCOMPARE(count.resets, 1);
        QCOMPARE(count.singleChanges, 0);
    }
}

// The window keeps what was read before the faulty line, and the load goes no further: records and
// settings stay as they were.
void TestProject::depthErrorKeepsNodesSoFar() {
    // B jumps from depth 0 to 2, so A is the only node read.
    QVERIFY(putFile(path(u"deep.vtf"_s), "A\r\n\t\tB\r\nC\r\n"));
    QVERIFY(putFile(path(u"deep.vtr"_s), "A;a.htm;;0\r\n"));
    FormFixture window;
    MainForm& f = window.form;
    typeRecords(f.project(), {u"old"_s});
    f.fontSize.setText(u"7"_s);
    // What the load replaces counts as saved, so that no question comes before it.
    window.form.project().markSaved();
    window.load(path(u"deep.vtf"_s));
    QCOMPARE(window.shown(), QStringList{u"error: Ungültige Ebene (2) für Eintrag \"B\""_s});
    QCOMPARE(window.dialogs.shown.front().caption, QString(u"Vintrel"_s));
    QCOMPARE(outlineOf(f.menuTree()), u"A"_s);
    // The record file exists and is readable, but the outline comes first and its error ends the
    // load.
    QCOMPARE(f.records().lines(), QStringList{u"old"_s});
    // There is no settings file here, and a load that got that far would set the default 0. The 7
    // shows that it did not.
    QCOMPARE(f.fontSize.text(), QString(u"7"_s));
}

// Each row gives the bytes of a .vtr file and the lines expected. CR LF, CR and LF all end a line,
// and a final line end adds no empty line.
void TestProject::recordListReading_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF") << QByteArray("a;1\r\nb;2\r\n") << QStringList{u"a;1"_s, u"b;2"_s};
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("empty line inside") << QByteArray("a\r\n\r\nb\r\n") << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::newRow("CR and LF alone") << QByteArray("a\rb\nc") << QStringList{u"a"_s, u"b"_s, u"c"_s};
    // The length 9 carries the bytes behind the NUL into the file. The text before it, "b", still
    // counts as a line.
    QTest::newRow("NUL ends the content") << QByteArray("a\r\nb\0c\r\nd", 9) << QStringList{u"a"_s, u"b"_s};
    // Nothing stands before the NUL, so the result is no lines at all and not one empty line.
    QTest::newRow("NUL first") << QByteArray("\0a\r\n", 4) << QStringList();
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void TestProject::recordListReading() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    QVERIFY(putFile(path(u"records.vtr"_s), file));
    LineList records;
    // Shows that reading replaces the list and does not add to it.
    records.setLines({u"old"_s});
    readRecordListFile(path(u"records.vtr"_s), records);
    QCOMPARE(records.lines(), lines);
}

// The load reads outline, record list and settings in this order, and each row fails at one of
// them. The nodes and recordsRead columns tell how far it came: a failing record list leaves the
// new tree with the old records, failing settings leave both new.
void TestProject::loadFailures_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("nodes");
    QTest::addColumn<bool>("recordsRead");

    // standIn: what takes the file's place; a FIFO without a writer and an endless device must not be read.
    const QString openError = u"error: Datei %1 kann nicht geöffnet werden."_s;
    // A missing .vts has no row here, because that is not an error: the defaults are used instead.
    QTest::newRow("tree outline file") << ".vtf"
                                       << "nothing" << openError << u"old"_s << false;
    QTest::newRow("record list file") << ".vtr"
                                      << "nothing" << openError << u"A(B)"_s << false;
    QTest::newRow("tree outline FIFO") << ".vtf"
                                       << "fifo" << openError << u"old"_s << false;
    QTest::newRow("record list FIFO") << ".vtr"
                                      << "fifo" << openError << u"A(B)"_s << false;
    // A link to the device takes the place of the file. Reading it to the end would never finish.
    QTest::newRow("record list endless") << ".vtr"
                                         << "/dev/zero" << openError << u"A(B)"_s << false;
    // Tree and records have both been replaced by the time the settings fail.
    QTest::newRow("settings FIFO") << ".vts"
                                   << "fifo" << openError << u"A(B)"_s << true;
    QTest::newRow("settings folder") << ".vts"
                                     << "folder" << openError << u"A(B)"_s << true;
}

void TestProject::loadFailures() {
    QFETCH(QString, missing);
    QFETCH(QString, standIn);
    QFETCH(QString, message);
    QFETCH(QString, nodes);
    QFETCH(bool, recordsRead);
    // The row's name goes into the file name, so no row meets the FIFO, folder or link of another.
    const QString base = path(u"fail"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    QVERIFY(putFile(base + u".vtf"_s, "A\r\n\tB\r\n"));
    QVERIFY(putFile(base + u".vtr"_s, "A;a;;0\r\nB;b;;1\r\n"));
    QVERIFY(putFile(base + u".vts"_s, "[Main]\r\ntitlename=new\r\n"));
    QVERIFY(QFile::remove(base + missing));
    // Opening a FIFO to read normally waits until someone opens it to write. No one does so here,
    // so a load that simply opened it would hang the test.
    if (standIn == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(base + missing).constData(), 0600), 0);
    else if (standIn == u"folder")
        QVERIFY(QDir().mkpath(base + missing));
    else if (standIn != u"nothing")
        QVERIFY(QFile::link(standIn, base + missing));

    FormFixture window;
    MainForm& f = window.form;
    setMenu(f.project(), u"old;o;;0"_s);
    f.title.setText(u"old"_s);
    // What the load replaces counts as saved, so that no question comes before it.
    window.form.project().markSaved();
    window.load(base + u".vtf"_s);
    // The message names the file that failed, not the one chosen in the dialog.
    QCOMPARE(window.shown(), QStringList{message.arg(base + missing)});
    QCOMPARE(outlineOf(f.menuTree()), nodes);
    const QStringList records = recordsRead ? QStringList{u"A;a;;0"_s, u"B;b;;1"_s} : QStringList{u"old;o;;0"_s};
    QCOMPARE(f.records().lines(), records);
    // The title comes from the settings, which are unread or failed in every row, so "new" from
    // the .vts file must not appear.
    QCOMPARE(f.title.text(), QString(u"old"_s));
}

// Each row is one line in section Main and the state that a control must have after loading,
// written as controlStates() writes it.
void TestProject::settingsReadings_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("state");

    QTest::newRow("flag 0") << "hoveru=0"
                            << "hoveru"
                            << "unchecked";
    // Blanks around the key and around the value do not count.
    QTest::newRow("flag 0 with blanks") << "hoveru = 0 "
                                        << "hoveru"
                                        << "unchecked";
    QTest::newRow("flag 1") << "hoveru=1"
                            << "hoveru"
                            << "checked";
    QTest::newRow("flag 2") << "hoveru=2"
                            << "hoveru"
                            << "checked";
    QTest::newRow("flag -1") << "hoveru=-1"
                             << "hoveru"
                             << "checked";
    QTest::newRow("flag $10") << "hoveru=$10"
                              << "hoveru"
                              << "checked";
    // Zero clears the flag in each notation, and other numbers set it.
    QTest::newRow("flag $0") << "hoveru=$0"
                             << "hoveru"
                             << "unchecked";
    QTest::newRow("flag 0x0") << "hoveru=0x0"
                              << "hoveru"
                              << "unchecked";
    QTest::newRow("flag true") << "hoveru=true"
                               << "hoveru"
                               << "checked";
    // Words are not read as flags. "false" cannot be read as a number, so the box ends up checked,
    // as with the default 1 of this key.
    QTest::newRow("flag false") << "hoveru=false"
                                << "hoveru"
                                << "checked";
    QTest::newRow("flag empty") << "hoveru="
                                << "hoveru"
                                << "checked";
    QTest::newRow("integer 0x1F") << "leftmar=0x1F"
                                  << "leftmar"
                                  << "31";
    QTest::newRow("integer 0X1f") << "leftmar=0X1f"
                                  << "leftmar"
                                  << "31";
    // A prefix without digits is no number and gives 0.
    QTest::newRow("integer 0x") << "leftmar=0x"
                                << "leftmar"
                                << "0";
    QTest::newRow("integer $10") << "leftmar=$10"
                                 << "leftmar"
                                 << "16";
    // The box takes 0 to 100, so 150 becomes 100, and -5 in the next row becomes 0.
    QTest::newRow("integer 150") << "leftmar=150"
                                 << "leftmar"
                                 << "100";
    QTest::newRow("integer -5") << "leftmar=-5"
                                << "leftmar"
                                << "0";
    QTest::newRow("integer word") << "leftmar=ten"
                                  << "leftmar"
                                  << "0";
    // The reading does not stop at the blank and take the 1; the whole value counts as unreadable.
    QTest::newRow("integer with blank inside") << "leftmar=1 2"
                                               << "leftmar"
                                               << "0";
    // Colour names are found in any case. The control is called Panel4 while its key is panel4.
    QTest::newRow("colour name any case") << "panel4=CLWHITE"
                                          << "Panel4"
                                          << "ffffff";
    // The value is decimal, but the state is printed in hex, so 255 appears as ff.
    QTest::newRow("colour integer") << "panel4=255"
                                    << "Panel4"
                                    << "ff";
    QTest::newRow("colour system") << "panel4=clBtnFace"
                                   << "Panel4"
                                   << "8000000f";
    // The quotes go and the blanks inside them stay.
    QTest::newRow("quoted text") << "titlename=\" a \""
                                 << "titlename"
                                 << " a ";
    QTest::newRow("key in other case") << "TitleName=x"
                                       << "titlename"
                                       << "x";
}

void TestProject::settingsReadings() {
    QFETCH(QString, line);
    QFETCH(QString, control);
    QFETCH(QString, state);
    // All rows share these names, and each writes all three files anew.
    const QString base = path(u"reading"_s);
    // The outline and the record list must exist even though they are empty, since a missing one
    // would stop the load before the settings are read.
    QVERIFY(putFile(base + u".vtf"_s, ""));
    QVERIFY(putFile(base + u".vtr"_s, ""));
    QVERIFY(putFile(base + u".vts"_s, "[Main]\r\n" + line.toLatin1() + "\r\n"));
    FormFixture window;
    window.load(base + u".vtf"_s);
    QCOMPARE(window.shown(), QStringList());
    QVERIFY(controlStates(window.form).contains(control + u'=' + state));
}

// Some controls affect each other, so these rows check the state after the whole load and not
// after a single key.
void TestProject::finalStateAfterLoad_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("expected");

    // `before` sets controls of the window (text "name=text", check box "name=0/1") before the load.
    QTest::newRow("flag after its value") << QStringList() << QStringList{u"fontsize=12"_s, u"fontstandard=1"_s}
                                          << QStringList{u"fontsize=12"_s, u"fontstandard=checked"_s};
    // The file does not mention the flag, so it takes its default 1 although a font was given.
    QTest::newRow("font value alone") << QStringList() << QStringList{u"cbfont=Arial"_s}
                                      << QStringList{u"cbfont=Arial"_s, u"fontstandard=checked"_s};
    // The file says 0, yet the box ends up checked: with size and margin both zero there is
    // nothing that differs from the standard.
    QTest::newRow("sub-items both zero") << QStringList{u"ufontsize=5"_s}
                                         << QStringList{u"ufontsize=0"_s, u"leftmar=0"_s, u"upointstandard=0"_s}
                                         << QStringList{u"ufontsize=0"_s, u"upointstandard=checked"_s};
    // One of the two numbers is not zero, so the cleared flag stays as the file has it.
    QTest::newRow("sub-items set, flag clear") << QStringList() << QStringList{u"ufontsize=5"_s, u"upointstandard=0"_s}
                                               << QStringList{u"ufontsize=5"_s, u"upointstandard=unchecked"_s};
    // A flag that is set stays set even with a margin given, and the margin is limited from 150 to
    // 100.
    QTest::newRow("sub-items set, flag set") << QStringList() << QStringList{u"leftmar=150"_s, u"upointstandard=1"_s}
                                             << QStringList{u"leftmar=100"_s, u"upointstandard=checked"_s};
    // An empty picture name overrides the cleared flag in the same way as two zeros do for the
    // sub-items.
    QTest::newRow("picture empty, flag clear")
        << QStringList{u"picfile=p.gif"_s, u"picstandard=0"_s} << QStringList{u"picfile="_s, u"picstandard=0"_s}
        << QStringList{u"picfile="_s, u"picstandard=checked"_s};
    QTest::newRow("picture named, flag clear") << QStringList() << QStringList{u"picfile=p.gif"_s, u"picstandard=0"_s}
                                               << QStringList{u"picfile=p.gif"_s, u"picstandard=unchecked"_s};
    QTest::newRow("picture named, no flag") << QStringList() << QStringList{u"picfile=p.gif"_s}
                                            << QStringList{u"picfile=p.gif"_s, u"picstandard=checked"_s};
    // The underline box and the standard flag are kept side by side; neither changes the other on
    // loading.
    QTest::newRow("underline then flag") << QStringList() << QStringList{u"alinku=0"_s, u"alinkstandard=1"_s}
                                         << QStringList{u"alinku=unchecked"_s, u"alinkstandard=checked"_s};
    QTest::newRow("title then flag") << QStringList() << QStringList{u"titlename=T"_s, u"titlestandard=0"_s}
                                     << QStringList{u"titlename=T"_s, u"titlestandard=unchecked"_s};
}

void TestProject::finalStateAfterLoad() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, file);
    QFETCH(QStringList, expected);
    const QString base = path(u"final"_s);
    QVERIFY(putFile(base + u".vtf"_s, ""));
    QVERIFY(putFile(base + u".vtr"_s, ""));
    QVERIFY(putFile(base + u".vts"_s, "[Main]\r\n" + crlfLines(file)));
    FormFixture window;
    for (const QString& assignment : before) {
        // The split is made at the first "=", and everything behind it is the value.
        const QString name = assignment.section(u'=', 0, 0);
        const QString value = assignment.section(u'=', 1);
        // find() gives null when the control of this name is no check box, and the name is then
        // taken as that of an edit field.
        if (auto* box = window.form.find<CheckBox>(name))
            box->setChecked(value == u"1");
        else
            window.form.find<EditField>(name)->setText(value);
    }
    // What the load replaces counts as saved, so that no question comes before it.
    window.form.project().markSaved();
    window.load(base + u".vtf"_s);
    QCOMPARE(window.shown(), QStringList());
    const QStringList states = controlStates(window.form);
    // Only the listed states are checked. QVERIFY2 prints the one that is missing, which a plain
    // QVERIFY would not tell.
    for (const QString& state : expected)
        QVERIFY2(states.contains(state), qPrintable(state));
}

// A colour key that is present but empty is an error, whereas an absent one takes its default.
// Keys are applied in file order as they are read, so the ones before panel2 are in the window and
// the ones after it are not.
void TestProject::emptyColourValueStopsLoad() {
    const QString base = path(u"colour"_s);
    QVERIFY(putFile(base + u".vtf"_s, "A\r\n"));
    QVERIFY(putFile(base + u".vtr"_s, "A;a;;0\r\n"));
    QVERIFY(putFile(base + u".vts"_s, "[Main]\r\ncbfont=Arial\r\nfontsize=12\r\nfontstandard=0\r\npanel1=clRed\r\n"
                                      "panel2=\r\npanel3=clLime\r\ntitlename=new\r\n"));
    FormFixture window;
    MainForm& f = window.form;
    f.title.setText(u"old"_s);
    // What the load replaces counts as saved, so that no question comes before it.
    window.form.project().markSaved();
    window.load(base + u".vtf"_s);
    QCOMPARE(window.shown(), QStringList{u"error: '' ist kein gültiger Integerwert."_s});
    QCOMPARE(outlineOf(f.menuTree()), u"A"_s);
    QCOMPARE(f.records().lines(), QStringList{u"A;a;;0"_s});
    QCOMPARE(f.font.text(), QString(u"Arial"_s));
    QCOMPARE(f.fontSize.text(), QString(u"12"_s));
    QVERIFY(!f.fontStandard.isChecked());
    // Colours hold red in the lowest byte, so clRed is 0x000000FF. It was set just before the
    // error.
    QCOMPARE(f.textColor.color(), 0x000000FF);
    // Still the default white, since the empty value was not applied.
    QCOMPARE(f.backgroundColor.color(), 0x00FFFFFF);
    // Still the default blue: clLime comes after the error and was not read.
    QCOMPARE(f.linkColor.color(), 0x00FF0000);
    QCOMPARE(f.title.text(), QString(u"old"_s));
}

// Three ways to have no usable key: no file, no section Main, and a key that stands before the
// first section.
void TestProject::missingSettingsGiveDefaults_data() {
    QTest::addColumn<QByteArray>("settings");
    // This text is a mark for the test, which then writes no file; it is not file content.
    QTest::newRow("no file") << QByteArray("<none>");
    QTest::newRow("no section Main") << QByteArray("[Other]\r\nfontsize=12\r\n");
    QTest::newRow("keys outside any section") << QByteArray("fontsize=12\r\n[Main]\r\n");
}

// Moves every control away from its default, loads, and expects the states of a window that was
// never touched.
void TestProject::missingSettingsGiveDefaults() {
    QFETCH(QByteArray, settings);
    const QString base = path(u"defaults"_s);
    QVERIFY(putFile(base + u".vtf"_s, ""));
    QVERIFY(putFile(base + u".vtr"_s, ""));
    // An earlier row may have left its settings file here.
    QFile::remove(base + u".vts"_s);
    if (settings != "<none>")
        QVERIFY(putFile(base + u".vts"_s, settings));

    // Supplies the expected states, so the test needs no list of defaults of its own.
    FormFixture fresh;
    FormFixture window;
    MainForm& f = window.form;
    for (EditField* edit :
         std::initializer_list<EditField*>{&f.font, &f.alternativeFont, &f.backgroundPicture, &f.title, &f.outputFile})
        edit->setText(u"x"_s);
    for (SpinBox* spin : {&f.fontSize, &f.subItemFontSize, &f.subItemLeftMargin})
        spin->setValue(9);
    for (ColorSwatch* swatch :
         {&f.textColor, &f.backgroundColor, &f.linkColor, &f.visitedLinkColor, &f.activeLinkColor, &f.hoverLinkColor})
        swatch->setColor(0x00123456);
    // Goes through all controls instead of naming the boxes, so a box added later is covered too.
    for (Control* control : f.controls()) {
        if (auto* box = dynamic_cast<CheckBox*>(control))
            box->setChecked(false);
    }
    // What the load replaces counts as saved, so that no question comes before it.
    window.form.project().markSaved();
    window.load(base + u".vtf"_s);
    QCOMPARE(window.shown(), QStringList());
    QCOMPARE(controlStates(f), controlStates(fresh.form));
}

// With a name ending in .vtr the outline and the record list get the same path. The record list is
// what the file holds in the end.
void TestProject::vtrNameMakesOneFileOfTwo() {
    FormFixture source;
    buildMenu(source);
    source.save(path(u"same.vtr"_s));
    QCOMPARE(source.shown(), QStringList());
    const QByteArray records = fileBytes(path(u"same.vtr"_s));
    QCOMPARE(records, QByteArray("Home;index.htm;;0\r\nA;a.htm;_blank;1\r\n\xC4"
                                 "1;\xE4.htm;;1\r\nB;b.htm;;1\r\nLinks;links.htm;_top;0\r\n"));
    QVERIFY(QFile::exists(path(u"same.vts"_s)));

    FormFixture target;
    // The same file is now read twice, first as outline and then as record list.
    target.load(path(u"same.vtr"_s));
    QCOMPARE(target.shown(), QStringList());
    QStringList topLevel;
    // Record lines have no indentation, so each becomes a top-level item whose name is the whole
    // record. The former sub-items lose their depth.
    for (const QString& line : source.form.records().lines())
        topLevel.append(line);
    QCOMPARE(outlineOf(target.form.menuTree()), topLevel.join(u','));
    QCOMPARE(target.form.records().lines(), source.form.records().lines());
}

void TestProject::vtsNameKeepsOutlineBesideSettings() {
    // The outline and the settings share one file: the outline's lines come first and stay.
    QVERIFY(putFile(path(u"shared.vts"_s), "old"));
    FormFixture source;
    buildMenu(source);
    // The existing content "old" is replaced by the outline, and the settings are then added to
    // that and not to the previous file.
    QVERIFY(source.saveOver(path(u"shared.vts"_s)));
    QCOMPARE(source.shown(), QStringList());
    // The outline has no section Main, so the section is added behind its last line with all keys.
    QCOMPARE(fileBytes(path(u"shared.vts"_s)), QByteArray("Home\r\n\tA\r\n\t\t\xC4"
                                                          "1\r\n\tB\r\nLinks\r\n[Main]\r\n") +
                                                   crlfLines(kDefaultKeyLines));
    QCOMPARE(fileBytes(path(u"shared.vtr"_s)), QByteArray("Home;index.htm;;0\r\nA;a.htm;_blank;1\r\n\xC4"
                                                          "1;\xE4.htm;;1\r\nB;b.htm;;1\r\nLinks;links.htm;_top;0\r\n"));
    // Two names and no third: the check includes hidden files, so a temporary file left behind
    // would be found.
    QCOMPARE(QDir(m_dir.path()).entryList({u"shared*"_s}, QDir::AllEntries | QDir::Hidden),
             (QStringList{u"shared.vtr"_s, u"shared.vts"_s}));
}

// The chosen name is used for the outline as it is, and the other two are made by appending. The
// dot in the folder name must not be taken for an extension, or the files would land beside the
// folder.
void TestProject::nameWithoutExtension() {
    QVERIFY(QDir(m_dir.path()).mkpath(u"with.dot"_s));
    const QString chosen = path(u"with.dot/menu"_s);
    FormFixture source;
    buildMenu(source);
    source.save(chosen);
    QCOMPARE(source.shown(), QStringList());
    QCOMPARE(QDir(path(u"with.dot"_s)).entryList(QDir::Files), QStringList({u"menu"_s, u"menu.vtr"_s, u"menu.vts"_s}));
    // "Home" and CR LF are six bytes, enough to show that the file without an extension is the
    // outline.
    QCOMPARE(fileBytes(chosen).left(6), QByteArray("Home\r\n"));

    FormFixture target;
    target.load(chosen);
    QCOMPARE(outlineOf(target.form.menuTree()), outlineOf(source.form.menuTree()));
    QCOMPARE(target.form.records().lines(), source.form.records().lines());
}

// Saving changes only the known keys of section Main. Comments, other sections, unknown keys, LF
// line ends and a missing final line end stay byte for byte.
void TestProject::existingSettingsFileKeepsOtherLines() {
    const QByteArray head = "; written by hand\r\n[Other]\r\nx = 1\r\n\r\n";
    const QByteArray tail = "[Last]\ny=\"2\"";
    QVERIFY(putFile(path(u"keep.vts"_s), head + "[Main]\r\nfontsize = 5 \r\nextra=keep\r\n" + tail));
    FormFixture window;
    QVERIFY(window.saveOver(path(u"keep.vtf"_s)));
    QCOMPARE(window.shown(), QStringList());
    // The key fontsize is already in the file and is rewritten where it stands, without its
    // blanks. The other 27 are new and go to the end of the section, behind the unknown key and
    // before [Last].
    QStringList others = kDefaultKeyLines;
    others.removeAll(u"fontsize=0"_s);
    QCOMPARE(fileBytes(path(u"keep.vts"_s)),
             head + "[Main]\r\nfontsize=0\r\nextra=keep\r\n" + crlfLines(others) + tail);
}

void TestProject::failedSaveKeepsPreviousFiles_data() {
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("message");

    // A folder standing where a file should go cannot be replaced, whoever runs the test. The three files
    // are put in place together, so none of them is replaced when one cannot be written.
    QTest::newRow("tree outline file") << ".vtf" << u"Datei %1 kann nicht erstellt werden."_s;
    QTest::newRow("record list file") << ".vtr" << u"Datei %1 kann nicht erstellt werden."_s;
    // The settings file fails with a different message from the other two.
    QTest::newRow("settings file") << ".vts" << u"nach %1 kann nicht geschrieben werden."_s;
}

// Blocks one of the three targets, saves over the project and checks that the other two still hold
// their old bytes.
void TestProject::failedSaveKeepsPreviousFiles() {
    QFETCH(QString, blocked);
    QFETCH(QString, message);
    // The first four letters of the row names differ, so each row has files of its own.
    const QString base = path(u"blocked"_s + QString::fromLatin1(QTest::currentDataTag()).left(4));
    const QStringList extensions{u".vtf"_s, u".vtr"_s, u".vts"_s};
    for (const QString& extension : extensions) {
        // The folder gets a subfolder so that it is not empty; an empty one might be removed or
        // replaced.
        if (extension == blocked)
            QVERIFY(QDir().mkpath(base + extension + u"/inside"_s));
        else
            QVERIFY(putFile(base + extension, "old " + extension.toLatin1()));
    }
    FormFixture window;
    buildMenu(window);
    QVERIFY(window.saveOver(base + u".vtf"_s));
    // The path in the message is that of the blocked file, even if the outline was the one chosen.
    QCOMPARE(window.shown(), QStringList{u"error: "_s + message.arg(base + blocked)});
    for (const QString& extension : extensions) {
        if (extension != blocked)
            QCOMPARE(fileBytes(base + extension), "old " + extension.toLatin1());
    }
    QVERIFY(QDir(base + blocked + u"/inside"_s).exists());
    // No temporary file is left behind.
    QCOMPARE(QDir(m_dir.path()).entryList({QFileInfo(base).fileName() + u'*'}, QDir::AllEntries | QDir::Hidden).size(),
             3);
}

// The files exist, but the folder accepts no new entries. The save must report this and leave all
// three as they were.
void TestProject::saveIntoReadOnlyFolder() {
    QVERIFY(QDir(m_dir.path()).mkpath(u"readonly"_s));
    const QString base = path(u"readonly/menu"_s);
    for (const QString& extension : {u".vtf"_s, u".vtr"_s, u".vts"_s})
        QVERIFY(putFile(base + extension, "old " + extension.toLatin1()));
    QFile::setPermissions(path(u"readonly"_s), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Runs on every way out of the test, including the early return of a failed check or a skip.
    // Without it the temporary folder could not be cleared at the end.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(path(u"readonly"_s),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // A user such as root may write in spite of the permissions. The save would then succeed, so
    // the test is skipped after the probe file is removed.
    if (QFile probe(path(u"readonly/probe"_s)); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QSKIP("folder permissions do not stop this user from writing");
    }
    FormFixture window;
    buildMenu(window);
    window.save(base + u".vtf"_s);
    // The outline is the first file to be written, so it is the one named.
    QCOMPARE(window.shown(), QStringList{u"error: Datei %1.vtf kann nicht erstellt werden."_s.arg(base)});
    for (const QString& extension : {u".vtf"_s, u".vtr"_s, u".vts"_s})
        QCOMPARE(fileBytes(base + extension), "old " + extension.toLatin1());
}

void TestProject::samePageAfterSaveAndLoad() {
    // Build a menu and a look with the window's own commands, save, start again, load, generate.
    FormFixture first;
    MainForm& f = first.form;
    // Does what a user does: types name and link, then presses the given button.
    const auto add = [&](Button& button, const QString& name, const QString& link) {
        f.itemName.setText(name);
        f.itemLink.setText(link);
        button.click();
    };
    add(f.addItemButton, u"Start"_s, u"index.htm"_s);
    // The node must be selected before the sub-item is added, because the selection decides its
    // parent.
    f.menuTreeView.select(f.menuTree().nodeAt(0));
    f.menuTreeView.click();
    add(f.addSubItemButton, u"Über"_s, u"about.htm"_s);
    // Clears the selection so that Links is added at the top level.
    f.menuTreeView.select(nullptr);
    add(f.addItemButton, u"Links"_s, u"links.htm"_s);
    // One answer for each of the two swatch clicks that follow, in that order.
    first.dialogs.colorAnswers = {0x00336699, 0x00EEEEEE};
    f.textColor.click();
    f.linkColor.click();
    f.subItemFontSize.step(1);
    f.title.setText(u"Meine Seite"_s);
    f.createSourceButton.click();
    // The page made before the save is the standard for the one made after the load.
    const QStringList page = f.sourceText.lines().lines();
    first.save(path(u"scenario.vtf"_s));
    QCOMPARE(first.shown(), QStringList());
    QCOMPARE(f.menuTree().count(), 3);

    FormFixture second;
    second.load(path(u"scenario.vtf"_s));
    second.form.createSourceButton.click();
    QCOMPARE(second.shown(), QStringList());
    // Two empty pages would also be equal, so this makes sure that the page holds the menu and
    // that its umlaut came through.
    QVERIFY(page.join(u'\n').contains(u"Über"_s));
    QCOMPARE(second.form.sourceText.lines().lines(), page);
}

void TestProject::startupArgumentNamesTheProject_data() {
    QTest::addColumn<QStringList>("arguments"); // "A" and "B" stand for the paths of two projects
    QTest::addColumn<QString>("loaded");        // the tree of the project loaded, empty for none
    QTest::addColumn<bool>("debugShown");
    QTest::newRow("none") << QStringList{} << QString() << false;
    // The switch opens the debug page and names no project. The row after next shows that its case
    // does not matter.
    QTest::newRow("debug switch only") << QStringList{u"/debug"_s} << QString() << true;
    QTest::newRow("project") << QStringList{u"A"_s} << u"A"_s << false;
    QTest::newRow("debug switch, then project") << QStringList{u"/DeBuG"_s, u"A"_s} << u"A"_s << true;
    QTest::newRow("second project ignored") << QStringList{u"A"_s, u"B"_s} << u"A"_s << false;
    // The switch counts only as the first argument. Behind a project it is ignored, so the debug
    // page stays hidden.
    QTest::newRow("debug switch second is no switch") << QStringList{u"A"_s, u"/debug"_s} << u"A"_s << false;
    QTest::newRow("options ignored") << QStringList{u"-x"_s, u"--reverse"_s, u"A"_s} << u"A"_s << false;
    // An empty argument does not count as the project, so the search goes on to B.
    QTest::newRow("empty argument ignored") << QStringList{u""_s, u"B"_s} << u"B"_s << false;
}

void TestProject::startupArgumentNamesTheProject() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, loaded);
    QFETCH(bool, debugShown);
    // Both projects are written for every row, so loading the wrong one shows as a wrong tree and
    // not as a missing file. They have no settings file, which is allowed.
    for (const QString& name : {u"A"_s, u"B"_s}) {
        QVERIFY(putFile(path(name + u".vtf"_s), name.toLatin1() + "\r\n"));
        QVERIFY(putFile(path(name + u".vtr"_s), name.toLatin1() + ";" + name.toLatin1() + ".htm;;0\r\n"));
    }
    // Only the placeholders become paths; switches and options reach the window as they are in the
    // table.
    for (QString& argument : arguments) {
        if (argument == u"A" || argument == u"B")
            argument = path(argument + u".vtf"_s);
    }
    FormFixture window(arguments);
    MainForm& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    form.openStartupProject();
    QCOMPARE(form.debugPage.isTabVisible(), debugShown);
    QCOMPARE(dialogs.shown.size(), size_t(0));
    QCOMPARE(dialogs.fileDialogsRun, QStringList()); // the dialog is not asked
    if (loaded.isEmpty()) {
        // Without a project the window stays empty and the open dialog has no name to propose.
        QCOMPARE(form.menuTree().count(), 0);
        QCOMPARE(form.openProjectDialog.fileName(), QString());
    } else {
        QCOMPARE(outlineOf(form.menuTree()), loaded);
        QCOMPARE(form.records().lines(), QStringList{loaded + u";"_s + loaded + u".htm;;0"_s});
        // The open dialog remembers the startup project as if it had been chosen there, with the
        // separators of the platform.
        QCOMPARE(form.openProjectDialog.fileName(), QDir::toNativeSeparators(path(loaded + u".vtf"_s)));
    }
}

// Starts the tests with a QCoreApplication and without a display. This works because the form and
// its dialogs are driven here in code, without real windows.
QTEST_GUILESS_MAIN(TestProject)
#include "tst_project.moc"
