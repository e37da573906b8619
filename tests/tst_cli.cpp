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

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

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

// How the program's surroundings are spoilt before it starts.
enum class Surroundings { Plain, FullStandardOutput, ClosedStandardOutput, FullDisk, DiskFullAfterTwoMiB };

Run runProgram(const QStringList& arguments, Surroundings surroundings = Surroundings::Plain) {
    QProcess process;
    if (surroundings == Surroundings::FullStandardOutput)
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    if (surroundings == Surroundings::ClosedStandardOutput)
        process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    if (surroundings == Surroundings::FullDisk || surroundings == Surroundings::DiskFullAfterTwoMiB) {
        const rlim_t size = surroundings == Surroundings::FullDisk ? 16 : 2 * 1024 * 1024;
        process.setChildProcessModifier([size] {
            // Files may grow no further than `size` bytes, and growing them fails instead of killing.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{size, size};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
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
    void outputsAndInputsThatMustNotBeLost_data();
    void outputsAndInputsThatMustNotBeLost();
    void specialOutputsAreWrittenDirectly_data();
    void specialOutputsAreWrittenDirectly();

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

void TestCli::outputsAndInputsThatMustNotBeLost_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("surroundings");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("kept");

    // %1 stands for the test folder; kept: a file that must hold what it held before.
    const auto own = u"Die Ausgabedatei %1 ist eine Datei des Projekts und wird nicht überschrieben.\n"_s;
    const auto plain = int(Surroundings::Plain);
    QTest::newRow("standard output full")
        << QStringList{"-o", "-", "%1/menu.vtf"} << int(Surroundings::FullStandardOutput) << "Stream-Write-Fehler.\n"
        << "";
    QTest::newRow("standard output closed")
        << QStringList{"-o", "-", "%1/menu.vtf"} << int(Surroundings::ClosedStandardOutput) << "Stream-Write-Fehler.\n"
        << "";
    QTest::newRow("help to a full standard output")
        << QStringList{"--help"} << int(Surroundings::FullStandardOutput) << "Stream-Write-Fehler.\n"
        << "";
    QTest::newRow("disk full") << QStringList{"-o", "%1/kept.htm", "%1/menu.vtf"} << int(Surroundings::FullDisk)
                               << "Stream-Write-Fehler.\n"
                               << "%1/kept.htm";
    // A page over several of the generator's output buffers fails in the middle of its stream.
    QTest::newRow("disk full in the middle of a large page")
        << QStringList{"-o", "%1/kept.htm", "%1/big.vtf"} << int(Surroundings::DiskFullAfterTwoMiB)
        << "Stream-Write-Fehler.\n"
        << "%1/kept.htm";
    QTest::newRow("standard output full, large page")
        << QStringList{"-o", "-", "%1/big.vtf"} << int(Surroundings::FullStandardOutput) << "Stream-Write-Fehler.\n"
        << "";
    QTest::newRow("own outline") << QStringList{"-o", "%1/menu.vtf", "%1/menu.vtf"} << plain << own.arg("%1/menu.vtf")
                                 << "%1/menu.vtf";
    QTest::newRow("own record list") << QStringList{"-o", "%1/menu.vtr", "%1/menu.vtf"} << plain
                                     << own.arg("%1/menu.vtr") << "%1/menu.vtr";
    QTest::newRow("own settings through a symlink") << QStringList{"-o", "%1/settings-link", "%1/menu.vtf"} << plain
                                                    << own.arg("%1/settings-link") << "%1/menu.vts";
    QTest::newRow("own settings file not there yet")
        << QStringList{"-o", "%1/sub/../nosettings.vts", "%1/nosettings.vtf"} << plain
        << own.arg("%1/sub/../nosettings.vts") << "";
    QTest::newRow("symlink loop") << QStringList{"-o", "%1/loop", "%1/menu.vtf"} << plain
                                  << u"Datei %1/loop kann nicht erstellt werden.\n"_s << "";
    QTest::newRow("output is a folder") << QStringList{"-o", "%1/sub", "%1/menu.vtf"} << plain
                                        << u"Datei %1/sub kann nicht erstellt werden.\n"_s << "";
    QTest::newRow("endless record list") << QStringList{"-o", "%1/kept.htm", "%1/zero.vtf"} << plain
                                         << u"Datei %1/zero.vtr kann nicht geöffnet werden.\n"_s << "%1/kept.htm";
    QTest::newRow("record list FIFO") << QStringList{"-o", "%1/kept.htm", "%1/fifo.vtf"} << plain
                                      << u"Datei %1/fifo.vtr kann nicht geöffnet werden.\n"_s << "%1/kept.htm";
}

void TestCli::outputsAndInputsThatMustNotBeLost() {
    QFETCH(QStringList, arguments);
    QFETCH(int, surroundings);
    QFETCH(QString, err);
    QFETCH(QString, kept);
    QVERIFY(putFile(path("kept.htm"), "old page"));
    QVERIFY(QDir().mkpath(path("sub")));
    QFile::link(path("menu.vts"), path("settings-link"));
    QFile::link(path("loop"), path("loop"));
    for (const char* name : {"zero", "fifo", "nosettings"}) {
        QFile::copy(m_project, path(name + u".vtf"_s));
        QFile::copy(path("menu.vtr"), path(name + u".vtr"_s));
    }
    QFile::remove(path("zero.vtr"));
    QFile::link("/dev/zero", path("zero.vtr"));
    QFile::remove(path("fifo.vtr"));
    ::mkfifo(QFile::encodeName(path("fifo.vtr")).constData(), 0600);
    if (!QFile::exists(path("big.vtf"))) {
        ScriptedDialogs dialogs;
        TForm1 form(dialogs, {}, {});
        const QString name(3 * 1024 * 1024, u'n');
        form.menuTree().addChild(nullptr, name);
        form.records().setLines({name + u";a.htm;;0"_s});
        form.saveProject(path("big.vtf"));
    }
    const QByteArray before = kept.isEmpty() ? QByteArray() : fileBytes(inFolder(kept));

    for (QString& argument : arguments)
        argument = inFolder(argument);
    const Run run = runProgram(arguments, Surroundings(surroundings));
    QCOMPARE(QString::fromUtf8(run.err), inFolder(err));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    if (!kept.isEmpty())
        QCOMPARE(fileBytes(inFolder(kept)), before);
    QVERIFY(QFileInfo(path("loop")).isSymLink());
    QVERIFY(QFileInfo(path("sub")).isDir());
    QVERIFY(!QFile::exists(path("nosettings.vts")));
    // No temporary is left beside the output.
    QCOMPARE(QDir(m_dir.path()).entryList({u"kept.htm?*"_s}, QDir::AllEntries | QDir::Hidden), QStringList());
}

void TestCli::specialOutputsAreWrittenDirectly_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO with a reader") << "fifo";
    QTest::newRow("character device") << "device";
}

void TestCli::specialOutputsAreWrittenDirectly() {
    QFETCH(QString, kind);
    const QString target = path(kind + u"-out"_s);
    const QByteArray name = QFile::encodeName(target);
    QFile::remove(target);
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("this machine does not let the test make a device node");

    QByteArray readBack;
    std::thread reader;
    if (kind == u"fifo") {
        reader = std::thread([&] {
            QFile fifo(target);
            if (fifo.open(QIODevice::ReadOnly))
                readBack = fifo.readAll();
        });
    }
    const Run run = runDirect({"-o", target, m_project});
    if (reader.joinable())
        reader.join();
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    if (kind == u"fifo")
        QCOMPARE(readBack, m_page);
    struct stat st {};
    QCOMPARE(::lstat(name.constData(), &st), 0);
    QVERIFY(kind == u"fifo" ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
