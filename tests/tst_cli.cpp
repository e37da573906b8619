#include "cli/gen.h"
#include "core/cp1252.h"
#include "core/form/tform1.h"
#include "scripteddialogs.h"
#include "testfiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runDirect(const QStringList& arguments) {
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    Run run;
    run.exitCode = runGen(arguments, out, err);
    run.out = out.data();
    run.err = err.data();
    return run;
}

Run runProgram(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(VINTREL_GEN_PROGRAM), arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The page the window shows after loading the project and clicking "Quelltext erstellen".
QByteArray windowPage(const QString& project) {
    ScriptedDialogs dialogs;
    TForm1 form(dialogs, {}, {});
    form.FormCreate();
    dialogs.fileAnswers.push_back(project);
    form.ToolButton15.click();
    form.ToolButton1.click();
    if (!dialogs.shown.empty())
        return "<error: " + dialogs.shown.front().text.toUtf8() + '>';
    return toWindows1252(form.sourcecodememo.lines().text());
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pageToStandardOutput();
    void pageToFile();
    void pageToProjectsOutputFile();
    void helpAndVersion();
    void wrongUsage_data();
    void wrongUsage();
    void errors_data();
    void errors();
    void program_data();
    void program();

private:
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString inFolder(QString text) const { return text.replace(u"%1"_s, m_dir.path()); }
    // A project whose output file is out.htm in the test folder, and one without an output file.
    QString m_project;
    QString m_unnamed;
    QByteArray m_page;
};

void TestCli::initTestCase() {
    QVERIFY(m_dir.isValid());
    ScriptedDialogs dialogs;
    TForm1 form(dialogs, {}, {});
    form.FormCreate();
    MenuNode* home = form.menuTree().addChild(nullptr, "Home");
    form.menuTree().addChild(home, u"Über uns"_s);
    form.menuTree().addChild(nullptr, "Links");
    form.records().setLines({"Home;index.htm;;0", u"Über uns;über.htm;_blank;1"_s, "Links;links.htm;;0"});
    form.fontsize.setText("12");
    form.Panel1.setColor(0x00563412);
    form.fontColorstandard.setChecked(false);
    form.titlename.setText("Startseite");
    m_unnamed = path("unnamed.vtf");
    form.saveProject(m_unnamed);
    form.filename.setText(path("out.htm"));
    m_project = path("menu.vtf");
    form.saveProject(m_project);

    m_page = windowPage(m_project);
    QVERIFY(m_page.contains("Links"));
    QVERIFY(m_page.contains("\xDC"
                            "ber uns"));
    QVERIFY(m_page.endsWith("\r\n"));
}

void TestCli::pageToStandardOutput() {
    const Run run = runDirect({"-o", "-", m_project});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, m_page);
}

void TestCli::pageToFile() {
    QFile::remove(path("chosen.htm"));
    const Run run = runDirect({m_project, "-o", path("chosen.htm")});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(fileBytes(path("chosen.htm")), m_page);
}

void TestCli::pageToProjectsOutputFile() {
    QFile::remove(path("out.htm"));
    const Run run = runDirect({m_project});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(path("out.htm")), m_page);
}

void TestCli::helpAndVersion() {
    const Run help = runDirect({"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith("Aufruf: vintrel-gen [-o DATEI] PROJEKT\n"));
    QCOMPARE(help.err, QByteArray());
    const Run version = runDirect({"--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("vintrel-gen " VINTREL_VERSION "\n"));
}

void TestCli::wrongUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");

    QTest::newRow("nothing") << QStringList() << "kein Projekt angegeben";
    QTest::newRow("-o without a name") << QStringList{"p.vtf", "-o"} << "-o braucht einen Dateinamen";
    QTest::newRow("-o twice") << QStringList{"-o", "a", "-o", "b", "p.vtf"} << "-o ist mehrfach angegeben";
    QTest::newRow("two projects") << QStringList{"a.vtf", "b.vtf"} << "mehr als ein Projekt angegeben";
    QTest::newRow("unknown option") << QStringList{"--out", "p.vtf"} << "unbekannte Option --out";
}

void TestCli::wrongUsage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    const Run run = runDirect(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(run.err.startsWith("vintrel-gen: " + problem.toUtf8() + "\nAufruf: vintrel-gen"));
}

void TestCli::errors_data() {
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("message");

    // %1 stands for the test folder.
    QTest::newRow("no project") << "%1/none.vtf"
                                << "%1/err.htm" << u"Datei %1/none.vtf kann nicht geöffnet werden."_s;
    QTest::newRow("depth error") << "%1/deep.vtf"
                                 << "%1/err.htm" << u"Ungültige Ebene (2) für Eintrag \"B\""_s;
    QTest::newRow("colour error") << "%1/colour.vtf"
                                  << "%1/err.htm" << u"'rot' ist kein gültiger Integerwert."_s;
    QTest::newRow("more records than items") << "%1/records.vtf"
                                             << "%1/err.htm" << u"Ungültiger Index."_s;
    QTest::newRow("more records than items, to standard output") << "%1/records.vtf"
                                                                 << "-" << u"Ungültiger Index."_s;
    QTest::newRow("no output file name") << "%1/unnamed.vtf"
                                         << "" << u"Dateiname wurde nicht angegeben."_s;
    QTest::newRow("output folder missing")
        << "%1/menu.vtf"
        << "%1/none/err.htm" << u"Datei %1/none/err.htm kann nicht erstellt werden."_s;
}

void TestCli::errors() {
    QFETCH(QString, project);
    QFETCH(QString, output);
    QFETCH(QString, message);
    QVERIFY(putFile(path("deep.vtf"), "A\r\n\t\tB\r\n"));
    QVERIFY(putFile(path("deep.vtr"), ""));
    QVERIFY(putFile(path("colour.vtf"), "A\r\n"));
    QVERIFY(putFile(path("colour.vtr"), "A;a.htm;;0\r\n"));
    QVERIFY(putFile(path("colour.vts"), "[Main]\r\npanel3=rot\r\n"));
    QVERIFY(putFile(path("records.vtf"), "A\r\n"));
    QVERIFY(putFile(path("records.vtr"), "A;a.htm;;0\r\nB;b.htm;;0\r\n"));
    QVERIFY(putFile(path("err.htm"), "old"));

    QStringList arguments{inFolder(project)};
    if (!output.isEmpty())
        arguments << "-o" << inFolder(output);
    const Run run = runDirect(arguments);
    QCOMPARE(QString::fromUtf8(run.err), inFolder(message) + u'\n');
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(fileBytes(path("err.htm")), QByteArray("old"));
    QVERIFY(!QDir(path("none")).exists());
}

void TestCli::program_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errStart");

    // "page" stands for the window's page; %1 for the test folder.
    QTest::newRow("to standard output") << QStringList{"-o", "-", "%1/menu.vtf"} << 0 << "page"
                                        << "";
    QTest::newRow("to a file") << QStringList{"-o", "%1/program.htm", "%1/menu.vtf"} << 0 << ""
                               << "";
    QTest::newRow("error") << QStringList{"-o", "-", "%1/none.vtf"} << 1 << ""
                           << u"Datei %1/none.vtf kann nicht geöffnet werden.\n"_s;
    QTest::newRow("wrong usage") << QStringList{"-x"} << 2 << ""
                                 << "vintrel-gen: unbekannte Option -x\n";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "vintrel-gen " VINTREL_VERSION "\n"
                             << "";
}

void TestCli::program() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, errStart);
    for (QString& argument : arguments)
        argument = inFolder(argument);
    QFile::remove(path("program.htm"));
    const Run run = runProgram(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, out == u"page" ? m_page : out.toUtf8());
    if (errStart.isEmpty())
        QCOMPARE(run.err, QByteArray());
    else
        QVERIFY2(QString::fromUtf8(run.err).startsWith(inFolder(errStart)), run.err.constData());
    if (arguments.contains(path("program.htm")))
        QCOMPARE(fileBytes(path("program.htm")), m_page);
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
