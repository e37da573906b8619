// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/pagesettings.h"
#include "core/project/check.h"
#include "core/project/settingsfile.h"
#include "menuoutline.h"
#include "testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vintrel;

// Makes PageForm a type QVariant can hold. QTest keeps the cells of its data tables as QVariant,
// so the "form" column of plantedFaults_data() and the matching QFETCH rest on this.
Q_DECLARE_METATYPE(vintrel::PageForm)

namespace {

// A project in a folder of its own: PROJEKT.vtf with its record list and settings file beside it, the page at
// site/index.htm, and in site/ the file each item links to ("A" links "a.htm"), except for names that start
// with "X".
struct Project {
    // Removed with everything in it when the Project is destroyed, so each test row starts from an
    // empty folder.
    QTemporaryDir dir;
    MenuTree tree;
    // Paired with the tree by position alone: record n belongs to item n. Tests that fill both by
    // hand have to keep them in step.
    LineList records;
    // Holds the defaults until useSettingsFile() or the test itself sets values. The check takes
    // values from here and uses the settings file to find the line of a key.
    PageSettings settings;
    // Tests change outputFile in here to move the folder from which links are resolved.
    CheckFiles files;

    // In the outline a comma separates items and parentheses hold children. An item may spell out
    // its whole record, as in "B;b.htm;;0", otherwise its link is made from its name. With
    // recordsKept at -1 the record list stays whole, while 0 or more cuts it to that many lines
    // before extraRecords are added.
    explicit Project(QStringView outline, const QStringList& extraRecords = {}, int recordsKept = -1) {
        // Only names the files. PROJEKT.vtf and the page are not written here, since the check
        // works on the tree and records in memory.
        files = checkFiles(path(u"PROJEKT.vtf"_s), path(u"site/index.htm"_s));
        QDir(dir.path()).mkpath(u"site"_s);
        QStringList lines = buildMenu(tree, outline);
        // The linked files are made from the full list, before recordsKept shortens it. Links of
        // extraRecords get no file, and the rows using them expect no link-missing for them
        // either.
        for (const QString& line : lines) {
            const QString link = recordField(kLinkField, line);
            // An "X" name is how a row asks for a missing file. Blank links name no file, and a
            // colon marks a scheme such as "javascript:", which must not become a file name.
            if (!recordField(kNameField, line).startsWith(u'X') && !link.trimmed().isEmpty() && !link.contains(u':'))
                touch(u"site/"_s + link);
        }
        // Tests for >= 0 and not > 0, because 0 is a case of its own: a project with items and no
        // records at all. The count must not exceed the number of items.
        if (recordsKept >= 0)
            lines = lines.first(recordsKept);
        records.setLines(lines + extraRecords);
    }

    QString path(const QString& relative) const { return dir.filePath(relative); }
    // Makes missing folders on the way, so a test can name a nested file straight off. A failing
    // QVERIFY leaves only this helper: the test is marked as failed, but its caller goes on.
    void touch(const QString& relative) const {
        QDir(dir.path()).mkpath(QFileInfo(path(relative)).path());
        QVERIFY(putFile(path(relative), "x"));
    }
    // The settings as loading this settings file gives them.
    void useSettingsFile(const QByteArray& bytes) {
        // The file stays on disk after loading because the check looks up the line numbers of its
        // keys there.
        QVERIFY(putFile(files.settings, bytes));
        // readSettingsFile() reports each value with a row number, which is used as an index into
        // this table to find the setting it belongs to.
        const auto table = pageSettingTable();
        readSettingsFile(files.settings,
                         [&](std::size_t row, const SettingValue& value) { table[row].set(settings, value); });
    }
    // Runs on the current state of all members, so tests set up everything first. The classic page
    // is the default form.
    std::vector<Finding> check(PageForm form = PageForm::Classic) const {
        return checkProject(tree, records, settings, files, form);
    }
};

// "vtf:3:Fehler:link-missing": what a script reads of a finding.
QStringList briefly(const std::vector<Finding>& findings) {
    // Keeps only the suffix of the file, since the temporary folder has another name on each run.
    // "vtf" stands for the outline, "vtr" for the records and "vts" for the settings.
    QStringList result;
    for (const Finding& f : findings) {
        // This form of arg() takes strings only and fills all four places in one pass, hence the
        // QString::number() around the line.
        result.append(u"%1:%2:%3:%4"_s.arg(QFileInfo(f.file).suffix(), QString::number(f.line),
                                           f.kind == FindingKind::Error ? u"Fehler"_s : u"Warnung"_s, f.code));
    }
    return result;
}

// For tests in which only the kind of fault matters and not its place.
QStringList codes(const std::vector<Finding>& findings) {
    QStringList result;
    for (const Finding& f : findings)
        result.append(f.code);
    return result;
}

} // namespace

// Each test slot runs once for every row of the slot with the same name and "_data" at its end.
// Nothing is kept between rows, as each builds its own Project. The class is declared in this
// source file, which is why the moc output is included at the end.
class TestCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plantedFaults_data();
    void plantedFaults();
    void linkResolution_data();
    void linkResolution();
    void linksWithoutOutputFileResolveBesideTheProject();
    void pageFolderReachedThroughLinkJudgedAsTheSiteUpdate();
    void manyLinksIntoOneFolder();
    void contrastRatios_data();
    void contrastRatios();
    void writtenColoursOnly_data();
    void writtenColoursOnly();
    void settingsKeyLine_data();
    void settingsKeyLine();
    void findingLine();
    void writesNoFile();
    void deepOutline();
};

// Each row plants its faults through the outline, the record list or the settings file and lists
// the findings in the order expected. The two exit statuses follow one rule throughout: an error
// gives 1 in both, warnings alone give 0 and become 1 only when strict, and no finding gives 0.
void TestCheck::plantedFaults_data() {
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QStringList>("extraRecords");
    QTest::addColumn<int>("recordsKept");
    QTest::addColumn<QByteArray>("settingsFile");
    QTest::addColumn<PageForm>("form");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<int>("strictExitStatus");

    const PageForm classic = PageForm::Classic;
    // Null, not merely empty: plantedFaults() tests isNull() and then writes no settings file.
    const QByteArray noSettings;
    QTest::newRow("clean") << u"A(A1,A2),B"_s << QStringList() << -1 << noSettings << classic << QStringList() << 0
                           << 0;
    // The picture is a.htm, which the fixture has put into site/ for the item A. What counts is
    // that the file exists beside the page, not what it holds.
    QTest::newRow("clean, settings written")
        << u"A(A1,A2),B"_s << QStringList() << -1
        << "[Main]\r\npanel1=clBlack\r\nfontcolorstandard=0\r\npanel2=$FFFFE0\r\nbgroundstandard=0\r\n"
           "picfile=a.htm\r\npicstandard=0\r\n"_ba
        << classic << QStringList() << 0 << 0;

    QTest::newRow("link-missing") << u"A(A1,X1),B"_s << QStringList() << -1 << noSettings << classic
                                  << QStringList{u"vtf:3:Fehler:link-missing"_s} << 1 << 1;
    QTest::newRow("link-missing, top-level item") << u"A(A1),X"_s << QStringList() << -1 << noSettings << classic
                                                  << QStringList{u"vtf:3:Fehler:link-missing"_s} << 1 << 1;
    // A block is a toggle in the page: its link is never written, so it is never followed.
    QTest::newRow("block's own link not followed")
        << u"X(A1)"_s << QStringList() << -1 << noSettings << classic << QStringList() << 0 << 0;
    // The accessible page writes it before the block's button: it is followed there like every other link.
    QTest::newRow("block's own link, accessible page")
        << u"X(A1)"_s << QStringList() << -1 << noSettings << PageForm::Accessible
        << QStringList{u"vtf:1:Fehler:link-missing"_s} << 1 << 1;
    // Counterpart to the row above: with a blank link there is nothing to follow, and a block
    // without a link is not reported as link-empty either.
    QTest::newRow("block without a link, accessible page")
        << u"X;;;0(A1)"_s << QStringList() << -1 << noSettings << PageForm::Accessible << QStringList() << 0 << 0;
    // Comment lines and section headers count as lines: the comment is 1, [Main] 2, filename 3 and
    // picfile 4.
    QTest::newRow("picture-missing") << u"A"_s << QStringList() << -1
                                     << "; Vintrel\r\n[Main]\r\nfilename=x\r\npicfile=bg.gif\r\npicstandard=0\r\n"_ba
                                     << classic << QStringList{u"vts:4:Fehler:picture-missing"_s} << 1 << 1;
    QTest::newRow("picture Standard: not written, not checked")
        << u"A"_s << QStringList() << -1 << "[Main]\r\npicfile=bg.gif\r\npicstandard=1\r\n"_ba << classic
        << QStringList() << 0 << 0;

    QTest::newRow("name-duplicate") << u"A(A1),B,A(A2)"_s << QStringList() << -1 << noSettings << classic
                                    << QStringList{u"vtf:4:Fehler:name-duplicate"_s} << 1 << 1;
    QTest::newRow("name-duplicate, three times")
        << u"A(A1),A(A2),A(B)"_s << QStringList() << -1 << noSettings << classic
        << QStringList{u"vtf:3:Fehler:name-duplicate"_s, u"vtf:5:Fehler:name-duplicate"_s} << 1 << 1;
    QTest::newRow("name-duplicate, accessible page")
        << u"A(A1),B,A(A2)"_s << QStringList() << -1 << noSettings << PageForm::Accessible << QStringList() << 0 << 0;
    // Only blocks get an id from their name.
    QTest::newRow("same name, not both blocks")
        << u"A(A1),A,B(A1)"_s << QStringList() << -1 << noSettings << classic << QStringList() << 0 << 0;
    // "A" and "a" count as different names, so the comparison must stay case-sensitive.
    QTest::newRow("names differing in case")
        << u"A(A1),a(A2)"_s << QStringList() << -1 << noSettings << classic << QStringList() << 0 << 0;

    QTest::newRow("name-breaks-toggle") << u"A,100%(A1)"_s << QStringList() << -1 << noSettings << classic
                                        << QStringList{u"vtf:2:Fehler:name-breaks-toggle"_s} << 1 << 1;
    // The blank link keeps the accessible page from following a link of this block, which leaves
    // the percent sign in the name as the only thing to judge.
    QTest::newRow("name-breaks-toggle, accessible page")
        << u"A,100%;;;0(A1)"_s << QStringList() << -1 << noSettings << PageForm::Accessible << QStringList() << 0 << 0;
    // The link is spelled out as a1.htm, a file that A1 already provides, so the percent sign
    // stands in the name alone.
    QTest::newRow("% in a link's name is harmless")
        << u"A(A1,100%;a1.htm;;0)"_s << QStringList() << -1 << noSettings << classic << QStringList() << 0 << 0;

    QTest::newRow("records-mismatch, more records")
        << u"A(A1),B"_s << QStringList{u"C;c.htm;;0"_s, u"D;d.htm;;0"_s} << -1 << noSettings << classic
        << QStringList{u"vtr:4:Fehler:records-mismatch"_s} << 1 << 1;
    QTest::newRow("records-mismatch, fewer records") << u"A(A1),B,C"_s << QStringList() << 2 << noSettings << classic
                                                     << QStringList{u"vtf:3:Fehler:records-mismatch"_s} << 1 << 1;
    QTest::newRow("records-mismatch, no records") << u"A"_s << QStringList() << 0 << noSettings << classic
                                                  << QStringList{u"vtf:1:Fehler:records-mismatch"_s} << 1 << 1;

    QTest::newRow("name-empty") << u"A,;b.htm;;0"_s << QStringList() << -1 << noSettings << classic
                                << QStringList{u"vtf:2:Warnung:name-empty"_s} << 0 << 1;
    QTest::newRow("link-empty") << u"A(A1,A2;;;0)"_s << QStringList() << -1 << noSettings << classic
                                << QStringList{u"vtf:3:Warnung:link-empty"_s} << 0 << 1;
    QTest::newRow("link of blanks is empty") << u"A, B;  ;;0"_s << QStringList() << -1 << noSettings << classic
                                             << QStringList{u"vtf:2:Warnung:link-empty"_s} << 0 << 1;
    // The scheme is recognised whatever its case. Only link-unsafe is expected, without a
    // link-missing beside it, because a link with a scheme is not looked up as a file.
    QTest::newRow("link-unsafe, javascript") << u"A,B;JavaScript:void 0;;0"_s << QStringList() << -1 << noSettings
                                             << classic << QStringList{u"vtf:2:Warnung:link-unsafe"_s} << 0 << 1;
    QTest::newRow("link-unsafe, data") << u"A(A1;DATA:text/html;;0)"_s << QStringList() << -1 << noSettings << classic
                                       << QStringList{u"vtf:2:Warnung:link-unsafe"_s} << 0 << 1;
    // A browser drops the blanks in front and the TAB inside before it looks for the scheme.
    QTest::newRow("link-unsafe, disguised") << u"A,B; java\tscript:void 0;;0"_s << QStringList() << -1 << noSettings
                                            << classic << QStringList{u"vtf:2:Warnung:link-unsafe"_s} << 0 << 1;

    QTest::newRow("contrast") << u"A"_s << QStringList() << -1
                              << "[Main]\r\npanel1=$777777\r\nfontcolorstandard=0\r\n"_ba << classic
                              << QStringList{u"vts:2:Warnung:contrast"_s} << 0 << 1;
    QTest::newRow("contrast, key missing")
        << u"A"_s << QStringList() << -1 << "[Main]\r\npanel2=clBlack\r\nbgroundstandard=0\r\nlinkstandard=0\r\n"_ba
        << classic << QStringList{u"vts:0:Warnung:contrast"_s} << 0 << 1;

    QTest::newRow("level-three") << u"A(A1(A11)),B"_s << QStringList() << -1 << noSettings << classic
                                 << QStringList{u"vtf:3:Warnung:level-three"_s} << 0 << 1;
    // Each item below the second level gets its own warning, so A11 and A111 are both listed under
    // the same code.
    QTest::newRow("level-four") << u"A(A1(A11(A111)))"_s << QStringList() << -1 << noSettings << classic
                                << QStringList{u"vtf:3:Warnung:level-three"_s, u"vtf:4:Warnung:level-three"_s} << 0
                                << 1;
    QTest::newRow("level-four in the accessible page, which nests it")
        << u"A(A1(A11(A111)))"_s << QStringList() << -1 << noSettings << PageForm::Accessible << QStringList() << 0
        << 0;

    QTest::newRow("several, ordered by file and line")
        << u"X(A1(A11)),;a.htm;;0,X(B1)"_s << QStringList{u"Z;z.htm;;0"_s} << -1
        << "[Main]\r\npicfile=no.gif\r\npicstandard=0\r\npanel6=clWhite\r\nhoverstandard=0\r\n"_ba << classic
        << QStringList{u"vtf:3:Warnung:level-three"_s,    u"vtf:4:Warnung:name-empty"_s,
                       u"vtf:5:Fehler:name-duplicate"_s,  u"vtr:7:Fehler:records-mismatch"_s,
                       u"vts:2:Fehler:picture-missing"_s, u"vts:4:Warnung:contrast"_s}
        << 1 << 1;
}

// The project is built, the settings are loaded if the row has any, and the same list of findings
// is then put to checkExitStatus() twice, lenient and strict.
void TestCheck::plantedFaults() {
    QFETCH(QString, outline);
    QFETCH(QStringList, extraRecords);
    QFETCH(int, recordsKept);
    QFETCH(QByteArray, settingsFile);
    QFETCH(PageForm, form);
    QFETCH(QStringList, expected);
    QFETCH(int, exitStatus);
    QFETCH(int, strictExitStatus);

    Project project(outline, extraRecords, recordsKept);
    if (!settingsFile.isNull())
        project.useSettingsFile(settingsFile);
    const std::vector<Finding> findings = project.check(form);
    QCOMPARE(briefly(findings), expected);
    QCOMPARE(checkExitStatus(findings, false), exitStatus);
    QCOMPARE(checkExitStatus(findings, true), strictExitStatus);
}

// A false in "missing" covers two cases: the file was found, or the link is of a kind that is
// never looked up. linkResolution() makes the files these rows count on, so a name added here may
// need a file there.
void TestCheck::linkResolution_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("missing");

    // The page is site/de/index.htm.
    QTest::newRow("same folder") << u"page.htm"_s << false;
    QTest::newRow("same folder, missing") << u"nothere.htm"_s << true;
    QTest::newRow("dot") << u"./page.htm"_s << false;
    QTest::newRow("parent folder") << u"../img/a.gif"_s << false;
    QTest::newRow("parent folder, missing") << u"../img/b.gif"_s << true;
    // Two steps up from site/de lead to the project's own folder, where the test has put
    // PROJEKT.vtf.
    QTest::newRow("not beside the project") << u"../../PROJEKT.vtf"_s << false;
    QTest::newRow("sub-folder") << u"sub/x.htm"_s << false;
    QTest::newRow("sub-folder, missing") << u"sub/y.htm"_s << true;
    QTest::newRow("down and up") << u"sub/../page.htm"_s << false;
    QTest::newRow("Windows separator") << u"sub\\x.htm"_s << false;
    QTest::newRow("name case counts") << u"Page.htm"_s << true;
    // This file is not on disk. It is the page about to be generated, so a link to it counts as
    // good.
    QTest::newRow("the page itself, not yet written") << u"index.htm"_s << false;

    // A link to a folder needs an index.htm or index.html in it, with or without the slash at its
    // end. A folder holding only other files counts as missing.
    QTest::newRow("folder with index.htm") << u"folder"_s << false;
    QTest::newRow("folder with index.htm, slash") << u"folder/"_s << false;
    QTest::newRow("folder with index.html") << u"folder2/"_s << false;
    QTest::newRow("folder without index") << u"empty/"_s << true;
    QTest::newRow("folder without index, no slash") << u"empty"_s << true;
    // The slash asks for a folder, so the file page.htm does not satisfy it.
    QTest::newRow("file taken for a folder") << u"page.htm/"_s << true;

    // The bytes C3 A4 are "ä" in UTF-8 and 20 is the blank, so this names the same file as the
    // next row does.
    QTest::newRow("percent-encoded name") << u"%C3%A4%20b.htm"_s << false;
    QTest::newRow("name as typed") << u"ä b.htm"_s << false;
    QTest::newRow("percent sign encoded") << u"50%25.htm"_s << false;
    QTest::newRow("percent-encoded, missing") << u"%C3%A4%20c.htm"_s << true;

    QTest::newRow("query") << u"page.htm?x=1&y=2"_s << false;
    QTest::newRow("query, missing") << u"nothere.htm?x=1"_s << true;
    QTest::newRow("fragment") << u"page.htm#top"_s << false;
    // The "#" comes first, so all of "a?b" is fragment and no query begins at the question mark.
    QTest::newRow("fragment with ?") << u"sub/x.htm#a?b"_s << false;
    QTest::newRow("query then fragment") << u"page.htm?q#top"_s << false;
    // "%3F" is a "?" in the name, not the start of a query.
    QTest::newRow("encoded question mark") << u"page.htm%3Fx"_s << true;

    // Never looked up.
    QTest::newRow("http") << u"http://example.invalid/none.htm"_s << false;
    QTest::newRow("https") << u"HTTPS://example.invalid/none.htm"_s << false;
    QTest::newRow("mailto") << u"mailto:web@example.invalid"_s << false;
    QTest::newRow("fragment only") << u"#nothere"_s << false;
    QTest::newRow("query only") << u"?nothere"_s << false;
    QTest::newRow("site root") << u"/none.htm"_s << false;
    QTest::newRow("Windows drive") << u"C:\\web\\none.htm"_s << false;
}

// Item and record are set directly and not through an outline, so that the link enters the record
// exactly as the row gives it.
void TestCheck::linkResolution() {
    QFETCH(QString, link);
    QFETCH(bool, missing);

    Project project(u""_s);
    // Moves the page one folder down, so that "../" still has somewhere to lead inside site/. The
    // page itself is not created, which the row for index.htm needs.
    project.files.outputFile = project.path(u"site/de/index.htm"_s);
    for (const QString& file :
         {u"site/de/page.htm"_s, u"site/img/a.gif"_s, u"site/de/sub/x.htm"_s, u"site/de/folder/index.htm"_s,
          u"site/de/folder2/index.html"_s, u"site/de/empty/other.htm"_s, u"site/de/ä b.htm"_s, u"site/de/50%.htm"_s})
        project.touch(file);
    QVERIFY(putFile(project.path(u"PROJEKT.vtf"_s), "L\r\n"));
    project.tree.addChild(nullptr, u"L"_s);
    project.records.setLines({u"L;"_s + link + u";;0"_s});

    const std::vector<Finding> findings = project.check();
    QCOMPARE(codes(findings), missing ? QStringList{u"link-missing"_s} : QStringList());
    if (missing) {
        // Names the item and the link as written.
        QVERIFY2(findings[0].text.contains(u"\"L\""_s) && findings[0].text.contains(u'"' + link + u'"'),
                 qPrintable(findings[0].text));
    }
}

// With no page named, links start from the folder of PROJEKT.vtf. b.htm is put there and found.
// a.htm exists only in site/ and is therefore missing now, as X is anywhere.
void TestCheck::linksWithoutOutputFileResolveBesideTheProject() {
    Project project(u"A,B,X"_s);
    project.files.outputFile.clear();
    project.touch(u"b.htm"_s);
    QCOMPARE(briefly(project.check()), (QStringList{u"vtf:1:Fehler:link-missing"_s, u"vtf:3:Fehler:link-missing"_s}));
}

void TestCheck::pageFolderReachedThroughLinkJudgedAsTheSiteUpdate() {
    // The page's folder site/de is reached as alias/de; "../img/a.gif" leads to site/img, where --into finds it.
    Project project(u""_s);
    project.touch(u"site/img/a.gif"_s);
    project.touch(u"site/de/page.htm"_s);
    QVERIFY(QDir(project.dir.path()).mkpath(u"alias"_s));
    // The second argument is the symbolic link that is made. Taken by its spelling, "../img" from
    // alias/de would be alias/img, which does not exist, so the test passes only if the folder
    // behind the link is used.
    QVERIFY(QFile::link(project.path(u"site/de"_s), project.path(u"alias/de"_s)));
    project.files.outputFile = project.path(u"alias/de/index.htm"_s);
    QVERIFY(putFile(project.path(u"PROJEKT.vtf"_s), "A\r\nB\r\nC\r\n"));
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s})
        project.tree.addChild(nullptr, name);
    project.records.setLines({u"A;../img/a.gif;;0"_s, u"B;index.htm;;0"_s, u"C;page.htm;;0"_s});
    QCOMPARE(codes(project.check()), QStringList());
}

void TestCheck::manyLinksIntoOneFolder() {
    // Enough links into one folder that it is read as a whole; what is found must not change by that.
    Project project(u""_s);
    QStringList lines;
    for (int i = 0; i < 40; ++i) {
        project.tree.addChild(nullptr, u"P"_s);
        lines.append(u"P;p%1.htm;;0"_s.arg(i));
        if (i != 7)
            project.touch(u"site/p%1.htm"_s.arg(i));
    }
    project.touch(u"site/sub/index.htm"_s);
    project.touch(u"site/bare/other.htm"_s);
    // Three kinds of symbolic link: to a file that exists, to one that does not, and to a folder
    // with an index page.
    QVERIFY(QFile::link(project.path(u"site/p0.htm"_s), project.path(u"site/link.htm"_s)));
    QVERIFY(QFile::link(project.path(u"site/gone.htm"_s), project.path(u"site/dangling.htm"_s)));
    QVERIFY(QFile::link(project.path(u"site/sub"_s), project.path(u"site/sublink"_s)));
    for (const QString& link : {u"link.htm"_s, u"dangling.htm"_s, u"sub"_s, u"sub/"_s, u"sublink/"_s, u"bare/"_s,
                                u"sub.htm"_s, u"P0.htm"_s}) {
        project.tree.addChild(nullptr, u"P"_s);
        lines.append(u"P;"_s + link + u";;0"_s);
    }
    QStringList expected{u"vtf:8:Fehler:link-missing"_s, u"vtf:42:Fehler:link-missing"_s,
                         u"vtf:46:Fehler:link-missing"_s, u"vtf:47:Fehler:link-missing"_s,
                         u"vtf:48:Fehler:link-missing"_s};
    // And as many into a folder that is not there.
    for (int i = 0; i < 20; ++i) {
        project.tree.addChild(nullptr, u"P"_s);
        lines.append(u"P;gone/p%1.htm;;0"_s.arg(i));
        // The record has just been appended, so the size of the list is already its line number:
        // 49 for the first and 68 for the last.
        expected.append(u"vtf:%1:Fehler:link-missing"_s.arg(lines.size()));
    }
    project.records.setLines(lines);
    QCOMPARE(briefly(project.check()), expected);
}

// "ratio" is rounded to two places, "shown" is the figure in the finding's text. An empty "shown"
// means that the pair is good enough and no finding may appear.
void TestCheck::contrastRatios_data() {
    QTest::addColumn<std::int32_t>("foreground");
    QTest::addColumn<std::int32_t>("background");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("shown");

    // The largest ratio there is: (1 + 0.05) / (0 + 0.05) = 21. The row below swaps the colours
    // and must give the same.
    QTest::newRow("black on white") << kBlack << kWhite << 21.0 << QString();
    QTest::newRow("white on black") << kWhite << kBlack << 21.0 << QString();
    QTest::newRow("#767676 on white") << std::int32_t(0x767676) << kWhite << 4.54 << QString();
    // Rounds to 4.5 but lies below it.
    QTest::newRow("#777777 on white") << std::int32_t(0x777777) << kWhite << 4.48 << u"4,5"_s;
    // Red has a luminance of 0.2126, so 1.05 / 0.2626 comes to 4.0.
    QTest::newRow("red on white") << kRed << kWhite << 4.0 << u"4,0"_s;
    // Red in the lowest byte: read the other way round, blue would be red.
    QTest::newRow("blue on white") << kBlue << kWhite << 8.59 << QString();
    QTest::newRow("purple on white") << kPurple << kWhite << 9.42 << QString();
    QTest::newRow("same colour") << kPurple << kPurple << 1.0 << u"1,0"_s;
    // The page writes only the low three bytes.
    QTest::newRow("highest byte ignored") << std::int32_t(0x80FFFFFF) << kWhite << 1.0 << u"1,0"_s;
}

void TestCheck::contrastRatios() {
    QFETCH(std::int32_t, foreground);
    QFETCH(std::int32_t, background);
    QFETCH(double, ratio);
    QFETCH(QString, shown);

    // Rounds to the two places the table gives, as 4.478 becomes 4.48, so that the comparison does
    // not hang on further digits.
    QCOMPARE(std::round(contrastRatio(foreground, background) * 100) / 100, ratio);

    Project project(u"A"_s);
    project.settings.textColor = foreground;
    // Only text and background are taken off Standard, so the other colours are not written and at
    // most one contrast finding can come up.
    project.settings.textColorStandard = false;
    project.settings.backgroundColor = background;
    project.settings.backgroundColorStandard = false;
    const std::vector<Finding> findings = project.check();
    if (shown.isEmpty()) {
        QCOMPARE(codes(findings), QStringList());
        return;
    }
    QCOMPARE(codes(findings), QStringList{u"contrast"_s});
    // The figure has one decimal place and a German decimal comma.
    QVERIFY2(findings[0].text.contains(u"Kontrast "_s + shown + u":1"_s), qPrintable(findings[0].text));
}

void TestCheck::writtenColoursOnly_data() {
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QStringList>("expected");

    // Every colour is a pale grey on the white the browser shows; only the colours the page writes count.
    QTest::newRow("all Standard") << QString() << QStringList();
    QTest::newRow("text") << u"fontcolorstandard"_s << QStringList{u"vts:3:Warnung:contrast"_s};
    QTest::newRow("link") << u"linkstandard"_s << QStringList{u"vts:4:Warnung:contrast"_s};
    QTest::newRow("visited link") << u"vlinkstandard"_s << QStringList{u"vts:5:Warnung:contrast"_s};
    QTest::newRow("active link: shown only while clicked") << u"alinkstandard"_s << QStringList();
    QTest::newRow("hover") << u"hoverstandard"_s << QStringList{u"vts:7:Warnung:contrast"_s};
    // Against the grey background itself, grey on grey.
    QTest::newRow("background written, no colour on it") << u"bgroundstandard"_s << QStringList();
}

// Adds the one flag of the row to a file that sets all six colours and expects at most the finding
// for that colour.
void TestCheck::writtenColoursOnly() {
    QFETCH(QString, flag);
    QFETCH(QStringList, expected);

    Project project(u"A"_s);
    QByteArray file = "[Main]\r\npanel2=$EEEEEE\r\npanel1=$EEEEEE\r\npanel3=$EEEEEE\r\npanel4=$EEEEEE\r\n"
                      "panel5=$EEEEEE\r\npanel6=$EEEEEE\r\n";
    // The flag goes to the end of the file, which leaves the lines of the colour keys where they
    // were.
    if (!flag.isEmpty())
        file += flag.toLatin1() + "=0\r\n";
    project.useSettingsFile(file);
    QCOMPARE(briefly(project.check()), expected);
}

// Each row holds the key picfile in a different setting, and "line" is where a finding has to
// point. A 0 means that the file has no such key in force.
void TestCheck::settingsKeyLine_data() {
    QTest::addColumn<QByteArray>("settingsFile");
    QTest::addColumn<int>("line");

    QTest::newRow("plain") << "[Main]\r\npicfile=none.gif\r\n"_ba << 2;
    QTest::newRow("case and blanks") << "\r\n  [ mAIN ]  \r\n\t PicFile \t= none.gif\r\n"_ba << 3;
    // A lone LF and a lone CR each end a line, so [Main] is 1, filename 2 and picfile 3.
    QTest::newRow("LF and CR line ends") << "[Main]\nfilename=x\rpicfile=none.gif\n"_ba << 3;
    QTest::newRow("first of two keys") << "[Main]\r\npicfile=none.gif\r\npicfile=other.gif\r\n"_ba << 2;
    QTest::newRow("comment is no key") << "[Main]\r\n;picfile=old.gif\r\npicfile=none.gif\r\n"_ba << 3;
    QTest::newRow("other section") << "[Other]\r\npicfile=x\r\n[Main]\r\npicfile=none.gif\r\n"_ba << 4;
    QTest::newRow("key before any section") << "picfile=x\r\n[Main]\r\npicfile=none.gif\r\n"_ba << 3;
    // The second [Main] is shadowed by the first, keys and all.
    QTest::newRow("repeated section") << "[Main]\r\nfilename=x\r\n[Main]\r\npicfile=none.gif\r\n"_ba << 0;
    QTest::newRow("repeated section, key in first")
        << "[Main]\r\npicfile=none.gif\r\n[Other]\r\n[main]\r\npicfile=x\r\n"_ba << 2;
    QTest::newRow("line without =") << "[Main]\r\npicfile\r\npicfile = none.gif\r\n"_ba << 3;
    QTest::newRow("key missing") << "[Main]\r\nfilename=x\r\n"_ba << 0;
    QTest::newRow("file missing") << QByteArray() << 0;
}

void TestCheck::settingsKeyLine() {
    QFETCH(QByteArray, settingsFile);
    QFETCH(int, line);

    Project project(u"A"_s);
    if (!settingsFile.isNull())
        QVERIFY(putFile(project.files.settings, settingsFile));
    // The setting is put in directly and not read from the file. The finding then comes up in
    // every row, even where the file is missing or does not name the picture, and only the line
    // differs.
    project.settings.backgroundPicture = u"none.gif"_s;
    project.settings.backgroundPictureStandard = false;
    QCOMPARE(briefly(project.check()), QStringList{u"vts:%1:Fehler:picture-missing"_s.arg(line)});
}

// Checks the text form of a finding: file, line, kind, text and the code in brackets. The last two
// values of each Finding do not show up in the line.
void TestCheck::findingLine() {
    const Finding error{
        u"PROJEKT.vtf"_s, 3, FindingKind::Error, u"Eintrag \"100%1\": Link \"x.htm\""_s, u"link-missing"_s, 2, {}};
    // The "%1" in the item's name has to come out unchanged and must not be taken for a place to
    // fill in.
    QCOMPARE(formatFinding(error), u"PROJEKT.vtf:3: Fehler: Eintrag \"100%1\": Link \"x.htm\" [link-missing]"_s);
    const Finding warning{u"dir/PROJEKT.vts"_s, 0,  FindingKind::Warning, u"a\rb\u0081c"_s,
                          u"contrast"_s,        -1, u"panel1"_s};
    // A control character in a name cannot break the one line a finding takes.
    QCOMPARE(formatFinding(warning), u"dir/PROJEKT.vts:0: Warnung: a?b?c [contrast]"_s);
}

// Faults of several kinds are planted so that the check has much to report, and the whole folder
// is then compared before and after.
void TestCheck::writesNoFile() {
    Project project(u"A(A1,X1),;;;0,100%(B1),A(A2(A21))"_s, {u"Z;z.htm;;0"_s});
    project.useSettingsFile("[Main]\r\npicfile=no.gif\r\npicstandard=0\r\npanel1=clWhite\r\nfontcolorstandard=0\r\n");
    // The check needs neither file, but they have to exist for a change to them to be noticed.
    project.touch(u"PROJEKT.vtf"_s);
    project.touch(u"PROJEKT.vtr"_s);
    // Folders are listed too, with their time of change, so even a file made and deleted again
    // during the check can leave a trace. Hidden entries are included to catch leftovers with a
    // dot in front.
    const auto snapshot = [&] {
        QStringList entries;
        QDirIterator it(project.dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            entries.append(info.filePath() + u' ' + QString::number(info.size()) + u' ' +
                           info.lastModified().toString(Qt::ISODateWithMs) + u' ' +
                           QString::fromLatin1(fileBytes(info.filePath()).toHex()));
        }
        // QDirIterator promises no order, so two listings can only be compared once sorted.
        entries.sort();
        return entries;
    };

    // The page stays absent...
    const QStringList before = snapshot();
    // Makes sure the check really ran over the faults. An unchanged folder would prove little if
    // nothing had been found.
    QVERIFY(!project.check().empty());
    QCOMPARE(snapshot(), before);
    QVERIFY(!QFileInfo::exists(project.files.outputFile));

    // ...and one that is there stays byte for byte.
    QVERIFY(putFile(project.files.outputFile, "<html>old</html>"));
    const QStringList withPage = snapshot();
    QVERIFY(!project.check().empty());
    QCOMPARE(snapshot(), withPage);
}

void TestCheck::deepOutline() {
    // An outline may nest as deep as it is long: depths must come without walking up each node's ancestors.
    constexpr int kDepth = 200000;
    Project project(u""_s);
    MenuNode* parent = nullptr;
    QStringList lines;
    for (int i = 0; i < kDepth; ++i) {
        // Each new item becomes the parent of the next, which gives one long chain. The first has
        // a null parent and so stands at the top level.
        parent = project.tree.addChild(parent, u"D"_s);
        lines.append(u"D;d.htm;;0"_s);
    }
    project.touch(u"site/d.htm"_s);
    project.records.setLines(lines);
    const std::vector<Finding> findings = project.check();
    // The first two levels are fine and each deeper item gets one warning, 200000 - 2 in all. The
    // count leaves no room for a name-duplicate, though the items share one name.
    QCOMPARE(findings.size(), std::size_t(kDepth - 2));
    QCOMPARE(findings.front().line, 3);
    QCOMPARE(findings.back().line, kDepth);
    QCOMPARE(findings.back().code, u"level-three"_s);
}

// Starts the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
