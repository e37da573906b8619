// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/backgroundwriter.h"
#include "cli/gen.h"
#include "core/cp1252.h"
#include "core/error.h"
#include "core/page/accessiblepage.h"
#include "core/page/pagesink.h"
#include "core/project/project.h"
#include "form/mainform.h"
#include "formfixture.h"
#include "testfiles.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// What a run of the generator left behind. The exit code starts at -1, which no test expects, so a
// run that never got to its end cannot pass for a good one.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Calls runGen() inside the test process with buffers in place of the two output streams. It is
// quick and shows exactly what is written to each, but it cannot show what happens when the
// streams themselves fail. runProgram() is there for that.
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
enum class Surroundings { Plain, FullStandardOutput, ClosedStandardOutput, FullDisk, DiskFullAfterNineMiB };

// Starts the real program as a process of its own, with its surroundings spoilt if asked. The
// changes are made for the child alone, so the test process keeps its own output and limits.
Run runProgram(const QStringList& arguments, Surroundings surroundings = Surroundings::Plain) {
    QProcess process;
    // Opening this Linux device works, but each write to it fails as on a full disk.
    if (surroundings == Surroundings::FullStandardOutput)
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    // The modifier runs in the child between fork and exec, after QProcess has set up the streams.
    // The program therefore starts without descriptor 1.
    if (surroundings == Surroundings::ClosedStandardOutput)
        process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    if (surroundings == Surroundings::FullDisk || surroundings == Surroundings::DiskFullAfterNineMiB) {
        // 16 bytes are too few for any page or settings file the tests write this way. Nine MiB
        // let a good part of the 12 MiB project's page through before writing fails.
        const rlim_t size = surroundings == Surroundings::FullDisk ? 16 : 9 * 1024 * 1024;
        process.setChildProcessModifier([size] {
            // Files may grow no further than `size` bytes, and growing them fails instead of killing.
            std::signal(SIGXFSZ, SIG_IGN);
            // Both the soft and the hard limit are set. They apply to regular files and not to
            // pipes, so what the program prints still reaches the test.
            const rlimit limit{size, size};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(QStringLiteral(VINTREL_GEN_PROGRAM), arguments);
    Run run;
    // After a minute without an end, or after a crash, the Run goes back as it was made, with -1
    // and no output. The QProcess destructor kills a child still running.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The page the window shows after loading the project and clicking "Quelltext erstellen".
QByteArray windowPage(const QString& project) {
    // Loads the project into a window and clicks the button, which makes the window's result the
    // measure for the command line.
    FormFixture window;
    window.load(project);
    window.form.createSourceButton.click();
    // A dialog means that something failed. Its text is returned in place of the page, so a
    // comparison that fails shows the message.
    if (!window.dialogs.shown.empty())
        return "<error: " + window.dialogs.shown.front().text.toUtf8() + '>';
    // The window holds the page as text, while the generator writes bytes in Windows-1252, so it
    // is converted before it can be compared.
    return toWindows1252(window.form.sourceText.lines().text());
}

} // namespace

// Puts the command line against the page the window makes. initTestCase() runs first and leaves a
// saved project and its page in both forms, which most other tests read. The slots run in the
// order declared and share one folder, while tests that count or compare all files in a folder
// mostly make a new one.
class TestCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pageToStandardOutput_data() { pageForms(); }
    void pageToStandardOutput();
    void pageToFile_data() { pageForms(); }
    void pageToFile();
    void pageToProjectsOutputFile_data() { pageForms(); }
    void pageToProjectsOutputFile();
    void helpAndVersion();
    void wrongUsage_data();
    void wrongUsage();
    void errors_data();
    void errors();
    void program_data();
    void program();
    void check_data();
    void check();
    void checkLoadError_data();
    void checkLoadError();
    void outputsAndInputsThatMustNotBeLost_data();
    void outputsAndInputsThatMustNotBeLost();
    void specialOutputsAreWrittenDirectly_data();
    void specialOutputsAreWrittenDirectly();
    void intoSite();
    void importPage();
    void importAllOrNothing();
    void importKeepsTheSitesMarkup_data();
    void importKeepsTheSitesMarkup();
    void importWithoutMarkupWritesTheFilesAsBefore();
    void intoSiteAllOrNothing_data();
    void intoSiteAllOrNothing();
    void backgroundWriterWritesEveryChunkInOrder();
    void backgroundWriterRaisesAFailedWrite();
    void backgroundWriterDropsWhatIsNotFinished();

private:
    // Shared by all tests and removed at the end. Files of earlier rows are still there for later
    // ones, so tests delete or rewrite what they are about to judge.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Takes its text by value, as replace() changes it in place. All occurrences of "%1" are
    // filled, and text without one comes back unchanged.
    QString inFolder(QString text) const { return text.replace(u"%1"_s, m_dir.path()); }
    // A project whose output file is out.htm in the test folder, and one without an output file.
    QString m_project;
    // Saved before an output file was set, so it names none. The tables reach it as
    // %1/unnamed.vtf.
    QString m_unnamed;
    // The classic page in Windows-1252 bytes, as the window made it from the saved project.
    QByteArray m_page;
    // The same project's accessible page, as the generator writes it into a file.
    QByteArray m_accessiblePage;

    // Every page test runs for both forms of the page.
    static void pageForms() {
        // The column name has to match the QFETCH(bool, accessible) in each test that uses these
        // rows.
        QTest::addColumn<bool>("accessible");
        QTest::newRow("classic") << false;
        QTest::newRow("accessible") << true;
    }
    const QByteArray& page(bool accessible) const { return accessible ? m_accessiblePage : m_page; }
    // Puts the option in front, although it may stand anywhere: a row of program_data() has it at
    // the end.
    static QStringList withForm(QStringList arguments, bool accessible) {
        if (accessible)
            arguments.prepend(u"--accessible"_s);
        return arguments;
    }
};

// Sets up the project by way of the window and takes the two reference pages from the saved files,
// so that saving and loading are part of what the tests compare against.
void TestCli::initTestCase() {
    QVERIFY(m_dir.isValid());
    FormFixture window;
    MainForm& form = window.form;
    // A block with its own link and target, one child with an umlaut and one plain item. The
    // umlaut tells the two encodings apart, and the block's link shows up only in the accessible
    // page.
    window.setMenu(u"Home;index.htm;;0(Über uns;über.htm;_blank;1),Links;links.htm;;0"_s);
    // Font size, text colour and title are set to values of their own, so that a page made without
    // the settings could not match.
    form.fontSize.setText(u"12"_s);
    form.textColor.setColor(0x00563412);
    form.textColorStandard.setChecked(false);
    form.title.setText(u"Startseite"_s);
    m_unnamed = path(u"unnamed.vtf"_s);
    // Has to come before the output file is set two steps on, since this copy must be without one.
    form.saveProject(m_unnamed);
    form.outputFile.setText(path(u"out.htm"_s));
    m_project = path(u"menu.vtf"_s);
    form.saveProject(m_project);

    // Made from the saved file and not from the window above, so it sees only what saving has
    // kept.
    m_page = windowPage(m_project);
    // These checks make sure that a real page came back and not the "<error: ...>" text of
    // windowPage(), which the later tests would otherwise compare against.
    QVERIFY(m_page.contains("Links"));
    // The literal is split because a hex escape takes all hex digits that follow: "\xDCber" would
    // read "be" as part of the number. Here DC is the "Ü" of Windows-1252.
    QVERIFY(m_page.contains("\xDC"
                            "ber uns"));
    QVERIFY(m_page.endsWith("\r\n"));

    Project project;
    project.load(m_project);
    // The sink hands the page on in pieces, so they are appended.
    Utf8Sink sink([this](QByteArrayView bytes) { m_accessiblePage += bytes; });
    QVERIFY(writeAccessiblePage(project.settings(), project.menu(), project.records(), sink));
    // What the sink still holds comes out only here. Without it the end of the reference page
    // could be missing.
    sink.flush();
    QVERIFY(m_accessiblePage.startsWith("<!DOCTYPE html>\r\n"));
    // In this form the same "Ü" is two bytes, as the accessible page is UTF-8.
    QVERIFY(m_accessiblePage.contains("\xC3\x9C"
                                      "ber uns"));
    QVERIFY(m_accessiblePage.endsWith("</html>\r\n"));
}

// "-" as the output name means standard output. The page must be all that is written there, as
// scripts pass it on.
void TestCli::pageToStandardOutput() {
    QFETCH(bool, accessible);
    const Run run = runDirect(withForm({u"-o"_s, u"-"_s, m_project}, accessible));
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, page(accessible));
}

void TestCli::pageToFile() {
    QFETCH(bool, accessible);
    // Removes what the row before wrote, so that a page found afterwards comes from this run.
    QFile::remove(path(u"chosen.htm"_s));
    // Here -o follows the project, and in the test above it comes first: both orders have to work.
    const Run run = runDirect(withForm({m_project, u"-o"_s, path(u"chosen.htm"_s)}, accessible));
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(fileBytes(path(u"chosen.htm"_s)), page(accessible));
}

void TestCli::pageToProjectsOutputFile() {
    QFETCH(bool, accessible);
    QFile::remove(path(u"out.htm"_s));
    // Without -o the page goes to the file named in the project, which is out.htm in the test
    // folder.
    const Run run = runDirect(withForm({m_project}, accessible));
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(path(u"out.htm"_s)), page(accessible));
}

// Both options end with status 0 and print to standard output, not to the error stream where wrong
// usage goes.
void TestCli::helpAndVersion() {
    const Run help = runDirect({u"--help"_s});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith(
        "Aufruf: vintrel-gen [-o DATEI] [--force] [--accessible] [--check [--strict]] [--into ORDNER "
        "[--dry-run]] PROJEKT | --import SEITE|ORDNER [-o PROJEKT] [--force] [--strict] [--mark [--dry-run]]\n"));
    QVERIFY(help.out.contains("\n  --import SEITE  "));
    QVERIFY(help.out.contains("\n  --force  "));
    // An author learns there how to mark a page.
    QVERIFY(help.out.contains("\n  <!-- vintrel-menu -->  "));
    QVERIFY(help.out.contains("\n  <!-- /vintrel-menu -->  "));
    QVERIFY(help.out.contains("\n  --accessible  "));
    // Scripts match the codes of --check: every one is listed.
    for (const char* code : {"link-missing", "picture-missing", "name-duplicate", "name-breaks-toggle",
                             "records-mismatch", "name-empty", "link-empty", "link-unsafe", "contrast", "level-three",
                             "not-windows-1252", "semicolon", "level-four", "page-differs", "encoding-unknown"})
        QVERIFY2(help.out.contains("\n  "_ba + code + ' '), code);
    QCOMPARE(help.err, QByteArray());
    const Run version = runDirect({u"--version"_s});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("vintrel-gen " VINTREL_VERSION "\n"));
}

// Rows of arguments that cannot go together or lack a part. None of the files named has to exist,
// since the arguments are turned down first.
void TestCli::wrongUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");

    QTest::newRow("nothing") << QStringList() << "kein Projekt angegeben";
    QTest::newRow("-o without a name") << QStringList{u"p.vtf"_s, u"-o"_s} << u"-o braucht einen Dateinamen"_s;
    QTest::newRow("-o twice") << QStringList{u"-o"_s, u"a"_s, u"-o"_s, u"b"_s, u"p.vtf"_s}
                              << u"-o ist mehrfach angegeben"_s;
    QTest::newRow("two projects") << QStringList{u"a.vtf"_s, u"b.vtf"_s} << u"mehr als ein Projekt angegeben"_s;
    QTest::newRow("unknown option") << QStringList{u"--out"_s, u"p.vtf"_s} << u"unbekannte Option --out"_s;
    QTest::newRow("--strict without --check")
        << QStringList{u"--strict"_s, u"p.vtf"_s} << u"--strict gilt nur mit --check oder --import"_s;
    QTest::newRow("--check without a project") << QStringList{u"--check"_s} << u"kein Projekt angegeben"_s;
    QTest::newRow("--into without a folder")
        << QStringList{u"p.vtf"_s, u"--into"_s} << u"--into braucht einen Ordner"_s;
    QTest::newRow("--into twice") << QStringList{u"--into"_s, u"a"_s, u"--into"_s, u"b"_s, u"p.vtf"_s}
                                  << u"--into ist mehrfach angegeben"_s;
    QTest::newRow("--dry-run without --into")
        << QStringList{u"--dry-run"_s, u"p.vtf"_s} << u"--dry-run gilt nur mit --into"_s;
    QTest::newRow("--into with --check") << QStringList{u"--into"_s, u"a"_s, u"--check"_s, u"p.vtf"_s}
                                         << u"--into und --check schließen einander aus"_s;
    QTest::newRow("--import without a page") << QStringList{u"--import"_s} << u"--import braucht einen Dateinamen"_s;
    QTest::newRow("--import twice") << QStringList{u"--import"_s, u"a.htm"_s, u"--import"_s, u"b.htm"_s}
                                    << u"--import ist mehrfach angegeben"_s;
    QTest::newRow("--import with a project")
        << QStringList{u"--import"_s, u"a.htm"_s, u"p.vtf"_s} << u"mit --import nennt -o das Projekt"_s;
    QTest::newRow("--import with --check")
        << QStringList{u"--check"_s, u"--import"_s, u"a.htm"_s} << u"--import und --check schließen einander aus"_s;
    QTest::newRow("--import with --accessible") << QStringList{u"--import"_s, u"a.htm"_s, u"--accessible"_s}
                                                << u"--import und --accessible schließen einander aus"_s;
    QTest::newRow("--import with --into") << QStringList{u"--import"_s, u"a.htm"_s, u"--into"_s, u"site"_s}
                                          << u"--import und --into schließen einander aus"_s;
    QTest::newRow("--import to standard output") << QStringList{u"--import"_s, u"a.htm"_s, u"-o"_s, u"-"_s}
                                                 << u"--import schreibt nicht auf die Standardausgabe"_s;
    QTest::newRow("--force with --check")
        << QStringList{u"--force"_s, u"--check"_s, u"p.vtf"_s} << u"--force gilt nur mit --import"_s;
    QTest::newRow("--force with --into") << QStringList{u"--force"_s, u"--into"_s, u"."_s, u"p.vtf"_s}
                                         << u"--force gilt nur mit --import"_s;
}

// Wrong usage has its own status, 2, as against 1 for a run that failed. The problem comes first
// and the usage line after it, all on the error stream, and standard output stays empty.
void TestCli::wrongUsage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    const Run run = runDirect(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(run.err.startsWith("vintrel-gen: " + problem.toUtf8() + "\nAufruf: vintrel-gen"));
}

// These are failures while loading, generating or opening the output. The files named in the rows
// are made by errors(), save for those a row needs to be absent.
void TestCli::errors_data() {
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("message");

    // %1 stands for the test folder.
    QTest::newRow("no project") << "%1/none.vtf"
                                << "%1/err.htm" << u"Datei %1/none.vtf kann nicht geöffnet werden."_s;
    // B is indented by two tabs below an item with none, so it skips a level and has no parent to
    // belong to.
    QTest::newRow("depth error") << "%1/deep.vtf"
                                 << "%1/err.htm" << u"Ungültige Ebene (2) für Eintrag \"B\""_s;
    QTest::newRow("colour error") << "%1/colour.vtf"
                                  << "%1/err.htm" << u"'rot' ist kein gültiger Integerwert."_s;
    QTest::newRow("more records than items") << "%1/records.vtf"
                                             << "%1/err.htm" << u"Ungültiger Index."_s;
    // The page breaks off partway here, yet standard output must stay empty: nothing may go out
    // before the page is known to be complete.
    QTest::newRow("more records than items, to standard output") << "%1/records.vtf"
                                                                 << "-" << u"Ungültiger Index."_s;
    // An empty output name means that -o is left out altogether, which this project cannot do
    // without.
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
    // Stands for an earlier page. It has to survive each kind of failure, also in rows that write
    // elsewhere.
    QVERIFY(putFile(path(u"err.htm"_s), "old"));

    QStringList arguments{inFolder(project)};
    if (!output.isEmpty())
        arguments << u"-o"_s << inFolder(output);
    // The accessible page fails as the classic one does.
    for (const bool accessible : {false, true}) {
        const Run run = runDirect(withForm(arguments, accessible));
        QCOMPARE(QString::fromUtf8(run.err), inFolder(message) + u'\n');
        // All three come from failures during the work, so the status is 1, with one message line
        // on the error stream and nothing on the other.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(fileBytes(path(u"err.htm"_s)), QByteArray("old"));
        // A missing output folder is reported and not created on the way.
        QVERIFY(!QDir(path(u"none"_s)).exists());
    }
}

void TestCli::program_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errStart");

    // "page" stands for the window's page in the form asked for; %1 for the test folder.
    QTest::newRow("to standard output") << QStringList{u"-o"_s, u"-"_s, u"%1/menu.vtf"_s} << 0 << u"page"_s << u""_s;
    QTest::newRow("to a file") << QStringList{u"-o"_s, u"%1/program.htm"_s, u"%1/menu.vtf"_s} << 0 << u""_s << u""_s;
    QTest::newRow("accessible to standard output")
        << QStringList{u"--accessible"_s, u"-o"_s, u"-"_s, u"%1/menu.vtf"_s} << 0 << u"page"_s << u""_s;
    QTest::newRow("accessible to a file")
        << QStringList{u"-o"_s, u"%1/program.htm"_s, u"%1/menu.vtf"_s, u"--accessible"_s} << 0 << u""_s << u""_s;
    QTest::newRow("error") << QStringList{u"-o"_s, u"-"_s, u"%1/none.vtf"_s} << 1 << u""_s
                           << u"Datei %1/none.vtf kann nicht geöffnet werden.\n"_s;
    QTest::newRow("wrong usage") << QStringList{u"-x"_s} << 2 << u""_s << u"vintrel-gen: unbekannte Option -x\n"_s;
    QTest::newRow("version") << QStringList{u"--version"_s} << 0 << u"vintrel-gen "_s VINTREL_VERSION u"\n"_s << u""_s;
}

// Runs a few of the cases above once more with the real program, to cover what lies between main()
// and runGen().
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
    const bool accessible = arguments.contains(u"--accessible"_s);
    // The word "page" in the table is replaced by the page in the form the arguments ask for. Any
    // other text is compared as it stands.
    QCOMPARE(run.out, out == u"page" ? page(accessible) : out.toUtf8());
    // No start given means that nothing at all may be on the error stream. Otherwise only the
    // beginning is compared, as wrong usage prints the usage text behind it.
    if (errStart.isEmpty())
        QCOMPARE(run.err, QByteArray());
    else
        QVERIFY2(QString::fromUtf8(run.err).startsWith(inFolder(errStart)), run.err.constData());
    // The arguments have had their "%1" filled by now, so they can be compared with the full path.
    if (arguments.contains(path(u"program.htm"_s)))
        QCOMPARE(fileBytes(path(u"program.htm"_s)), page(accessible));
}

// Each row is an outline, a record list and options, with the exact lines expected on standard
// output. Findings are a result and go there, not to the error stream.
void TestCli::check_data() {
    QTest::addColumn<QByteArray>("outline");
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("exitCode");

    // %1 stands for the folder of the project c.vtf, whose page is site/c.htm; site/a1.htm is there.
    const QByteArray twoLevels = "A\r\n\tA1\r\nB\r\n";
    // A has no link, which is fine for a block. B reaches a1.htm with a fragment, so one file
    // serves both links.
    const QByteArray clean = "A;;;yes\r\nA1;a1.htm;;no\r\nB;a1.htm#b;;no\r\n";
    QTest::newRow("clean") << twoLevels << clean << QStringList() << QString() << 0;
    QTest::newRow("clean, strict") << twoLevels << clean << QStringList{u"--strict"_s} << QString() << 0;

    // x1.htm is not made, which gives an error, and B has no link, which gives a warning. With an
    // error among them the status is 1, strict or not.
    const QByteArray faults = "A;;;yes\r\nX1;x1.htm;;no\r\nB;;;no\r\n";
    const QString faultLines = u"%1/c.vtf:2: Fehler: Eintrag \"X1\": Link \"x1.htm\" führt zu keiner vorhandenen Datei "
                               u"(%1/site/x1.htm) [link-missing]\n"
                               u"%1/c.vtf:3: Warnung: Eintrag \"B\" hat keinen Link [link-empty]\n"_s;
    QTest::newRow("error and warning") << twoLevels << faults << QStringList() << faultLines << 1;
    QTest::newRow("error and warning, strict") << twoLevels << faults << QStringList{u"--strict"_s} << faultLines << 1;
    QTest::newRow("error and warning, accessible")
        << twoLevels << faults << QStringList{u"--accessible"_s} << faultLines << 1;

    // Block names clash only in the classic page: the accessible one generates its ids.
    const QByteArray twoBlocks = "A\r\n\tA1\r\nB\r\n\tB1\r\n";
    // The record of the third item is named A as well, to match the name in the message. Both
    // children link to a1.htm, so the name is the only fault.
    const QByteArray sameNames = "A;;;yes\r\nA1;a1.htm;;no\r\nA;;;yes\r\nB1;a1.htm;;no\r\n";
    QTest::newRow("duplicate names")
        << twoBlocks << sameNames << QStringList()
        << u"%1/c.vtf:3: Fehler: Eintrag \"A\" mit Untereinträgen heißt wie der in Zeile 1: "
           u"beide Blöcke bekommen dieselbe id [name-duplicate]\n"_s
        << 1;
    QTest::newRow("duplicate names, accessible")
        << twoBlocks << sameNames << QStringList{u"--accessible"_s, u"--strict"_s} << QString() << 0;
    const QByteArray percent = "A;;;yes\r\nA1;a1.htm;;no\r\n100%;;;yes\r\nB1;a1.htm;;no\r\n";
    QTest::newRow("percent in a name")
        << twoBlocks << percent << QStringList()
        << u"%1/c.vtf:3: Fehler: Eintrag \"100%\" mit Untereinträgen: \"%\" im Namen bricht das Auf- und Zuklappen "
           u"[name-breaks-toggle]\n"_s
        << 1;
    QTest::newRow("percent in a name, accessible")
        << twoBlocks << percent << QStringList{u"--accessible"_s, u"--strict"_s} << QString() << 0;

    const QByteArray warning = "A;;;yes\r\nA1;a1.htm;;no\r\nB;JavaScript:void 0;;no\r\n";
    const QString warningLine = u"%1/c.vtf:3: Warnung: Eintrag \"B\": Link \"JavaScript:void 0\" führt Code aus "
                                u"(javascript: oder data:) [link-unsafe]\n"_s;
    QTest::newRow("warning only") << twoLevels << warning << QStringList() << warningLine << 0;
    // The output is the same as in the row before. --strict changes only the status, from 0 to 1.
    QTest::newRow("warning only, strict") << twoLevels << warning << QStringList{u"--strict"_s} << warningLine << 1;

    // The page would stop short, which generating reports as an error: the check says where.
    QTest::newRow("more records than items")
        << twoLevels << clean + "C;a1.htm;;no\r\n"
        << QStringList()
        << u"%1/c.vtr:4: Fehler: Die Satzliste hat 4 Zeilen, das Menü nur 3 Einträge: die Seite bricht vor dieser "
           u"Zeile ab [records-mismatch]\n"_s
        << 1;
    // -o names the page the links were made for.
    QTest::newRow("links from the folder of -o")
        << twoLevels << clean << QStringList{u"-o"_s, u"%1/site/sub/p.htm"_s}
        << u"%1/c.vtf:2: Fehler: Eintrag \"A1\": Link \"a1.htm\" führt zu keiner vorhandenen Datei "
           u"(%1/site/sub/a1.htm) [link-missing]\n"
           u"%1/c.vtf:3: Fehler: Eintrag \"B\": Link \"a1.htm#b\" führt zu keiner vorhandenen Datei "
           u"(%1/site/sub/a1.htm) [link-missing]\n"_s
        << 1;
    // Standard output has no folder, so links are still judged from site/c.htm, the page the
    // project names.
    QTest::newRow("-o - keeps the project's page")
        << twoLevels << clean << QStringList{u"-o"_s, u"-"_s} << QString() << 0;
}

// Works in a folder of its own, because it compares all files in it before and after.
void TestCli::check() {
    QFETCH(QByteArray, outline);
    QFETCH(QByteArray, records);
    QFETCH(QStringList, options);
    QFETCH(QString, out);
    QFETCH(int, exitCode);

    QTemporaryDir dir;
    const auto at = [&dir](QString text) { return text.replace(u"%1"_s, dir.path()); };
    QVERIFY(QDir(dir.path()).mkpath(u"site"_s));
    QVERIFY(putFile(dir.filePath(u"site/a1.htm"_s), "x"));
    QVERIFY(putFile(dir.filePath(u"c.vtf"_s), outline));
    QVERIFY(putFile(dir.filePath(u"c.vtr"_s), records));
    // The project names its page by a full path, which differs on each run. It is written in the
    // encoding of file names.
    QVERIFY(
        putFile(dir.filePath(u"c.vts"_s), "[Main]\r\nfilename=" + QFile::encodeName(at(u"%1/site/c.htm"_s)) + "\r\n"));
    QStringList arguments{u"--check"_s};
    for (const QString& option : options)
        arguments.append(at(option));
    arguments.append(dir.filePath(u"c.vtf"_s));
    // Path and bytes of each entry in the folder, sorted, so that a file added, removed or changed
    // makes a difference.
    const auto files = [&] {
        QStringList entries;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            entries.append(file + u' ' + QString::fromLatin1(fileBytes(file).toHex()));
        }
        entries.sort();
        return entries;
    };

    // The page stays absent, and one that is there stays as it was.
    for (const bool pageThere : {false, true}) {
        if (pageThere)
            QVERIFY(putFile(dir.filePath(u"site/c.htm"_s), "<html>old</html>"));
        const QStringList before = files();
        const Run run = runDirect(arguments);
        QCOMPARE(QString::fromUtf8(run.out), at(out));
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(files(), before);
    }

    // The same from the program a build script runs.
    const Run run = runProgram(arguments);
    QCOMPARE(QString::fromUtf8(run.out), at(out));
    QCOMPARE(run.exitCode, exitCode);
}

// A project that cannot be loaded is a failure and not a finding.
void TestCli::checkLoadError_data() {
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("message");

    // %1 stands for the test folder.
    QTest::newRow("no project") << "%1/none.vtf" << u"Datei %1/none.vtf kann nicht geöffnet werden."_s;
    QTest::newRow("depth error") << "%1/deep.vtf" << u"Ungültige Ebene (2) für Eintrag \"B\""_s;
    QTest::newRow("colour error") << "%1/colour.vtf" << u"'rot' ist kein gültiger Integerwert."_s;
}

void TestCli::checkLoadError() {
    QFETCH(QString, project);
    QFETCH(QString, message);
    QVERIFY(putFile(path(u"deep.vtf"_s), "A\r\n\t\tB\r\n"));
    QVERIFY(putFile(path(u"deep.vtr"_s), ""));
    QVERIFY(putFile(path(u"colour.vtf"_s), "A\r\n"));
    QVERIFY(putFile(path(u"colour.vtr"_s), "A;a.htm;;0\r\n"));
    QVERIFY(putFile(path(u"colour.vts"_s), "[Main]\r\npanel3=rot\r\n"));

    // The message goes to the error stream and the status is 1, while standard output stays empty,
    // so a script never takes the message for a finding.
    const Run run = runDirect({u"--check"_s, u"--strict"_s, inFolder(project)});
    QCOMPARE(QString::fromUtf8(run.err), inFolder(message) + u'\n');
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
}

void TestCli::outputsAndInputsThatMustNotBeLost_data() {
    QTest::addColumn<QStringList>("arguments");
    // Held as a number in the table and turned back into Surroundings by the test.
    QTest::addColumn<int>("surroundings");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("kept");

    // %1 stands for the test folder; kept: a file that must hold what it held before.
    const auto own = u"Die Ausgabedatei %1 ist eine Datei des Projekts und wird nicht überschrieben.\n"_s;
    const auto plain = int(Surroundings::Plain);
    QTest::newRow("standard output full")
        << QStringList{u"-o"_s, u"-"_s, u"%1/menu.vtf"_s} << int(Surroundings::FullStandardOutput)
        << u"Stream-Write-Fehler.\n"_s << u""_s;
    QTest::newRow("standard output closed")
        << QStringList{u"-o"_s, u"-"_s, u"%1/menu.vtf"_s} << int(Surroundings::ClosedStandardOutput)
        << u"Stream-Write-Fehler.\n"_s << u""_s;
    QTest::newRow("help to a full standard output")
        << QStringList{u"--help"_s} << int(Surroundings::FullStandardOutput) << u"Stream-Write-Fehler.\n"_s << u""_s;
    // kept.htm does not hold a page of Vintrel's, so --force is given: the run then fails at the
    // disk and not because it declines to replace a foreign page.
    QTest::newRow("disk full") << QStringList{u"--force"_s, u"-o"_s, u"%1/kept.htm"_s, u"%1/menu.vtf"_s}
                               << int(Surroundings::FullDisk) << u"Stream-Write-Fehler.\n"_s << u"%1/kept.htm"_s;
    // A page over several of the generator's output buffers fails in the middle of its stream, after a part of
    // it was already sent on to the disk.
    QTest::newRow("disk full in the middle of a large page")
        << QStringList{u"--force"_s, u"-o"_s, u"%1/kept.htm"_s, u"%1/big.vtf"_s}
        << int(Surroundings::DiskFullAfterNineMiB) << u"Stream-Write-Fehler.\n"_s << u"%1/kept.htm"_s;
    QTest::newRow("standard output full, large page")
        << QStringList{u"-o"_s, u"-"_s, u"%1/big.vtf"_s} << int(Surroundings::FullStandardOutput)
        << u"Stream-Write-Fehler.\n"_s << u""_s;
    QTest::newRow("own outline") << QStringList{u"-o"_s, u"%1/menu.vtf"_s, u"%1/menu.vtf"_s} << plain
                                 << own.arg(u"%1/menu.vtf"_s) << u"%1/menu.vtf"_s;
    // The accessible page takes the same way to its output.
    QTest::newRow("accessible, standard output full")
        << QStringList{u"--accessible"_s, u"-o"_s, u"-"_s, u"%1/menu.vtf"_s} << int(Surroundings::FullStandardOutput)
        << u"Stream-Write-Fehler.\n"_s << u""_s;
    QTest::newRow("accessible, disk full in the middle of a large page")
        << QStringList{u"--force"_s, u"--accessible"_s, u"-o"_s, u"%1/kept.htm"_s, u"%1/big.vtf"_s}
        << int(Surroundings::DiskFullAfterNineMiB) << u"Stream-Write-Fehler.\n"_s << u"%1/kept.htm"_s;
    QTest::newRow("accessible, own outline")
        << QStringList{u"--accessible"_s, u"-o"_s, u"%1/menu.vtf"_s, u"%1/menu.vtf"_s} << plain
        << own.arg(u"%1/menu.vtf"_s) << u"%1/menu.vtf"_s;
    QTest::newRow("own record list") << QStringList{u"-o"_s, u"%1/menu.vtr"_s, u"%1/menu.vtf"_s} << plain
                                     << own.arg(u"%1/menu.vtr"_s) << u"%1/menu.vtr"_s;
    // The output name is a symbolic link to menu.vts. Comparing names would not notice that, so
    // the file behind the link has to be recognised.
    QTest::newRow("own settings through a symlink") << QStringList{u"-o"_s, u"%1/settings-link"_s, u"%1/menu.vtf"_s}
                                                    << plain << own.arg(u"%1/settings-link"_s) << u"%1/menu.vts"_s;
    // The settings file does not exist, and the path takes a detour through sub. It must still be
    // recognised as belonging to the project, or the page would end up where settings are
    // expected.
    QTest::newRow("own settings file not there yet")
        << QStringList{u"-o"_s, u"%1/sub/../nosettings.vts"_s, u"%1/nosettings.vtf"_s} << plain
        << own.arg(u"%1/sub/../nosettings.vts"_s) << u""_s;
    QTest::newRow("symlink loop") << QStringList{u"-o"_s, u"%1/loop"_s, u"%1/menu.vtf"_s} << plain
                                  << u"Datei %1/loop kann nicht erstellt werden.\n"_s << u""_s;
    QTest::newRow("output is a folder") << QStringList{u"-o"_s, u"%1/sub"_s, u"%1/menu.vtf"_s} << plain
                                        << u"Datei %1/sub kann nicht erstellt werden.\n"_s << u""_s;
    // The record list is a link to /dev/zero, which never ends. The run has to turn it down before
    // trying to read it whole.
    QTest::newRow("endless record list") << QStringList{u"-o"_s, u"%1/kept.htm"_s, u"%1/zero.vtf"_s} << plain
                                         << u"Datei %1/zero.vtr kann nicht geöffnet werden.\n"_s << u"%1/kept.htm"_s;
    // Opening a FIFO that nobody writes to would wait for good, and runProgram() would then give
    // up after a minute with status -1.
    QTest::newRow("record list FIFO") << QStringList{u"-o"_s, u"%1/kept.htm"_s, u"%1/fifo.vtf"_s} << plain
                                      << u"Datei %1/fifo.vtr kann nicht geöffnet werden.\n"_s << u"%1/kept.htm"_s;
}

// All files are set up before each row, and the program runs with the surroundings the row asks
// for. Afterwards the status is 1, the message matches and what was there before is unchanged.
void TestCli::outputsAndInputsThatMustNotBeLost() {
    QFETCH(QStringList, arguments);
    QFETCH(int, surroundings);
    QFETCH(QString, err);
    QFETCH(QString, kept);
    QVERIFY(putFile(path(u"kept.htm"_s), "old page"));
    QVERIFY(QDir().mkpath(path(u"sub"_s)));
    // In later rows the links and copies are already there and these calls fail. Their results are
    // not looked at, because what the first row made still serves.
    QFile::link(path(u"menu.vts"_s), path(u"settings-link"_s));
    QFile::link(path(u"loop"_s), path(u"loop"_s));
    // Copies outline and records but no settings, so nosettings.vts stays absent as its row needs
    // it.
    for (const QString& name : {u"zero"_s, u"fifo"_s, u"nosettings"_s}) {
        QFile::copy(m_project, path(name + u".vtf"_s));
        QFile::copy(path(u"menu.vtr"_s), path(name + u".vtr"_s));
    }
    // The copied record list has to go first, as a link cannot be made over an existing file. The
    // FIFO below needs the same.
    QFile::remove(path(u"zero.vtr"_s));
    QFile::link(u"/dev/zero"_s, path(u"zero.vtr"_s));
    QFile::remove(path(u"fifo.vtr"_s));
    ::mkfifo(QFile::encodeName(path(u"fifo.vtr"_s)).constData(), 0600);
    // Made only once and kept for the other rows, since it is large.
    if (!QFile::exists(path(u"big.vtf"_s))) {
        ScriptedDialogs dialogs;
        MainForm form(dialogs, {}, {});
        // One name of 12 MiB makes the page larger than the 9 MiB limit and than the generator's
        // buffers, so writing fails when part of it is already on the way.
        const QString name(12 * 1024 * 1024, u'n');
        MenuTree tree;
        tree.addChild(nullptr, name);
        // The record repeats the name and matches the single item, so loading works and the
        // failure comes only when the page is written.
        form.project().replaceMenu(tree.takeContents(), {name + u";a.htm;;0"_s});
        form.saveProject(path(u"big.vtf"_s));
    }
    // Read after the set-up and before the run. Rows without a file to keep skip the comparison.
    const QByteArray before = kept.isEmpty() ? QByteArray() : fileBytes(inFolder(kept));

    for (QString& argument : arguments)
        argument = inFolder(argument);
    const Run run = runProgram(arguments, Surroundings(surroundings));
    QCOMPARE(QString::fromUtf8(run.err), inFolder(err));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    if (!kept.isEmpty())
        QCOMPARE(fileBytes(inFolder(kept)), before);
    // The odd targets are still what they were: not replaced by a page, and no settings file
    // appeared.
    QVERIFY(QFileInfo(path(u"loop"_s)).isSymLink());
    QVERIFY(QFileInfo(path(u"sub"_s)).isDir());
    QVERIFY(!QFile::exists(path(u"nosettings.vts"_s)));
    // No temporary is left beside the output.
    QCOMPARE(QDir(m_dir.path()).entryList({u"kept.htm?*"_s}, QDir::AllEntries | QDir::Hidden), QStringList());
}

void TestCli::specialOutputsAreWrittenDirectly_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO with a reader") << "fifo";
    QTest::newRow("character device") << "device";
}

// A FIFO or device cannot be written by way of a second file that takes its name, as that would
// replace it with a plain file. The page has to go into the target itself.
void TestCli::specialOutputsAreWrittenDirectly() {
    QFETCH(QString, kind);
    const QString target = path(kind + u"-out"_s);
    const QByteArray name = QFile::encodeName(target);
    // mkfifo() and mknod() both fail if the name is taken.
    QFile::remove(target);
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("this machine does not let the test make a device node");

    // Filled by the reader thread, so it has to outlive the thread and must not be read before the
    // join.
    QByteArray readBack;
    std::thread reader;
    // Opening a FIFO for writing waits until someone opens it for reading. The reader is therefore
    // started first, or the run below would hang.
    if (kind == u"fifo")
        reader = readFifoInto(target, readBack);
    const Run run = runDirect({u"-o"_s, target, m_project});
    // Only the FIFO row starts a thread, and joining one that was never started would throw.
    if (reader.joinable())
        reader.join();
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    if (kind == u"fifo")
        QCOMPARE(readBack, m_page);
    struct stat st {};
    // lstat() does not follow links, so it reports the entry under this very name. It still has to
    // be a FIFO or a device after the run.
    QCOMPARE(::lstat(name.constData(), &st), 0);
    QVERIFY(kind == u"fifo" ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode));
}

// The caller's buffer changes right after each write(): the writer must have taken a copy.
void TestCli::backgroundWriterWritesEveryChunkInOrder() {
    QByteArray written;
    QByteArray expected;
    // The function given here is called with each chunk and stands for the output.
    BackgroundWriter writer([&written](QByteArrayView chunk) { written += chunk; });
    QByteArray chunk;
    for (int i = 0; i < 300; ++i) {
        // Lengths run from 1 to 7 and letters from a to z, so neighbouring chunks differ: chunk 0
        // is "a", chunk 1 "bb" and chunk 7 "h". A swapped or lost chunk changes the result.
        chunk = QByteArray(i % 7 + 1, char('a' + i % 26));
        expected += chunk;
        writer.write(chunk);
        chunk.fill('?');
    }
    // Waits until the last chunk is written. The result must not be read earlier, as the writer is
    // still adding to it.
    writer.finish();
    QCOMPARE(written, expected);
}

void TestCli::backgroundWriterRaisesAFailedWrite() {
    int calls = 0;
    BackgroundWriter writer([&calls](QByteArrayView) {
        // The first two chunks go through and the third fails, with 47 more to follow.
        if (++calls == 3)
            throw Error(u"Stream-Write-Fehler"_s);
    });
    QString raised;
    // The error arises away from the caller and can come out of a later write() or of finish(),
    // depending on how far the writer has got. Both calls are inside the try for that reason.
    try {
        for (int i = 0; i < 50; ++i)
            writer.write("chunk");
        writer.finish();
    } catch (const Error& error) {
        raised = error.message();
    }
    QCOMPARE(raised, u"Stream-Write-Fehler"_s);
    // Nothing after the failed chunk reaches the output.
    QCOMPARE(calls, 3);
}

void TestCli::backgroundWriterDropsWhatIsNotFinished() {
    // Counted by the writer and read by the test, hence atomic.
    std::atomic<int> calls = 0;
    {
        // The braces end the writer's life before the count is read. Its destructor runs without a
        // finish() before it, as happens when generating is broken off by an error.
        BackgroundWriter writer([&calls](QByteArrayView) {
            ++calls;
            // Keeps the output slow, so that the writer is still busy when the block is left.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });
        writer.write("a");
        writer.write("b");
        writer.write("c");
    }
    // Left without finish() while "b" is being written: "c" is dropped, not waited for.
    QCOMPARE(calls.load(), 2);
}

namespace {

// The pair of markers has just a line break between them. That is the place --into fills, and the
// text around it has to stay.
const QByteArray kMarkedPage = "<!DOCTYPE html>\r\n<html lang=\"de\"><title>x</title>\r\n<body>\r\n"
                               "<!-- vintrel-menu -->\r\n<!-- /vintrel-menu -->\r\n</body></html>\r\n";

// A site of three pages, one of them in a folder, and one page without markers.
QString makeSite(const QString& folder) {
    // Clears what an earlier test or row left there, so the site starts out with the same four
    // pages each time.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + u"/sub"_s);
    putFile(folder + u"/index.htm"_s, kMarkedPage);
    putFile(folder + u"/links.htm"_s, kMarkedPage);
    // One folder down and with the longer suffix: its links need "../" in front, and both suffixes
    // have to be recognised.
    putFile(folder + u"/sub/seite.html"_s, kMarkedPage);
    putFile(folder + u"/ohne.htm"_s, "<p>ohne</p>");
    return folder;
}

// Keyed by the path inside the folder and sorted by it, so two states can be compared directly.
// Hidden files are included to show leftover temporaries.
QMap<QString, QByteArray> filesIn(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(QDir(folder).relativeFilePath(file), fileBytes(file));
    }
    return files;
}

} // namespace

// Four runs in a row: a dry one that changes nothing, one that writes, the same again with nothing
// left to do, and one into a folder that does not exist.
void TestCli::intoSite() {
    const QString site = makeSite(path(u"site"_s));
    // The project's links lead from the folder of its page; -o names another.
    const QStringList arguments{u"--into"_s, site, u"-o"_s, site + u"/menu.htm"_s, m_project};
    // One line for each page, in the order of their paths, including the page without markers,
    // which is passed over.
    const QByteArray report = "index.htm: ge\xC3\xA4ndert\nlinks.htm: ge\xC3\xA4ndert\nohne.htm: ohne Marke\n"
                              "sub/seite.html: ge\xC3\xA4ndert\n";

    const Run dry = runProgram(QStringList{u"--dry-run"_s} + arguments);
    QCOMPARE(dry.err, QByteArray());
    // A dry run says what the shared files would do too.
    QCOMPARE(dry.out, report + "vintrel-menu.css: ge\xC3\xA4ndert\nvintrel-menu.js: ge\xC3\xA4ndert\n");
    QCOMPARE(dry.exitCode, 0);
    // The dry run reported this page as changed, but it still has to be as it was.
    QCOMPARE(fileBytes(site + u"/index.htm"_s), kMarkedPage);

    const Run first = runProgram(arguments);
    QCOMPARE(first.err, QByteArray());
    // The shared files are listed in the dry run only, so this report has the pages alone.
    QCOMPARE(first.out, report);
    QCOMPARE(first.exitCode, 0);
    const QByteArray page = fileBytes(site + u"/sub/seite.html"_s);
    // The record says "links.htm". Seen from the folder sub it has to be written as
    // "../links.htm".
    QVERIFY(page.contains("<li><a href=\"../links.htm\">Links</a></li>\r\n"));
    // A block with a link of its own keeps it, before the block's button, and is the current page on its page.
    QVERIFY(page.contains("<li><a href=\"../index.htm\">Home</a><span class=\"block opens\" hidden>"));
    QVERIFY(fileBytes(site + u"/index.htm"_s).contains("<li><a aria-current=\"page\" href=\"index.htm\">Home</a>"));
    QVERIFY(fileBytes(site + u"/links.htm"_s).contains("<a aria-current=\"page\" href=\"links.htm\">Links</a>"));
    QVERIFY(QFile::exists(site + u"/vintrel-menu.css"_s));

    const Run second = runProgram(arguments);
    // The menu already there matches the one that would be written, so the pages are reported as
    // unchanged and repeated runs are harmless.
    QCOMPARE(second.out, QByteArray("index.htm: unver\xC3\xA4ndert\nlinks.htm: unver\xC3\xA4ndert\nohne.htm: ohne "
                                    "Marke\nsub/seite.html: unver\xC3\xA4ndert\n"));
    QCOMPARE(second.exitCode, 0);

    const Run missing = runProgram({u"--into"_s, path(u"keiner"_s), m_project});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.err, u"Ordner %1 gibt es nicht.\n"_s.arg(path(u"keiner"_s)).toUtf8());
}

// Either a page that cannot be used or a disk that takes nothing. In both cases the error names
// the page where it came up.
void TestCli::intoSiteAllOrNothing_data() {
    QTest::addColumn<bool>("brokenMarkers");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("broken markers in one page")
        << true << QByteArray("links.htm: Fehler: Endmarke ohne Anfangsmarke\n");
    // Every write beyond 16 bytes fails, as on a full disk.
    QTest::newRow("a full disk") << false << QByteArray("index.htm: Fehler: Datei kann nicht geschrieben werden\n");
}

// One failing page must keep the whole site from being changed, also those pages that would have
// worked.
void TestCli::intoSiteAllOrNothing() {
    QFETCH(bool, brokenMarkers);
    QFETCH(QByteArray, error);
    const QString site = makeSite(path(u"site"_s));
    // An end marker without a beginning. It replaces the page completely, so nothing in it can be
    // filled.
    if (brokenMarkers)
        putFile(site + u"/links.htm"_s, "<!-- /vintrel-menu -->");
    // Taken after the page was spoilt, as that is the state to be kept.
    const QMap<QString, QByteArray> before = filesIn(site);
    for (const bool dryRun : {true, false}) {
        QStringList arguments{u"--into"_s, site, m_project};
        if (dryRun)
            arguments.prepend(u"--dry-run"_s);
        const Run run = runProgram(arguments, brokenMarkers ? Surroundings::Plain : Surroundings::FullDisk);
        // Broken markers are noticed while reading, so the dry run fails too. A full disk is
        // noticed only when writing, which a dry run does not do, so there it ends with 0.
        QCOMPARE(run.exitCode, brokenMarkers || !dryRun ? 1 : 0);
        QCOMPARE(run.err, brokenMarkers || !dryRun ? error : QByteArray());
        // Compares the whole set of files, so shared files or temporaries left behind would show
        // as well.
        QCOMPARE(filesIn(site), before);
    }
}

// A chain of steps in which later ones build on the files of earlier ones: Vintrel's own page, an
// existing project, the accessible form, a foreign page with a warning, and the cases that are
// turned down.
void TestCli::importPage() {
    const QString own = path(u"eigene.htm"_s);
    QVERIFY(putFile(own, m_page));
    // Vintrel's own page: the project that wrote it comes back, settings included, beside the page.
    const Run first = runProgram({u"--import"_s, own});
    QCOMPARE(first.err, QByteArray());
    QCOMPARE(first.out, QByteArray());
    QCOMPARE(first.exitCode, 0);
    // Without -o the project gets the page's name with another suffix.
    const QString project = path(u"eigene.vtf"_s);
    // The full circle: page to project and back again gives the same bytes.
    QCOMPARE(runDirect({u"-o"_s, u"-"_s, project}).out, m_page);
    QCOMPARE(fileBytes(project), QByteArray("Home\r\n\t\xDC"
                                            "ber uns\r\nLinks\r\n"));
    // The page read is the project's page, so that the project's links lead from its folder.
    QVERIFY(fileBytes(path(u"eigene.vts"_s)).contains("filename=" + QFile::encodeName(own) + "\r\n"));

    // An existing project stays, and the error names it.
    const QByteArray records = fileBytes(path(u"eigene.vtr"_s));
    // A recognisable text in one of the three files shows whether the refused import has touched
    // the project.
    QVERIFY(putFile(path(u"eigene.vtr"_s), "hand-edited"));
    const Run again = runDirect({u"--import"_s, own});
    QCOMPARE(again.exitCode, 1);
    QCOMPARE(again.err, u"Das Projekt %1 gibt es schon; --force überschreibt es.\n"_s.arg(project).toUtf8());
    QCOMPARE(fileBytes(path(u"eigene.vtr"_s)), QByteArray("hand-edited"));
    // With --force the accessible form of the same page gives the same project.
    const QString accessible = path(u"barrierefrei.htm"_s);
    QVERIFY(putFile(accessible, m_accessiblePage));
    // --force replaces all of the project, so the text put into the record list above is gone
    // afterwards.
    const Run forced = runDirect({u"--import"_s, accessible, u"-o"_s, project, u"--force"_s});
    QCOMPARE(forced.err, QByteArray());
    QCOMPARE(forced.exitCode, 0);
    // Only the accessible page shows the block's own link, which comes back from it.
    QCOMPARE(fileBytes(path(u"eigene.vtr"_s)), QByteArray(records).replace("Home;;;", "Home;index.htm;;"));
    QCOMPARE(runDirect({u"--accessible"_s, u"-o"_s, u"-"_s, project}).out, m_accessiblePage);

    // A foreign page's warnings in the check's form; with --strict they keep the project from being written.
    const QString foreign = path(u"fremd.htm"_s);
    // The entry is in the second line of the page, and the warning gives that line. Its name
    // contains a semicolon, which would split the record, so a comma takes its place.
    QVERIFY(putFile(foreign, "<ul>\n<li><a href=\"a.htm\">A;B</a></li></ul>"));
    const QByteArray warning = foreign.toUtf8() +
                               ":2: Warnung: Eintrag \"A;B\": Name \"A;B\" enth\xC3\xA4lt \";\", das "
                               "Trennzeichen der Satzliste; \xC3\xBC"
                               "bernommen als \"A,B\" [semicolon]\n";
    const Run strict = runProgram({u"--strict"_s, u"--import"_s, foreign});
    QCOMPARE(strict.out, warning);
    // The warnings themselves go to standard output, while the reason why nothing was written goes
    // to the error stream.
    QCOMPARE(strict.err, QByteArray("Wegen der Warnungen wurde kein Projekt geschrieben (--strict)\n"));
    QCOMPARE(strict.exitCode, 1);
    QVERIFY(!QFile::exists(path(u"fremd.vtf"_s)));
    const Run lenient = runProgram({u"--import"_s, foreign});
    QCOMPARE(lenient.out, warning);
    QCOMPARE(lenient.exitCode, 0);
    QCOMPARE(fileBytes(path(u"fremd.vtr"_s)), QByteArray("A,B;a.htm;;no\r\n"));
    // The foreign page read is now the project's page: writing the project's page does not replace it unasked, while
    // a page Vintrel wrote is replaced as ever.
    const QByteArray foreignBytes = fileBytes(foreign);
    const Run overForeign = runDirect({path(u"fremd.vtf"_s)});
    QCOMPARE(overForeign.exitCode, 1);
    QCOMPARE(overForeign.err,
             u"Die Seite %1 hat nicht Vintrel geschrieben und wird nicht ersetzt; --force ersetzt sie.\n"_s.arg(foreign)
                 .toUtf8());
    QCOMPARE(fileBytes(foreign), foreignBytes);
    // Once --force has replaced the page, it is one that Vintrel wrote.
    QCOMPARE(runDirect({path(u"fremd.vtf"_s), u"--force"_s}).exitCode, 0);
    QVERIFY(fileBytes(foreign).contains("togglediv"));
    // Now it may be replaced without --force, and that in turn by either form: classic, accessible
    // and classic again. Each form has to be recognised as Vintrel's own.
    QCOMPARE(runDirect({path(u"fremd.vtf"_s)}).exitCode, 0);
    QCOMPARE(runDirect({u"--accessible"_s, path(u"fremd.vtf"_s)}).exitCode, 0);
    QCOMPARE(runDirect({path(u"fremd.vtf"_s)}).exitCode, 0);
    // Puts the foreign page back, as the attempt to write onto it further down needs it.
    QVERIFY(putFile(foreign, foreignBytes));

    const QString empty = path(u"leer.htm"_s);
    // The text has an umlaut in Windows-1252 but no list, so there is nothing to make a menu from
    // and no project may appear.
    QVERIFY(putFile(empty, "<p>Kein Men\xFC</p>"));
    const Run noMenu = runDirect({u"--import"_s, empty});
    QCOMPARE(noMenu.exitCode, 1);
    QCOMPARE(noMenu.err, QByteArray("Die Seite enth\xC3\xA4lt keine Liste mit Links.\n"));
    QVERIFY(!QFile::exists(path(u"leer.vtf"_s)));

    // The page is never one of the files written, not even with --force.
    const Run ontoPage = runDirect({u"--import"_s, foreign, u"-o"_s, foreign, u"--force"_s});
    QCOMPARE(ontoPage.exitCode, 1);
    QCOMPARE(ontoPage.err,
             u"Die Seite %1 ist eine Datei des Projekts und wird nicht überschrieben.\n"_s.arg(foreign).toUtf8());
    QCOMPARE(fileBytes(foreign), QByteArray("<ul>\n<li><a href=\"a.htm\">A;B</a></li></ul>"));

    const Run missing = runDirect({u"--import"_s, path(u"keine.htm"_s)});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.err, u"Datei %1 kann nicht geöffnet werden.\n"_s.arg(path(u"keine.htm"_s)).toUtf8());
}

// A disk that takes no more than 16 bytes a file: no project at all, or the old one as it was.
void TestCli::importAllOrNothing() {
    // A folder of its own, so that the list of files in it can be checked exactly.
    QTemporaryDir dir;
    const QString page = dir.filePath(u"seite.htm"_s);
    QVERIFY(putFile(page, m_page));
    const Run fresh = runProgram({u"--import"_s, page}, Surroundings::FullDisk);
    QCOMPARE(fresh.exitCode, 1);
    QVERIFY(!fresh.err.isEmpty());
    // Only the page is left: no half project and no temporary.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"seite.htm"_s});

    // The old project is put there by the test itself, so the limit on the program does not affect
    // it.
    const QMap<QString, QByteArray> old{
        {u"seite.vtf"_s, "Alt\r\n"}, {u"seite.vtr"_s, "Alt;alt.htm;;no\r\n"}, {u"seite.vts"_s, "[Main]\r\n"}};
    for (auto it = old.begin(); it != old.end(); ++it)
        QVERIFY(putFile(dir.filePath(it.key()), it.value()));
    // --force gives leave to replace the three files. As writing fails, they still have to keep
    // their old contents.
    const Run forced = runProgram({u"--force"_s, u"--import"_s, page}, Surroundings::FullDisk);
    QCOMPARE(forced.exitCode, 1);
    for (auto it = old.begin(); it != old.end(); ++it)
        QCOMPARE(fileBytes(dir.filePath(it.key())), it.value());
    // The page and the three project files make four. A fifth would be a temporary left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

namespace {

// A site's header nav as the site wrote it on `page`, its link marked "active", with links from the page's folder.
QByteArray headerNav(const QString& page, bool markedCurrent = false) {
    // A page in a folder needs one step up to reach the others. For a page at the top this is
    // empty.
    const QString up = page.contains(u'/') ? u"../"_s : QString();
    QByteArray nav = "<nav class=\"site-nav\">\r\n  <ul class=\"navigation-menu-list\">\r\n";
    // File and name of the three entries, with the file as seen from the top of the site.
    for (const auto& [file, name] : {std::pair{u"index.htm"_s, "Start"},
                                     {u"about.htm"_s, "\xDC"
                                                      "ber uns"},
                                     {u"sub/team.htm"_s, "Team"}}) {
        // Only the link of the page itself gets the extra class "active".
        const bool own = file == page;
        // From sub/team.htm, a link into the same folder loses the four characters "sub/" and
        // becomes "team.htm", while about.htm becomes "../about.htm". From index.htm the path
        // stays "sub/team.htm". markedCurrent adds the aria-current attribute that --into is
        // expected to write.
        nav += "    <li class=\"menu-item\"><a class=\"menu-link" + QByteArray(own ? " active" : "") + "\" href=\"" +
               (page.contains(u'/') && file.startsWith(u"sub/"_s) ? file.sliced(4) : up + file).toUtf8() + "\"" +
               (own && markedCurrent ? " aria-current=\"page\"" : "") + ">" + name + "</a></li>\r\n";
    }
    return nav + "  </ul>\r\n</nav>";
}

// The page in Windows-1252 that declares it, the nav between markers.
QByteArray markedSitePage(const QByteArray& nav) {
    // The markers touch the nav with no line break between, so the test also sees whether --into
    // adds or drops one.
    return "<!DOCTYPE html>\r\n<html lang=\"de\"><head><meta charset=\"windows-1252\"><title>x</title>\r\n"
           "<link rel=\"stylesheet\" href=\"site.css\"></head>\r\n<body>\r\n<header><!-- vintrel-menu -->" +
           nav + "<!-- /vintrel-menu --></header>\r\n<p>Text</p>\r\n</body></html>\r\n";
}

// The same three files as in headerNav(), so each page finds its own link there.
const QStringList kSitePages{u"index.htm"_s, u"about.htm"_s, u"sub/team.htm"_s};

} // namespace

// "style" is the value put in for sitestyle after the import. Empty leaves the file as the import
// wrote it.
void TestCli::importKeepsTheSitesMarkup_data() {
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<bool>("ownLook");
    QTest::addColumn<bool>("bar");
    QTest::newRow("as the site, the import's default") << QByteArray() << false << false;
    QTest::newRow("own look, column") << QByteArray("1") << true << false;
    QTest::newRow("own look, bar") << QByteArray("2") << true << true;
}

// A page with a header nav through --import and --into: the project keeps the site's markup, and the menu comes
// back in it on every page, or in the project's own look when the settings file chooses that.
void TestCli::importKeepsTheSitesMarkup() {
    QFETCH(QByteArray, style);
    QFETCH(bool, ownLook);
    QFETCH(bool, bar);
    QTemporaryDir dir;
    const QString site = dir.filePath(u"site"_s);
    QVERIFY(QDir().mkpath(site + u"/sub"_s));
    // The pages start without aria-current. It appears only once --into has written the menu.
    for (const QString& page : kSitePages)
        QVERIFY(putFile(site + u'/' + page, markedSitePage(headerNav(page))));
    // The project lies in a folder beside the site and not in it, so its links cannot be right by
    // taking the project's folder as their start.
    const QString project = dir.filePath(u"projekt/menu.vtf"_s);
    QVERIFY(QDir().mkpath(dir.filePath(u"projekt"_s)));

    // Imports the page in the folder sub, the harder case: its links lead upwards with "../".
    const Run imported = runProgram({u"--import"_s, site + u"/sub/team.htm"_s, u"-o"_s, project});
    QCOMPARE(imported.err, QByteArray());
    QCOMPARE(imported.out, QByteArray());
    QCOMPARE(imported.exitCode, 0);
    const QString settingsFile = dir.filePath(u"projekt/menu.vts"_s);
    QByteArray settings = fileBytes(settingsFile);
    // The markup of the site is kept in a section of its own ahead of [Main], and sitestyle=0
    // stands for using it.
    QVERIFY(settings.startsWith("[Website]\r\n"));
    QVERIFY(settings.contains("\r\nsitestyle=0\r\n"));
    QVERIFY(settings.contains("\r\n[Main]\r\n"));
    // Links are stored as that page has them, seen from the folder sub: two with "../" and
    // team.htm without a folder.
    QCOMPARE(fileBytes(dir.filePath(u"projekt/menu.vtr"_s)),
             QByteArray("Start;../index.htm;;no\r\n\xDC"
                        "ber uns;../about.htm;;no\r\nTeam;team.htm;;no\r\n"));
    // The change is made by hand in the file, as a user choosing another look would make it. Line
    // breaks are part of the search so that exactly this key is met.
    if (!style.isEmpty())
        QVERIFY(putFile(settingsFile, settings.replace("\r\nsitestyle=0\r\n", "\r\nsitestyle=" + style + "\r\n")));

    const Run into = runProgram({u"--into"_s, site, project});
    QCOMPARE(into.err, QByteArray());
    QCOMPARE(into.exitCode, 0);
    for (const QString& page : kSitePages) {
        const QByteArray bytes = fileBytes(site + u'/' + page);
        if (!ownLook) {
            // The site's own markup, the page's link marked the site's way and with aria-current.
            QCOMPARE(bytes, markedSitePage(headerNav(page, true)));
            continue;
        }
        // In its own look the nav carries Vintrel's class, the page refers to the shared style
        // sheet, and the site's list is gone.
        QVERIFY2(bytes.contains("<nav class=\"vintrel-menu\""), bytes.constData());
        QVERIFY(bytes.contains("vintrel-menu.css"));
        QVERIFY(!bytes.contains("navigation-menu-list"));
    }
    // The shared files are written only when a page uses them. With the site's own markup none may
    // be added to the site.
    QCOMPARE(QFile::exists(site + u"/vintrel-menu.css"_s), ownLook);
    QCOMPARE(QFile::exists(site + u"/vintrel-menu.js"_s), ownLook);
    // Column and bar differ in this one line of the script, which follows sitestyle: 2 gives the
    // bar.
    if (ownLook)
        QCOMPARE(fileBytes(site + u"/vintrel-menu.js"_s).contains("var bar = true;"), bar);
    // The links lead from the imported page's folder, where the check finds each of them.
    const Run check = runProgram({u"--check"_s, project});
    QCOMPARE(check.out, QByteArray());
    QCOMPARE(check.exitCode, 0);
}

// Vintrel's own page keeps no site markup: the import writes the settings file the window writes for the same
// project, without a section [Website], and --into writes Vintrel's menu with its shared files.
void TestCli::importWithoutMarkupWritesTheFilesAsBefore() {
    QTemporaryDir dir;
    const QString page = dir.filePath(u"out.htm"_s);
    QVERIFY(putFile(page, m_page));
    // -o chooses the name of the new project, while the page read is still entered as its output
    // file.
    const Run imported = runProgram({u"--import"_s, page, u"-o"_s, dir.filePath(u"neu.vtf"_s)});
    QCOMPARE(imported.exitCode, 0);
    FormFixture window;
    window.load(m_project);
    // The import names the page it has read as the project's page. The window has to be given the
    // same one before the two settings files can match.
    window.form.outputFile.setText(page);
    window.form.saveProject(dir.filePath(u"fenster.vtf"_s));
    // A dialog would mean that loading or saving failed, and the comparison below would then say
    // nothing.
    QVERIFY(window.dialogs.shown.empty());
    const QByteArray settings = fileBytes(dir.filePath(u"neu.vts"_s));
    QCOMPARE(settings, fileBytes(dir.filePath(u"fenster.vts"_s)));
    QVERIFY(!settings.contains("[Website]"));
    QVERIFY(!settings.contains("sitestyle"));
    // Only the outline can be compared with the first project. Its records have the link of Home,
    // which the classic page does not show.
    QCOMPARE(fileBytes(dir.filePath(u"neu.vtf"_s)), fileBytes(m_project));

    const QString site = makeSite(dir.filePath(u"site"_s));
    const Run into = runProgram({u"--into"_s, site, dir.filePath(u"neu.vtf"_s)});
    QCOMPARE(into.exitCode, 0);
    // With no markup kept there is nothing of the site's to write, so the pages get Vintrel's own
    // menu with both shared files.
    QVERIFY(fileBytes(site + u"/index.htm"_s).contains("<nav class=\"vintrel-menu\""));
    QVERIFY(QFile::exists(site + u"/vintrel-menu.css"_s));
    QVERIFY(QFile::exists(site + u"/vintrel-menu.js"_s));
}

// Runs without a display: the window used for comparison is set up and clicked in code only.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
