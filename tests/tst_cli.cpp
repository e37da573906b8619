#include "cli/gen.h"
#include "core/cp1252.h"
#include "core/form/tform1.h"
#include "formfixture.h"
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
    FormFixture window;
    window.load(project);
    window.form.ToolButton1.click();
    if (!window.dialogs.shown.empty())
        return "<error: " + window.dialogs.shown.front().text.toUtf8() + '>';
    return toWindows1252(window.form.sourcecodememo.lines().text());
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
    FormFixture window;
    TForm1& form = window.form;
    window.setMenu(u"Home;index.htm;;0(Über uns;über.htm;_blank;1),Links;links.htm;;0"_s);
    form.fontsize.setText(u"12"_s);
    form.Panel1.setColor(0x00563412);
    form.fontColorstandard.setChecked(false);
    form.titlename.setText(u"Startseite"_s);
    m_unnamed = path(u"unnamed.vtf"_s);
    form.saveProject(m_unnamed);
    form.filename.setText(path(u"out.htm"_s));
    m_project = path(u"menu.vtf"_s);
    form.saveProject(m_project);

    m_page = windowPage(m_project);
    QVERIFY(m_page.contains("Links"));
    QVERIFY(m_page.contains("\xDC"
                            "ber uns"));
    QVERIFY(m_page.endsWith("\r\n"));
}

void TestCli::pageToStandardOutput() {
    const Run run = runDirect({u"-o"_s, u"-"_s, m_project});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, m_page);
}

void TestCli::pageToFile() {
    QFile::remove(path(u"chosen.htm"_s));
    const Run run = runDirect({m_project, u"-o"_s, path(u"chosen.htm"_s)});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(fileBytes(path(u"chosen.htm"_s)), m_page);
}

void TestCli::pageToProjectsOutputFile() {
    QFile::remove(path(u"out.htm"_s));
    const Run run = runDirect({m_project});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(path(u"out.htm"_s)), m_page);
}

void TestCli::helpAndVersion() {
    const Run help = runDirect({u"--help"_s});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith("Aufruf: vintrel-gen [-o DATEI] PROJEKT\n"));
    QCOMPARE(help.err, QByteArray());
    const Run version = runDirect({u"--version"_s});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("vintrel-gen " VINTREL_VERSION "\n"));
}

void TestCli::wrongUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");

    QTest::newRow("nothing") << QStringList() << "kein Projekt angegeben";
    QTest::newRow("-o without a name") << QStringList{u"p.vtf"_s, u"-o"_s} << u"-o braucht einen Dateinamen"_s;
    QTest::newRow("-o twice") << QStringList{u"-o"_s, u"a"_s, u"-o"_s, u"b"_s, u"p.vtf"_s} << u"-o ist mehrfach angegeben"_s;
    QTest::newRow("two projects") << QStringList{u"a.vtf"_s, u"b.vtf"_s} << u"mehr als ein Projekt angegeben"_s;
    QTest::newRow("unknown option") << QStringList{u"--out"_s, u"p.vtf"_s} << u"unbekannte Option --out"_s;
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
    QVERIFY(putFile(path(u"deep.vtf"_s), "A\r\n\t\tB\r\n"));
    QVERIFY(putFile(path(u"deep.vtr"_s), ""));
    QVERIFY(putFile(path(u"colour.vtf"_s), "A\r\n"));
    QVERIFY(putFile(path(u"colour.vtr"_s), "A;a.htm;;0\r\n"));
    QVERIFY(putFile(path(u"colour.vts"_s), "[Main]\r\npanel3=rot\r\n"));
    QVERIFY(putFile(path(u"records.vtf"_s), "A\r\n"));
    QVERIFY(putFile(path(u"records.vtr"_s), "A;a.htm;;0\r\nB;b.htm;;0\r\n"));
    QVERIFY(putFile(path(u"err.htm"_s), "old"));

    QStringList arguments{inFolder(project)};
    if (!output.isEmpty())
        arguments << u"-o"_s << inFolder(output);
    const Run run = runDirect(arguments);
    QCOMPARE(QString::fromUtf8(run.err), inFolder(message) + u'\n');
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(fileBytes(path(u"err.htm"_s)), QByteArray("old"));
    QVERIFY(!QDir(path(u"none"_s)).exists());
}

void TestCli::program_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errStart");

    // "page" stands for the window's page; %1 for the test folder.
    QTest::newRow("to standard output") << QStringList{u"-o"_s, u"-"_s, u"%1/menu.vtf"_s} << 0 << u"page"_s
                                        << u""_s;
    QTest::newRow("to a file") << QStringList{u"-o"_s, u"%1/program.htm"_s, u"%1/menu.vtf"_s} << 0 << u""_s
                               << u""_s;
    QTest::newRow("error") << QStringList{u"-o"_s, u"-"_s, u"%1/none.vtf"_s} << 1 << u""_s
                           << u"Datei %1/none.vtf kann nicht geöffnet werden.\n"_s;
    QTest::newRow("wrong usage") << QStringList{u"-x"_s} << 2 << u""_s
                                 << u"vintrel-gen: unbekannte Option -x\n"_s;
    QTest::newRow("version") << QStringList{u"--version"_s} << 0 << u"vintrel-gen "_s VINTREL_VERSION u"\n"_s
                             << u""_s;
}

void TestCli::program() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, errStart);
    for (QString& argument : arguments)
        argument = inFolder(argument);
    QFile::remove(path(u"program.htm"_s));
    const Run run = runProgram(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, out == u"page" ? m_page : out.toUtf8());
    if (errStart.isEmpty())
        QCOMPARE(run.err, QByteArray());
    else
        QVERIFY2(QString::fromUtf8(run.err).startsWith(inFolder(errStart)), run.err.constData());
    if (arguments.contains(path(u"program.htm"_s)))
        QCOMPARE(fileBytes(path(u"program.htm"_s)), m_page);
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
