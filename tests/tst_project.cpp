#include "core/error.h"
#include "core/form/tform1.h"
#include "core/menu/menutree.h"
#include "core/project/projectfiles.h"
#include "scripteddialogs.h"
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
const QStringList kDefaultKeyLines{"cbfont=",
                                   "cbfont2=",
                                   "fontsize=0",
                                   "fontstandard=1",
                                   "panel1=clBlack",
                                   "panel2=clWhite",
                                   "panel3=clBlue",
                                   "panel4=clPurple",
                                   "panel5=clRed",
                                   "panel6=clRed",
                                   "fontcolorstandard=1",
                                   "bgroundstandard=1",
                                   "ufontsize=0",
                                   "leftmar=0",
                                   "upointstandard=1",
                                   "picfile=",
                                   "picstandard=1",
                                   "linku=1",
                                   "vlinku=1",
                                   "alinku=1",
                                   "hoveru=1",
                                   "linkstandard=1",
                                   "vlinkstandard=1",
                                   "alinkstandard=1",
                                   "hoverstandard=1",
                                   "titlename=",
                                   "titlestandard=1",
                                   "filename="};

QByteArray crlfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// Each node as "depth:text", in pre-order.
QStringList shape(const MenuTree& tree) {
    QStringList nodes;
    for (int i = 0; i < tree.count(); ++i)
        nodes.append(QString::number(tree.nodeAt(i)->depth()) + u':' + tree.nodeAt(i)->text());
    return nodes;
}

// Every edit field, check box and colour swatch of the window as "name=state".
QStringList controlStates(const TForm1& form) {
    QStringList states;
    for (const Control* control : form.controls()) {
        if (const auto* edit = dynamic_cast<const EditField*>(control))
            states.append(control->name() + u'=' + edit->text());
        else if (const auto* box = dynamic_cast<const CheckBox*>(control))
            states.append(control->name() + (box->isChecked() ? u"=checked"_s : u"=unchecked"_s));
        else if (const auto* swatch = dynamic_cast<const ColorSwatch*>(control))
            states.append(control->name() + u'=' + QString::number(quint32(swatch->color()), 16));
    }
    return states;
}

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
    int resets = 0;
    int singleChanges = 0;
    void treeAboutToBeReset() override { ++resets; }
    void nodeAboutToBeInserted(MenuNode*, int) override { ++singleChanges; }
    void nodeAboutToBeRemoved(MenuNode*, int) override { ++singleChanges; }
};

struct Window {
    ScriptedDialogs dialogs;
    TForm1 form{dialogs, {}, {}};
    Window() { form.FormCreate(); }

    void load(const QString& chosen) {
        dialogs.fileAnswers.push_back(chosen);
        form.ToolButton15.click();
    }
    void save(const QString& chosen) {
        dialogs.fileAnswers.push_back(chosen);
        form.ToolButton16.click();
    }
    QStringList errors() const {
        QStringList texts;
        for (const auto& shown : dialogs.shown)
            texts.append(shown.kind + u": "_s + shown.text);
        return texts;
    }
};

// Home with A (and A's own sub-item A1) and B, then Links; the record list says the same.
void buildMenu(TForm1& form) {
    MenuTree& tree = form.menuTree();
    MenuNode* home = tree.addChild(nullptr, "Home");
    MenuNode* a = tree.addChild(home, "A");
    tree.addChild(a, u"Ä1"_s);
    tree.addChild(home, "B");
    tree.addChild(nullptr, "Links");
    form.records().setLines(
        {"Home;index.htm;;0", "A;a.htm;_blank;1", u"Ä1;ä.htm;;1"_s, "B;b.htm;;1", "Links;links.htm;_top;0"});
}

} // namespace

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
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

void TestProject::saveThenLoadGivesBackEverything() {
    Window source;
    TForm1& f = source.form;
    buildMenu(f);
    // A record list that disagrees with the tree is stored as it stands.
    f.records().append("extra;x.htm;;0");
    f.cbfont.setText("Arial");
    f.cbfont2.setText("Verdana");
    f.fontsize.setText("12");
    f.fontstandard.setChecked(false);
    f.Panel1.setColor(0x00563412);
    f.Panel2.setColor(static_cast<std::int32_t>(0x80000005));
    f.Panel3.setColor(0x1FFFFFFF);
    f.Panel4.setColor(0x00008000);
    f.fontColorstandard.setChecked(false);
    f.ufontsize.setText("5");
    f.leftmar.setText("7");
    f.upointstandard.setChecked(true);
    f.picfile.setText(" bg.gif");
    f.picstandard.setChecked(true);
    f.vlinku.setChecked(false);
    f.alinkstandard.setChecked(false);
    f.titlename.setText(u"\"Grüße\" ' "_s);
    f.titlestandard.setChecked(false);
    f.filename.setText("/tmp/out page.htm");
    const QStringList saved = controlStates(f);

    source.save(path("round.vtf"));
    QCOMPARE(source.errors(), QStringList());
    QCOMPARE(fileBytes(path("round.vtf")), QByteArray("Home\r\n\tA\r\n\t\t\xC4"
                                                      "1\r\n\tB\r\nLinks\r\n"));
    QCOMPARE(fileBytes(path("round.vtr")), QByteArray("Home;index.htm;;0\r\nA;a.htm;_blank;1\r\n\xC4"
                                                      "1;\xE4.htm;;1\r\nB;b.htm;;1\r\n"
                                                      "Links;links.htm;_top;0\r\nextra;x.htm;;0\r\n"));
    const QByteArray settings = fileBytes(path("round.vts"));
    QVERIFY(settings.startsWith("[Main]\r\ncbfont=Arial\r\ncbfont2=Verdana\r\nfontsize=12\r\nfontstandard=0\r\n"
                                "panel1=$00563412\r\npanel2=clWindow\r\npanel3=clNone\r\npanel4=clGreen\r\n"));
    QVERIFY(settings.contains("\r\npicfile=\" bg.gif\"\r\n"));

    Window target;
    target.load(path("round.vtf"));
    QCOMPARE(target.errors(), QStringList());
    QCOMPARE(shape(target.form.menuTree()), shape(f.menuTree()));
    QCOMPARE(target.form.records().lines(), f.records().lines());
    QCOMPARE(controlStates(target.form), saved);
}

void TestProject::roundTripExceptions() {
    Window source;
    TForm1& f = source.form;
    f.menuTree().addChild(nullptr, "Home");
    f.menuTree().addChild(nullptr, " one blank");
    f.records().setLines({"Home;h.htm;;0", " one blank;t.htm;;0"});
    f.fontsize.setText("150"); // typed, the focus has not left the box yet
    f.titlename.setText(QString(1100, u't'));
    source.save(path("except.vtf"));
    QVERIFY(fileBytes(path("except.vts")).contains("\r\nfontsize=150\r\n"));

    Window target;
    target.load(path("except.vtf"));
    QCOMPARE(shape(target.form.menuTree()), QStringList({"0:Home", "1:one blank"}));
    QCOMPARE(target.form.records().lines(), f.records().lines());
    QCOMPARE(target.form.fontsize.text(), QString("100"));
    QCOMPARE(target.form.titlename.text(), QString(1023, u't'));
}

void TestProject::emptyProject() {
    Window window;
    window.save(path("empty.vtf"));
    QCOMPARE(fileBytes(path("empty.vtf")), QByteArray());
    QCOMPARE(fileBytes(path("empty.vtr")), QByteArray());
    QCOMPARE(fileBytes(path("empty.vts")), "[Main]\r\n" + crlfLines(kDefaultKeyLines));

    Window target;
    buildMenu(target.form);
    target.load(path("empty.vtf"));
    QCOMPARE(target.errors(), QStringList());
    QCOMPARE(target.form.menuTree().count(), 0);
    QCOMPARE(target.form.records().count(), 0);
}

void TestProject::newEmptiesMenuOnly() {
    Window window;
    TForm1& f = window.form;
    buildMenu(f);
    f.menuTree().setSelected(f.menuTree().nodeAt(1));
    f.titlename.setText("kept");
    f.menuname.setText("name");
    const QStringList before = controlStates(f);
    f.ToolButton17.click();
    QCOMPARE(f.menuTree().count(), 0);
    QCOMPARE(f.menuTree().selected(), nullptr);
    QCOMPARE(f.records().count(), 0);
    QCOMPARE(controlStates(f), before);
    QVERIFY(window.dialogs.fileDialogsRun.isEmpty());

    // Then Save writes two empty files and the settings as they stand.
    window.save(path("new.vtf"));
    QCOMPARE(fileBytes(path("new.vtf")), QByteArray());
    QCOMPARE(fileBytes(path("new.vtr")), QByteArray());
    QVERIFY(fileBytes(path("new.vts")).contains("\r\ntitlename=kept\r\n"));
}

void TestProject::cancelledDialogsChangeNothing() {
    Window window;
    buildMenu(window.form);
    const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::AllEntries);
    window.dialogs.fileAnswers.push_back(std::nullopt);
    window.form.ToolButton15.click();
    QCOMPARE(window.form.menuTree().count(), 5);
    QCOMPARE(window.form.records().count(), 5);
    window.dialogs.fileAnswers.push_back(std::nullopt);
    window.form.ToolButton16.click();
    QCOMPARE(window.dialogs.fileDialogsRun, QStringList({"mainopenDialog", "mainSaveDialog"}));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries), filesBefore);
    QCOMPARE(window.errors(), QStringList());
}

void TestProject::dialogsRememberTheirOwnNames() {
    Window window;
    window.save(path("first.vtf"));
    window.load(path("first.vtf"));
    window.save(path("second.vtf"));
    window.load(path("second.vtf"));
    QCOMPARE(window.dialogs.fileNamesProposed, QStringList({"", "", path("first.vtf"), path("first.vtf")}));
}

void TestProject::loadChangesNothingElse() {
    Window source;
    buildMenu(source.form);
    source.save(path("else.vtf"));

    Window window;
    TForm1& f = window.form;
    f.menuname.setText("typed");
    f.menulink.setText("typed.htm");
    f.sourcecodememo.lines().setLines({"<html>", "</html>"});
    const bool addEnabled = f.ToolButton2.isEnabled();
    window.load(path("else.vtf"));
    QCOMPARE(f.menuTree().count(), 5);
    QCOMPARE(f.menuTree().selected(), nullptr);
    QCOMPARE(f.menuname.text(), QString("typed"));
    QCOMPARE(f.menulink.text(), QString("typed.htm"));
    QCOMPARE(f.sourcecodememo.lines().lines(), QStringList({"<html>", "</html>"}));
    QCOMPARE(f.ToolButton2.isEnabled(), addEnabled);
}

void TestProject::changeFileExt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("expected");

    const int posix = int(PathStyle::Posix);
    const int windows = int(PathStyle::Windows);
    QTest::newRow("extension") << "/home/u/menu.vtf" << posix << "/home/u/menu.vtr";
    QTest::newRow("two dots") << "/home/u/menu.alt.vtf" << posix << "/home/u/menu.alt.vtr";
    QTest::newRow("no extension, dotted folder") << "/home/u.d/menu" << posix << "/home/u.d/menu.vtr";
    QTest::newRow("ends in a dot") << "menu." << posix << "menu.vtr";
    QTest::newRow("only an extension") << "/x/.vtf" << posix << "/x/.vtr";
    QTest::newRow("posix colon is a letter") << "a.b:c" << posix << "a.vtr";
    QTest::newRow("windows extension") << "C:\\Web\\menu.vtf" << windows << "C:\\Web\\menu.vtr";
    QTest::newRow("windows dotted folder") << "C:\\We.b\\menu" << windows << "C:\\We.b\\menu.vtr";
    QTest::newRow("windows drive only") << "C:menu" << windows << "C:menu.vtr";
    QTest::newRow("windows colon after dot") << "a.b:c" << windows << "a.b:c.vtr";
}

void TestProject::changeFileExt() {
    QFETCH(QString, name);
    QFETCH(int, style);
    QFETCH(QString, expected);
    QCOMPARE(vintrel::changeFileExt(name, u".vtr", PathStyle(style)), expected);
}

void TestProject::outlineReading_data() {
    QTest::addColumn<QByteArray>("outline");
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<QString>("error");

    QTest::newRow("CR LF") << QByteArray("A\r\n\tB\r\n\tC\r\nD\r\n") << QStringList{"0:A", "1:B", "1:C", "0:D"} << "";
    QTest::newRow("indented first line") << QByteArray("\t\tA\r\n\tB\r\nC\r\n") << QStringList{"0:A", "1:B", "0:C"}
                                         << "";
    QTest::newRow("LF only") << QByteArray("A\n\tB\nC\n") << QStringList{"0:A", "1:B", "0:C"} << "";
    QTest::newRow("CR only") << QByteArray("A\r\tB\rC\r") << QStringList{"0:A", "1:B", "0:C"} << "";
    QTest::newRow("mixed line ends") << QByteArray("A\r\n\tB\rC\n") << QStringList{"0:A", "1:B", "0:C"} << "";
    QTest::newRow("no final line end") << QByteArray("A\r\n\tB") << QStringList{"0:A", "1:B"} << "";
    QTest::newRow("empty line") << QByteArray("A\r\n\tB\r\n\r\n\tC\r\n") << QStringList{"0:A", "1:B", "0:", "1:C"}
                                << "";
    QTest::newRow("line end alone") << QByteArray("\r\n") << QStringList{"0:"} << "";
    QTest::newRow("empty file") << QByteArray() << QStringList() << "";
    QTest::newRow("two blanks are depth 2")
        << QByteArray("A\r\n\tB\r\n  C\r\n") << QStringList{"0:A", "1:B", "2:C"} << "";
    QTest::newRow("back up two levels") << QByteArray("A\n\tB\n\t\tC\n\tD\n\t\tE\nF\n")
                                        << QStringList{"0:A", "1:B", "2:C", "1:D", "2:E", "0:F"} << "";
    QTest::newRow("trailing blanks kept") << QByteArray("A \t\r\n") << QStringList{"0:A \t"} << "";
    QTest::newRow("NUL ends the content") << QByteArray("A\r\n\tB\0\r\nC\r\n", 11) << QStringList{"0:A", "1:B"} << "";
    QTest::newRow("Windows-1252") << QByteArray("\x80\xE4\r\n") << QStringList{u"0:€ä"_s} << "";
    QTest::newRow("depth error") << QByteArray("A\r\n\t\tB\r\nC\r\n") << QStringList{"0:A"}
                                 << u"Ungültige Ebene (2) für Eintrag \"B\""_s;
    QTest::newRow("depth error carries the text") << QByteArray("A\n\tB\n\t \tC x \nD\n") << QStringList{"0:A", "1:B"}
                                                  << u"Ungültige Ebene (3) für Eintrag \"C x \""_s;
}

void TestProject::outlineReading() {
    QFETCH(QByteArray, outline);
    QFETCH(QStringList, nodes);
    QFETCH(QString, error);
    MenuTree tree;
    tree.addChild(nullptr, "old");
    QCOMPARE(errorOf([&] { readOutline(outline, tree); }), error);
    QCOMPARE(shape(tree), nodes);
}

void TestProject::outlineReadingRedrawsOnce() {
    for (const QByteArray& outline : {QByteArray("A\r\n\tB\r\nC\r\n"), QByteArray("A\r\n\t\tB\r\n")}) {
        MenuTree tree;
        tree.addChild(nullptr, "old");
        ObserverCount count;
        tree.setObserver(&count);
        errorOf([&] { readOutline(outline, tree); });
        QCOMPARE(count.resets, 1);
        QCOMPARE(count.singleChanges, 0);
    }
}

void TestProject::depthErrorKeepsNodesSoFar() {
    QVERIFY(putFile(path("deep.vtf"), "A\r\n\t\tB\r\nC\r\n"));
    QVERIFY(putFile(path("deep.vtr"), "A;a.htm;;0\r\n"));
    Window window;
    TForm1& f = window.form;
    f.records().setLines({"old"});
    f.fontsize.setText("7");
    window.load(path("deep.vtf"));
    QCOMPARE(window.errors(), QStringList{u"error: Ungültige Ebene (2) für Eintrag \"B\""_s});
    QCOMPARE(window.dialogs.shown.front().caption, QString("Vintrel"));
    QCOMPARE(shape(f.menuTree()), QStringList{"0:A"});
    QCOMPARE(f.records().lines(), QStringList{"old"});
    QCOMPARE(f.fontsize.text(), QString("7"));
}

void TestProject::recordListReading_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF") << QByteArray("a;1\r\nb;2\r\n") << QStringList{"a;1", "b;2"};
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("empty line inside") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("CR and LF alone") << QByteArray("a\rb\nc") << QStringList{"a", "b", "c"};
    QTest::newRow("NUL ends the content") << QByteArray("a\r\nb\0c\r\nd", 9) << QStringList{"a", "b"};
    QTest::newRow("NUL first") << QByteArray("\0a\r\n", 4) << QStringList();
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void TestProject::recordListReading() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    QVERIFY(putFile(path("records.vtr"), file));
    LineList records;
    records.setLines({"old"});
    readRecordListFile(path("records.vtr"), records);
    QCOMPARE(records.lines(), lines);
}

void TestProject::loadFailures_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<bool>("recordsRead");

    // standIn: what takes the file's place; a FIFO without a writer and an endless device must not be read.
    const QString openError = u"error: Datei %1 kann nicht geöffnet werden."_s;
    QTest::newRow("tree outline file") << ".vtf"
                                       << "nothing" << openError << QStringList{"0:old"} << false;
    QTest::newRow("record list file") << ".vtr"
                                      << "nothing" << openError << QStringList{"0:A", "1:B"} << false;
    QTest::newRow("tree outline FIFO") << ".vtf"
                                       << "fifo" << openError << QStringList{"0:old"} << false;
    QTest::newRow("record list FIFO") << ".vtr"
                                      << "fifo" << openError << QStringList{"0:A", "1:B"} << false;
    QTest::newRow("record list endless") << ".vtr"
                                         << "/dev/zero" << openError << QStringList{"0:A", "1:B"} << false;
    QTest::newRow("settings FIFO") << ".vts"
                                   << "fifo" << openError << QStringList{"0:A", "1:B"} << true;
    QTest::newRow("settings folder") << ".vts"
                                     << "folder" << openError << QStringList{"0:A", "1:B"} << true;
}

void TestProject::loadFailures() {
    QFETCH(QString, missing);
    QFETCH(QString, standIn);
    QFETCH(QString, message);
    QFETCH(QStringList, nodes);
    QFETCH(bool, recordsRead);
    const QString base = path("fail" + QString(QTest::currentDataTag()).replace(u' ', u'_'));
    QVERIFY(putFile(base + ".vtf", "A\r\n\tB\r\n"));
    QVERIFY(putFile(base + ".vtr", "A;a;;0\r\nB;b;;1\r\n"));
    QVERIFY(putFile(base + ".vts", "[Main]\r\ntitlename=new\r\n"));
    QVERIFY(QFile::remove(base + missing));
    if (standIn == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(base + missing).constData(), 0600), 0);
    else if (standIn == u"folder")
        QVERIFY(QDir().mkpath(base + missing));
    else if (standIn != u"nothing")
        QVERIFY(QFile::link(standIn, base + missing));

    Window window;
    TForm1& f = window.form;
    f.menuTree().addChild(nullptr, "old");
    f.records().setLines({"old;o;;0"});
    f.titlename.setText("old");
    window.load(base + ".vtf");
    QCOMPARE(window.errors(), QStringList{message.arg(base + missing)});
    QCOMPARE(shape(f.menuTree()), nodes);
    const QStringList records = recordsRead ? QStringList{"A;a;;0", "B;b;;1"} : QStringList{"old;o;;0"};
    QCOMPARE(f.records().lines(), records);
    QCOMPARE(f.titlename.text(), QString("old"));
}

void TestProject::settingsReadings_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("state");

    QTest::newRow("flag 0") << "hoveru=0"
                            << "hoveru"
                            << "unchecked";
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
    QTest::newRow("flag $0") << "hoveru=$0"
                             << "hoveru"
                             << "unchecked";
    QTest::newRow("flag 0x0") << "hoveru=0x0"
                              << "hoveru"
                              << "unchecked";
    QTest::newRow("flag true") << "hoveru=true"
                               << "hoveru"
                               << "checked";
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
    QTest::newRow("integer 0x") << "leftmar=0x"
                                << "leftmar"
                                << "0";
    QTest::newRow("integer $10") << "leftmar=$10"
                                 << "leftmar"
                                 << "16";
    QTest::newRow("integer 150") << "leftmar=150"
                                 << "leftmar"
                                 << "100";
    QTest::newRow("integer -5") << "leftmar=-5"
                                << "leftmar"
                                << "0";
    QTest::newRow("integer word") << "leftmar=ten"
                                  << "leftmar"
                                  << "0";
    QTest::newRow("integer with blank inside") << "leftmar=1 2"
                                               << "leftmar"
                                               << "0";
    QTest::newRow("colour name any case") << "panel4=CLWHITE"
                                          << "Panel4"
                                          << "ffffff";
    QTest::newRow("colour integer") << "panel4=255"
                                    << "Panel4"
                                    << "ff";
    QTest::newRow("colour system") << "panel4=clBtnFace"
                                   << "Panel4"
                                   << "8000000f";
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
    const QString base = path("reading");
    QVERIFY(putFile(base + ".vtf", ""));
    QVERIFY(putFile(base + ".vtr", ""));
    QVERIFY(putFile(base + ".vts", "[Main]\r\n" + line.toLatin1() + "\r\n"));
    Window window;
    window.load(base + ".vtf");
    QCOMPARE(window.errors(), QStringList());
    QVERIFY(controlStates(window.form).contains(control + u'=' + state));
}

void TestProject::finalStateAfterLoad_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("expected");

    // `before` sets controls of the window (text "name=text", check box "name=0/1") before the load.
    QTest::newRow("flag after its value") << QStringList() << QStringList{"fontsize=12", "fontstandard=1"}
                                          << QStringList{"fontsize=12", "fontstandard=checked"};
    QTest::newRow("font value alone") << QStringList() << QStringList{"cbfont=Arial"}
                                      << QStringList{"cbfont=Arial", "fontstandard=checked"};
    QTest::newRow("sub-items both zero") << QStringList{"ufontsize=5"}
                                         << QStringList{"ufontsize=0", "leftmar=0", "upointstandard=0"}
                                         << QStringList{"ufontsize=0", "upointstandard=checked"};
    QTest::newRow("sub-items set, flag clear") << QStringList() << QStringList{"ufontsize=5", "upointstandard=0"}
                                               << QStringList{"ufontsize=5", "upointstandard=unchecked"};
    QTest::newRow("sub-items set, flag set") << QStringList() << QStringList{"leftmar=150", "upointstandard=1"}
                                             << QStringList{"leftmar=100", "upointstandard=checked"};
    QTest::newRow("picture empty, flag clear")
        << QStringList{"picfile=p.gif", "picstandard=0"} << QStringList{"picfile=", "picstandard=0"}
        << QStringList{"picfile=", "picstandard=checked"};
    QTest::newRow("picture named, flag clear") << QStringList() << QStringList{"picfile=p.gif", "picstandard=0"}
                                               << QStringList{"picfile=p.gif", "picstandard=unchecked"};
    QTest::newRow("picture named, no flag")
        << QStringList() << QStringList{"picfile=p.gif"} << QStringList{"picfile=p.gif", "picstandard=checked"};
    QTest::newRow("underline then flag") << QStringList() << QStringList{"alinku=0", "alinkstandard=1"}
                                         << QStringList{"alinku=unchecked", "alinkstandard=checked"};
    QTest::newRow("title then flag") << QStringList() << QStringList{"titlename=T", "titlestandard=0"}
                                     << QStringList{"titlename=T", "titlestandard=unchecked"};
}

void TestProject::finalStateAfterLoad() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, file);
    QFETCH(QStringList, expected);
    const QString base = path("final");
    QVERIFY(putFile(base + ".vtf", ""));
    QVERIFY(putFile(base + ".vtr", ""));
    QVERIFY(putFile(base + ".vts", "[Main]\r\n" + crlfLines(file)));
    Window window;
    for (const QString& assignment : before) {
        const QString name = assignment.section(u'=', 0, 0);
        const QString value = assignment.section(u'=', 1);
        if (auto* box = window.form.find<CheckBox>(name))
            box->setChecked(value == u"1");
        else
            window.form.find<EditField>(name)->setText(value);
    }
    window.load(base + ".vtf");
    QCOMPARE(window.errors(), QStringList());
    const QStringList states = controlStates(window.form);
    for (const QString& state : expected)
        QVERIFY2(states.contains(state), qPrintable(state));
}

void TestProject::emptyColourValueStopsLoad() {
    const QString base = path("colour");
    QVERIFY(putFile(base + ".vtf", "A\r\n"));
    QVERIFY(putFile(base + ".vtr", "A;a;;0\r\n"));
    QVERIFY(putFile(base + ".vts", "[Main]\r\ncbfont=Arial\r\nfontsize=12\r\nfontstandard=0\r\npanel1=clRed\r\n"
                                   "panel2=\r\npanel3=clLime\r\ntitlename=new\r\n"));
    Window window;
    TForm1& f = window.form;
    f.titlename.setText("old");
    window.load(base + ".vtf");
    QCOMPARE(window.errors(), QStringList{u"error: '' ist kein gültiger Integerwert."_s});
    QCOMPARE(shape(f.menuTree()), QStringList{"0:A"});
    QCOMPARE(f.records().lines(), QStringList{"A;a;;0"});
    QCOMPARE(f.cbfont.text(), QString("Arial"));
    QCOMPARE(f.fontsize.text(), QString("12"));
    QVERIFY(!f.fontstandard.isChecked());
    QCOMPARE(f.Panel1.color(), 0x000000FF);
    QCOMPARE(f.Panel2.color(), 0x00FFFFFF);
    QCOMPARE(f.Panel3.color(), 0x00FF0000);
    QCOMPARE(f.titlename.text(), QString("old"));
}

void TestProject::missingSettingsGiveDefaults_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("no file") << QByteArray("<none>");
    QTest::newRow("no section Main") << QByteArray("[Other]\r\nfontsize=12\r\n");
    QTest::newRow("keys outside any section") << QByteArray("fontsize=12\r\n[Main]\r\n");
}

void TestProject::missingSettingsGiveDefaults() {
    QFETCH(QByteArray, settings);
    const QString base = path("defaults");
    QVERIFY(putFile(base + ".vtf", ""));
    QVERIFY(putFile(base + ".vtr", ""));
    QFile::remove(base + ".vts");
    if (settings != "<none>")
        QVERIFY(putFile(base + ".vts", settings));

    Window fresh;
    Window window;
    TForm1& f = window.form;
    for (EditField* edit : {static_cast<EditField*>(&f.cbfont), static_cast<EditField*>(&f.cbfont2), &f.picfile,
                            &f.titlename, &f.filename})
        edit->setText("x");
    for (SpinBox* spin : {&f.fontsize, &f.ufontsize, &f.leftmar})
        spin->setValue(9);
    for (ColorSwatch* swatch : {&f.Panel1, &f.Panel2, &f.Panel3, &f.Panel4, &f.Panel5, &f.Panel6})
        swatch->setColor(0x00123456);
    for (Control* control : f.controls()) {
        if (auto* box = dynamic_cast<CheckBox*>(control))
            box->setChecked(false);
    }
    window.load(base + ".vtf");
    QCOMPARE(window.errors(), QStringList());
    QCOMPARE(controlStates(f), controlStates(fresh.form));
}

void TestProject::vtrNameMakesOneFileOfTwo() {
    Window source;
    buildMenu(source.form);
    source.save(path("same.vtr"));
    QCOMPARE(source.errors(), QStringList());
    const QByteArray records = fileBytes(path("same.vtr"));
    QCOMPARE(records, QByteArray("Home;index.htm;;0\r\nA;a.htm;_blank;1\r\n\xC4"
                                 "1;\xE4.htm;;1\r\nB;b.htm;;1\r\nLinks;links.htm;_top;0\r\n"));
    QVERIFY(QFile::exists(path("same.vts")));

    Window target;
    target.load(path("same.vtr"));
    QCOMPARE(target.errors(), QStringList());
    QStringList topLevel;
    for (const QString& line : source.form.records().lines())
        topLevel.append("0:" + line);
    QCOMPARE(shape(target.form.menuTree()), topLevel);
    QCOMPARE(target.form.records().lines(), source.form.records().lines());
}

void TestProject::vtsNameKeepsOutlineBesideSettings() {
    // The outline and the settings share one file: the outline's lines come first and stay.
    QVERIFY(putFile(path("shared.vts"), "old"));
    Window source;
    buildMenu(source.form);
    source.save(path("shared.vts"));
    QCOMPARE(source.errors(), QStringList());
    QCOMPARE(fileBytes(path("shared.vts")), QByteArray("Home\r\n\tA\r\n\t\t\xC4"
                                                       "1\r\n\tB\r\nLinks\r\n[Main]\r\n") +
                                                crlfLines(kDefaultKeyLines));
    QCOMPARE(fileBytes(path("shared.vtr")), QByteArray("Home;index.htm;;0\r\nA;a.htm;_blank;1\r\n\xC4"
                                                       "1;\xE4.htm;;1\r\nB;b.htm;;1\r\nLinks;links.htm;_top;0\r\n"));
    QCOMPARE(QDir(m_dir.path()).entryList({"shared*"}, QDir::AllEntries | QDir::Hidden),
             (QStringList{"shared.vtr", "shared.vts"}));
}

void TestProject::nameWithoutExtension() {
    QVERIFY(QDir(m_dir.path()).mkpath("with.dot"));
    const QString chosen = path("with.dot/menu");
    Window source;
    buildMenu(source.form);
    source.save(chosen);
    QCOMPARE(source.errors(), QStringList());
    QCOMPARE(QDir(path("with.dot")).entryList(QDir::Files), QStringList({"menu", "menu.vtr", "menu.vts"}));
    QCOMPARE(fileBytes(chosen).left(6), QByteArray("Home\r\n"));

    Window target;
    target.load(chosen);
    QCOMPARE(shape(target.form.menuTree()), shape(source.form.menuTree()));
    QCOMPARE(target.form.records().lines(), source.form.records().lines());
}

void TestProject::existingSettingsFileKeepsOtherLines() {
    const QByteArray head = "; written by hand\r\n[Other]\r\nx = 1\r\n\r\n";
    const QByteArray tail = "[Last]\ny=\"2\"";
    QVERIFY(putFile(path("keep.vts"), head + "[Main]\r\nfontsize = 5 \r\nextra=keep\r\n" + tail));
    Window window;
    window.save(path("keep.vtf"));
    QCOMPARE(window.errors(), QStringList());
    QStringList others = kDefaultKeyLines;
    others.removeAll("fontsize=0");
    QCOMPARE(fileBytes(path("keep.vts")), head + "[Main]\r\nfontsize=0\r\nextra=keep\r\n" + crlfLines(others) + tail);
}

void TestProject::failedSaveKeepsPreviousFiles_data() {
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("message");

    // A folder standing where a file should go cannot be replaced, whoever runs the test. The three files
    // are put in place together, so none of them is replaced when one cannot be written.
    QTest::newRow("tree outline file") << ".vtf" << u"Datei %1 kann nicht erstellt werden."_s;
    QTest::newRow("record list file") << ".vtr" << u"Datei %1 kann nicht erstellt werden."_s;
    QTest::newRow("settings file") << ".vts" << u"nach %1 kann nicht geschrieben werden."_s;
}

void TestProject::failedSaveKeepsPreviousFiles() {
    QFETCH(QString, blocked);
    QFETCH(QString, message);
    const QString base = path("blocked" + QString(QTest::currentDataTag()).left(4));
    const QStringList extensions{".vtf", ".vtr", ".vts"};
    for (const QString& extension : extensions) {
        if (extension == blocked)
            QVERIFY(QDir().mkpath(base + extension + "/inside"));
        else
            QVERIFY(putFile(base + extension, "old " + extension.toLatin1()));
    }
    Window window;
    buildMenu(window.form);
    window.save(base + ".vtf");
    QCOMPARE(window.errors(), QStringList{"error: " + message.arg(base + blocked)});
    for (const QString& extension : extensions) {
        if (extension != blocked)
            QCOMPARE(fileBytes(base + extension), "old " + extension.toLatin1());
    }
    QVERIFY(QDir(base + blocked + "/inside").exists());
    // No temporary file is left behind.
    QCOMPARE(QDir(m_dir.path()).entryList({QFileInfo(base).fileName() + u'*'}, QDir::AllEntries | QDir::Hidden).size(),
             3);
}

void TestProject::saveIntoReadOnlyFolder() {
    QVERIFY(QDir(m_dir.path()).mkpath("readonly"));
    const QString base = path("readonly/menu");
    for (const char* extension : {".vtf", ".vtr", ".vts"})
        QVERIFY(putFile(base + extension, QByteArray("old ") + extension));
    QFile::setPermissions(path("readonly"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(path("readonly"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    if (QFile probe(path("readonly/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QSKIP("folder permissions do not stop this user from writing");
    }
    Window window;
    buildMenu(window.form);
    window.save(base + ".vtf");
    QCOMPARE(window.errors(), QStringList{u"error: Datei %1.vtf kann nicht erstellt werden."_s.arg(base)});
    for (const char* extension : {".vtf", ".vtr", ".vts"})
        QCOMPARE(fileBytes(base + extension), QByteArray("old ") + extension);
}

void TestProject::samePageAfterSaveAndLoad() {
    // Build a menu and a look with the window's own commands, save, start again, load, generate.
    Window first;
    TForm1& f = first.form;
    const auto add = [&](Button& button, const QString& name, const QString& link) {
        f.menuname.setText(name);
        f.menulink.setText(link);
        button.click();
    };
    add(f.ToolButton2, "Start", "index.htm");
    f.TreeView1.select(f.menuTree().nodeAt(0));
    f.TreeView1.click();
    add(f.ToolButton3, u"Über"_s, "about.htm");
    f.TreeView1.select(nullptr);
    add(f.ToolButton2, "Links", "links.htm");
    first.dialogs.colorAnswers = {0x00336699, 0x00EEEEEE};
    f.Panel1.click();
    f.Panel3.click();
    f.ufontsize.step(1);
    f.titlename.setText("Meine Seite");
    f.ToolButton1.click();
    const QStringList page = f.sourcecodememo.lines().lines();
    first.save(path("scenario.vtf"));
    QCOMPARE(first.errors(), QStringList());
    QCOMPARE(f.menuTree().count(), 3);

    Window second;
    second.load(path("scenario.vtf"));
    second.form.ToolButton1.click();
    QCOMPARE(second.errors(), QStringList());
    QVERIFY(page.join(u'\n').contains(u"Über"_s));
    QCOMPARE(second.form.sourcecodememo.lines().lines(), page);
}

void TestProject::startupArgumentNamesTheProject_data() {
    QTest::addColumn<QStringList>("arguments"); // "A" and "B" stand for the paths of two projects
    QTest::addColumn<QString>("loaded");        // the tree of the project loaded, empty for none
    QTest::addColumn<bool>("debugShown");
    QTest::newRow("none") << QStringList{} << QString() << false;
    QTest::newRow("debug switch only") << QStringList{"/debug"} << QString() << true;
    QTest::newRow("project") << QStringList{"A"} << "A" << false;
    QTest::newRow("debug switch, then project") << QStringList{"/DeBuG", "A"} << "A" << true;
    QTest::newRow("second project ignored") << QStringList{"A", "B"} << "A" << false;
    QTest::newRow("debug switch second is no switch") << QStringList{"A", "/debug"} << "A" << false;
    QTest::newRow("options ignored") << QStringList{"-x", "--reverse", "A"} << "A" << false;
    QTest::newRow("empty argument ignored") << QStringList{"", "B"} << "B" << false;
}

void TestProject::startupArgumentNamesTheProject() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, loaded);
    QFETCH(bool, debugShown);
    for (const QString& name : {u"A"_s, u"B"_s}) {
        QVERIFY(putFile(path(name + u".vtf"_s), name.toLatin1() + "\r\n"));
        QVERIFY(putFile(path(name + u".vtr"_s), name.toLatin1() + ";" + name.toLatin1() + ".htm;;0\r\n"));
    }
    for (QString& argument : arguments) {
        if (argument == u"A" || argument == u"B")
            argument = path(argument + u".vtf"_s);
    }
    ScriptedDialogs dialogs;
    TForm1 form(dialogs, arguments, {});
    form.FormCreate();
    form.openStartupProject();
    QCOMPARE(form.TabSheet2.isTabVisible(), debugShown);
    QCOMPARE(dialogs.shown.size(), size_t(0));
    QCOMPARE(dialogs.fileDialogsRun, QStringList()); // the dialog is not asked
    if (loaded.isEmpty()) {
        QCOMPARE(form.menuTree().count(), 0);
        QCOMPARE(form.mainopenDialog.fileName(), QString());
    } else {
        QCOMPARE(shape(form.menuTree()), QStringList{u"0:"_s + loaded});
        QCOMPARE(form.records().lines(), QStringList{loaded + u";"_s + loaded + u".htm;;0"_s});
        QCOMPARE(form.mainopenDialog.fileName(), QDir::toNativeSeparators(path(loaded + u".vtf"_s)));
    }
}

QTEST_GUILESS_MAIN(TestProject)
#include "tst_project.moc"
