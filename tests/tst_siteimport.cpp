// SPDX-License-Identifier: GPL-3.0-or-later
// A site's menu read from all its pages, and the old copies marked.
#include "core/error.h"
#include "core/import/siteimport.h"
#include "core/project/project.h"
#include "core/site/sitemark.h"
#include "core/site/siteupdate.h"
#include "testsites.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace vintrel;
using namespace sites;

namespace {

// A layout table with a cell per link, a row of the section "Til salg" under its pages; one page lacks "Om".
QByteArray tableMenu(bool section, bool lacksOm = false) {
    // Each page gets the same cells in the same order, so the copies differ only in the "Om" cell
    // and the second row. That row spans four columns, which fits because it is never asked for
    // together with a missing "Om".
    QByteArray cells = "<td><a href=\"index.htm\"><font color=\"white\">Hjem</font></a></td>"
                       "<td><a href=\"til_salg.htm\">Til salg</a></td>";
    if (!lacksOm)
        cells += "<td><a href=\"om.htm\">Om</a></td>";
    cells += "<td><a href=\"kontakt.htm\">Kontakt</a></td>";
    QByteArray table = "<table width=\"600\" bgcolor=\"#003366\"><tr>" + cells + "</tr>";
    // The line break between the two rows is part of the fixture: the "section row" case looks for
    // "</tr>\n<tr>" to find where the first row ends.
    if (section)
        table += "\n<tr><td colspan=\"4\"><a href=\"baad.htm\">Både</a> <a href=\"motor.htm\">Motorer</a> "
                 "<a href=\"trailer.htm\">Trailere</a></td></tr>";
    return table + "</table>";
}

// "Til salg" and its three pages carry the section row, the other three pages do not, so the
// submenu has to be found on part of the site. "Om" is absent on kontakt.htm alone and is still
// expected between "Til salg" and "Kontakt".
Pages tableSite() {
    return {{u"index.htm"_s, page(tableMenu(false))},         {u"om.htm"_s, page(tableMenu(false))},
            {u"kontakt.htm"_s, page(tableMenu(false, true))}, {u"til_salg.htm"_s, page(tableMenu(true))},
            {u"baad.htm"_s, page(tableMenu(true))},           {u"motor.htm"_s, page(tableMenu(true))},
            {u"trailer.htm"_s, page(tableMenu(true))}};
}

// A frameset whose navigation frame holds headings over lists without end tags.
Pages framesSite() {
    // The headings carry no link, so "Verein" and "Sport" are expected as entries with an empty
    // target. Each li is ended only by the next li or by the list's end.
    const QByteArray navigation =
        "<html><body>\n<h3>Verein</h3>\n<ul>\n<li><a href=\"vorstand.htm\" "
        "target=\"haupt\">Vorstand</a>\n<li><a href=\"jugend.htm\" target=\"haupt\">Jugend</a>\n"
        "</ul>\n<h3>Sport</h3>\n<ul>\n<li><a href=\"fussball.htm\" target=\"haupt\">Fußball</a>\n"
        "<li><a href=\"tennis.htm\" target=\"haupt\">Tennis</a>\n</ul>\n</body></html>\n";
    // The content pages hold no link at all. The menu can come from navigation.htm only, yet all
    // six files count as pages of the site.
    const QByteArray content = "<html><body><p>Inhalt</p></body></html>\n";
    return {{u"index.html"_s, "<html><frameset cols=\"200,*\"><frame name=\"links\" src=\"navigation.htm\">"
                              "<frame name=\"haupt\" src=\"vorstand.htm\"></frameset></html>\n"},
            {u"navigation.htm"_s, navigation},
            {u"vorstand.htm"_s, content},
            {u"jugend.htm"_s, content},
            {u"fussball.htm"_s, content},
            {u"tennis.htm"_s, content}};
}

// Upper-case markup of the 1990s, links side by side between bars, Windows-1252 that nothing declares, CR LF.
QByteArray barsPage() {
    // The literals are split after \xDC because a hex escape takes in every hex digit that
    // follows: "\xDCber" would read on through "b" and "e". The byte is "Ü" in Windows-1252 and
    // occurs in both a link target and a title.
    return "<HTML><HEAD><TITLE>Seite</TITLE></HEAD>\r\n<BODY BGCOLOR=#FFFFFF>\r\n<CENTER><FONT SIZE=2>"
           "[ <A HREF=index.htm>Start</A> | <A HREF=\xDC"
           "ber.htm>\xDC"
           "ber uns</A> | "
           "<A HREF=aktuell.htm>Aktuelles</A> ]</FONT></CENTER>\r\n<P>Text</P>\r\n</BODY></HTML>\r\n";
}

// The file name is given in Unicode while the links hold the single byte \xDC, so the target
// matches the page only once the undeclared encoding has been worked out.
Pages barsSite() {
    return {{u"index.htm"_s, barsPage()}, {u"\u00dcber.htm"_s, barsPage()}, {u"aktuell.htm"_s, barsPage()}};
}

// A plain list whose current entry is its text, no link.
QByteArray textListPage(int current) {
    // The two arrays run in parallel: entry i has its title in the one and its target in the
    // other, and the loop's bound of 3 is their common length.
    const QByteArray names[] = {"Start", "Bilder", "Kontakt"};
    const QByteArray files[] = {"index.htm", "bilder.htm", "kontakt.htm"};
    QByteArray list = "<ul>";
    for (int i = 0; i < 3; ++i)
        list += i == current ? "<li><b>" + names[i] + "</b></li>"
                             : "<li><a href=\"" + files[i] + "\">" + names[i] + "</a></li>";
    return page(list + "</ul>");
}

// No page links itself, so none holds the whole menu: index.htm links only "Bilder" and "Kontakt",
// bilder.htm only "Start" and "Kontakt". All three links come together only by combining the
// copies.
Pages textListSite() {
    return {{u"index.htm"_s, textListPage(0)}, {u"bilder.htm"_s, textListPage(1)}, {u"kontakt.htm"_s, textListPage(2)}};
}

// Pages three folders deep, each linking from its own folder.
Pages deepSite() {
    // The prefix climbs back to the site's root, one "../" per folder. From a/b/index.htm,
    // "../../" with "a/index.htm" leads to a/index.htm, the same page that the root reaches
    // without a prefix. The copies thus differ in every href and agree only once resolved.
    const auto menu = [](const QByteArray& up) {
        return "<div id=\"menu\"><a href=\"" + up + "index.htm\">Start</a> <a href=\"" + up +
               "a/index.htm\">A</a> <a href=\"" + up + "a/b/index.htm\">B</a> <a href=\"" + up +
               "a/b/c/index.htm\">C</a></div>";
    };
    return {{u"index.htm"_s, page(menu(""))},
            {u"a/index.htm"_s, page(menu("../"))},
            {u"a/b/index.htm"_s, page(menu("../../"))},
            {u"a/b/c/index.htm"_s, page(menu("../../../"))}};
}

// A menu of twenty sections with three sub-items each: many small blocks that every page carries too.
Pages manySectionsSite(QString* expected) {
    // The expected outline is built in step with the markup, so the two cannot drift apart.
    // Section 1 adds "S1>s1.htm(S1.1>s1-1.htm,S1.2>s1-2.htm,S1.3>s1-3.htm)", and from the second
    // entry on a comma comes first. The text is appended to *expected, so the caller must pass a
    // valid pointer to an empty string.
    QByteArray menu = "<nav><ul>";
    for (int s = 1; s <= 20; ++s) {
        const QByteArray n = QByteArray::number(s);
        menu += "<li><a href=\"s" + n + ".htm\">S" + n + "</a><ul>";
        *expected += u"%1S%2>s%2.htm("_s.arg(s > 1 ? u","_s : QString()).arg(s);
        for (int k = 1; k <= 3; ++k) {
            const QByteArray m = QByteArray::number(k);
            menu += "<li><a href=\"s" + n + "-" + m + ".htm\">S" + n + "." + m + "</a></li>";
            *expected += u"%1S%2.%3>s%2-%3.htm"_s.arg(k > 1 ? u","_s : QString()).arg(s).arg(k);
        }
        menu += "</ul></li>";
        *expected += u')';
    }
    menu += "</ul></nav>";
    // Three pages are enough to show the menu as shared. Of its 80 links only those to s1.htm and
    // s2.htm lead to a page listed here.
    return {{u"index.htm"_s, page(menu)}, {u"s1.htm"_s, page(menu)}, {u"s2.htm"_s, page(menu)}};
}

// These links stand in running text: index.htm leads out to two pages, which only lead back. No
// group of links is a menu that the pages share, and the import has to refuse the site.
Pages homepageSite() {
    return {{u"index.htm"_s, page("<p><a href=\"a.htm\">A</a> und <a href=\"b.htm\">B</a></p>")},
            {u"a.htm"_s, page("<p><a href=\"index.htm\">zurück</a></p>")},
            {u"b.htm"_s, page("<p><a href=\"index.htm\">zurück</a></p>")}};
}

} // namespace

// Qt Test runs a slot once per row of the slot of the same name ending in _data, and the slot
// fetches the columns by name and type, so both must be changed together. The class has no fields
// and every test writes its site to a temporary folder of its own, so the tests do not depend on
// their order.
class TestSiteImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuOfSite_data();
    void menuOfSite();
    void siteWithoutSharedMenu();
    void differingCopies();
    void lineBreakInTargetDropped();
    void markAroundBlock_data();
    void markAroundBlock();
    void secondMarkChangesNothing();
    void markAllOrNone_data();
    void markAllOrNone();
    void dryRunWritesNothing();
    void cancelChangesNothing();
    void intoFillsSubmenuPair_data();
    void intoFillsSubmenuPair();
    void faultySubmenuPairChangesNoPage();
    void setsKeptWithoutFile_data();
    void setsKeptWithoutFile();
};

// The expected menu is written as title>target, with sub-items in brackets after their parent and
// commas between siblings. Targets and start page are relative to the site's root, whichever
// folder the links were read from.
void TestSiteImport::menuOfSite_data() {
    QTest::addColumn<Pages>("pages");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("startPage");
    QTest::newRow("nav of nested lists, class active")
        << navSite()
        << u"Start>index.html,Unser Verein>verein/index.html(Vorstand>verein/vorstand.html,"
           u"Jugend>verein/jugend.html),Kontakt>kontakt.html"_s
        << u"index.html"_s;
    QTest::newRow("layout table, section row, a copy lacking an item")
        << tableSite()
        << u"Hjem>index.htm,Til salg>til_salg.htm(Både>baad.htm,Motorer>motor.htm,Trailere>trailer.htm),"
           u"Om>om.htm,Kontakt>kontakt.htm"_s
        << u"index.htm"_s;
    // The start page is the frameset itself, not the frame's page that the menu comes from.
    QTest::newRow("frames, headings over lists without end tags")
        << framesSite()
        << u"Verein>(Vorstand>vorstand.htm,Jugend>jugend.htm),Sport>(Fußball>fussball.htm,Tennis>tennis.htm)"_s
        << u"index.html"_s;
    QTest::newRow("upper case, bars, Windows-1252 undeclared")
        << barsSite() << u"Start>index.htm,Über uns>Über.htm,Aktuelles>aktuell.htm"_s << u"index.htm"_s;
    QTest::newRow("current entry as text")
        << textListSite() << u"Start>index.htm,Bilder>bilder.htm,Kontakt>kontakt.htm"_s << u"index.htm"_s;
    // The site is built in a statement of its own, since building it fills the string that the row
    // then takes as the expected outline.
    QString sections;
    const Pages many = manySectionsSite(&sections);
    QTest::newRow("twenty sections") << many << sections << u"index.htm"_s;
    QTest::newRow("three folder depths") << deepSite()
                                         << u"Start>index.htm,A>a/index.htm,B>a/b/index.htm,C>a/b/c/index.htm"_s
                                         << u"index.htm"_s;
}

void TestSiteImport::menuOfSite() {
    QFETCH(Pages, pages);
    QFETCH(QString, expected);
    QFETCH(QString, startPage);
    QTemporaryDir dir;
    writeSite(dir.path(), pages);
    const SiteImport site = importSite(dir.path());
    QCOMPARE(outline(site.items), expected);
    // The temporary folder may be reached through a symbolic link. The start page is expected
    // under the resolved path, so the folder is resolved here too before the comparison.
    QCOMPARE(site.startPage, QDir(dir.path()).canonicalPath() + u'/' + startPage);
    // Pages without any menu count as well: the frames site gives 6, though only one of its files
    // holds links.
    QCOMPARE(site.pages, static_cast<int>(pages.size()));
}

void TestSiteImport::siteWithoutSharedMenu() {
    QTemporaryDir dir;
    writeSite(dir.path(), homepageSite());
    // A normal return from the import reaches QFAIL, which fails the test. The error text has to
    // name the option for reading the menu from a single page, so that the user learns the way on.
    try {
        (void)importSite(dir.path());
        QFAIL("no error");
    } catch (const Error& error) {
        QVERIFY2(error.message().contains(u"--import SEITE"), qPrintable(error.message()));
    }
}

void TestSiteImport::differingCopies() {
    QTemporaryDir dir;
    // The changes go to this test's own copy of the site. QByteArray::replace does nothing where
    // the text is not found, so the search texts must match the fixture's markup exactly; one that
    // no longer matched would show up as a missing warning below.
    Pages pages = navSite();
    // One copy lacks "Jugend", one has "Archiv" more, one leads "Kontakt" elsewhere.
    pages[1].second.replace("<li><a href=\"verein/jugend.html\">Jugend</a></li>\n", "");
    pages[3].second.replace("<li><a href=\"../kontakt.html\">Kontakt</a>",
                            "<li><a href=\"../kontakt.html\">Kontakt</a><li><a href=\"../archiv.html\">Archiv</a>");
    // Only the target changes and the title stays, so this must be reported as another link, not
    // as one entry missing and one added. The warning names the target relative to the site's
    // root, without the "../".
    pages[4].second.replace("../kontakt.html", "../kontakt2.html");
    writeSite(dir.path(), pages);
    const SiteImport site = importSite(dir.path());
    QStringList lines;
    for (const Finding& warning : site.warnings)
        lines.append(formatFinding(warning));
    // The whole list is compared, so an extra warning for one of the two untouched pages would
    // fail too. The order goes by path: verein/jugend.html comes before verein/vorstand.html,
    // although it stands later in the fixture.
    QCOMPARE(lines,
             QStringList({u"kontakt.html:4: Warnung: Das Menü dieser Seite weicht ab: fehlt: Jugend [menu-differs]"_s,
                          u"verein/jugend.html:4: Warnung: Das Menü dieser Seite weicht ab: anderer Link: "
                          u"Kontakt → kontakt2.html [menu-differs]"_s,
                          u"verein/vorstand.html:4: Warnung: Das Menü dieser Seite weicht ab: zusätzlich: Archiv "
                          u"[menu-differs]"_s}));
    // What most copies have wins: "Jugend" stays although one page lacks it, and "Archiv", found
    // on one page, is left out. That leaves 5 entries. The three differing pages still count among
    // the 5 whose menu was read.
    QCOMPARE(siteImportSummary(site),
             u"Menü mit 5 Punkten aus 5 von 5 Seiten übernommen; 3 Seiten weichen ab; 0 Seiten ohne Menü"_s);
}

void TestSiteImport::lineBreakInTargetDropped() {
    // A line break in a field would split its record line, and the project would load another menu.
    const QByteArray links = "<p><a href=\"a.htm\" target=\"ha\nupt\">A</a> | <a href=\"b.htm\">B</a></p>";
    QTemporaryDir dir;
    writeSite(dir.path(), {{u"a.htm"_s, page(links)}, {u"b.htm"_s, page(links)}});
    const SiteImport site = importSite(dir.path());
    QCOMPARE(site.items.size(), std::size_t(2));
    // The break is taken out with nothing put in its place, so "ha\nupt" becomes "haupt" and not
    // "ha upt".
    QCOMPARE(site.items[0].target, u"haupt"_s);
}

// The last two columns are the texts that bound the block on the original page. The opening mark
// is expected in front of the first and the closing mark behind the second, except for the two
// special cases that the test works out itself.
void TestSiteImport::markAroundBlock_data() {
    QTest::addColumn<Pages>("pages");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("nav") << navSite() << u"kontakt.html"_s << QByteArray("<nav class") << QByteArray("</nav>");
    QTest::newRow("table, implied tbody")
        << tableSite() << u"index.htm"_s << QByteArray("<table width") << QByteArray("</table>");
    // On a page with the section row the menu's pair goes around the table's first row only. On
    // index.htm, which has no such row, it goes around the whole table.
    QTest::newRow("section row") << tableSite() << u"motor.htm"_s << QByteArray("<tr><td><a href=\"index")
                                 << QByteArray("</tr>\n<tr>");
    QTest::newRow("undeclared Windows-1252, CR LF")
        << barsSite() << u"\u00dcber.htm"_s << QByteArray("<CENTER>") << QByteArray("</CENTER>");
    QTest::newRow("frame's page: inside its body")
        << framesSite() << u"navigation.htm"_s << QByteArray("<body>") << QByteArray("</body>");
}

void TestSiteImport::markAroundBlock() {
    QFETCH(Pages, pages);
    QFETCH(QString, page);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    writeSite(dir.path(), pages);
    // The page must be read before it is marked, because the expected text is built from these
    // bytes. Comparing bytes also shows that CR LF and the undeclared Windows-1252 survive the
    // rewriting.
    const QByteArray original = fileBytes(dir.path() + u'/' + page);
    const SiteImport site = importSite(dir.path());
    const SiteReport report = markSite(site.root, site.marks, false);
    QVERIFY(!report.failed);
    QVERIFY(report.lines().contains(page + u": markiert"_s));
    const QByteArray marked = fileBytes(dir.path() + u'/' + page);
    // The page before with the two comments put in, nothing else.
    QByteArray expected = original;
    // For a frame's page the marks go inside the body: the first behind "<body>", the second in
    // front of "</body>". Everywhere else they enclose the two bounding texts.
    const bool inside = before == "<body>";
    qsizetype begin = expected.indexOf(before);
    QVERIFY(begin >= 0);
    if (inside)
        begin += before.size();
    expected.insert(begin, "<!-- vintrel-menu -->");
    // The search starts at the opening mark just put in, so an equal text earlier on the page
    // cannot be taken for the block's end.
    qsizetype end = expected.indexOf(after, begin);
    QVERIFY(end >= 0);
    // Where the bounding text is "</tr>\n<tr>", only its first 5 characters, the "</tr>", belong
    // to the block. The mark goes there, before the line break and the next row. For a body the
    // position stays in front of "</body>".
    if (!inside && !after.startsWith("</tr>\n"))
        end += after.size();
    else if (!inside)
        end += 5;
    expected.insert(end, "<!-- /vintrel-menu -->");
    // Pages of a section get a second pair around the section's links. It is taken out before
    // comparing, so this test judges the menu's pair alone; the place of the other pair is checked
    // in secondMarkChangesNothing.
    if (marked.contains("vintrel-submenu")) {
        QByteArray without = marked;
        without.replace("<!-- vintrel-submenu -->", "").replace("<!-- /vintrel-submenu -->", "");
        QCOMPARE(without, expected);
    } else {
        QCOMPARE(marked, expected);
    }
}

void TestSiteImport::secondMarkChangesNothing() {
    QTemporaryDir dir;
    const Pages pages = tableSite();
    writeSite(dir.path(), pages);
    const SiteImport first = importSite(dir.path());
    QVERIFY(!markSite(first.root, first.marks, false).failed);
    const QByteArray section = fileBytes(dir.path() + u"/motor.htm"_s);
    // The cell holds the section's links; the row around it holds the cell only, but a row is no wrapper of a block.
    QVERIFY(section.contains("<tr><!-- vintrel-submenu --><td colspan"));
    QVERIFY(section.contains("</td><!-- /vintrel-submenu --></tr></table>"));
    // This state is taken after the first marking, as the second run is to leave the marked pages
    // as they are, not to restore the unmarked ones.
    const Snapshot marked = snapshot(dir.path(), pages);
    const SiteImport second = importSite(dir.path());
    const SiteReport report = markSite(second.root, second.marks, false);
    QCOMPARE(report.count(PageOutcome::AlreadyMarked), static_cast<int>(pages.size()));
    QCOMPARE(snapshot(dir.path(), pages), marked);
    // The marks must not alter what is read: a marked site yields the same menu as before, so it
    // can be imported again.
    QCOMPARE(outline(second.items), outline(first.items));
}

void TestSiteImport::markAllOrNone_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("read-only page") << true;
    QTest::newRow("full disk") << false;
}

void TestSiteImport::markAllOrNone() {
    QFETCH(bool, readOnly);
    QTemporaryDir dir;
    const Pages pages = navSite();
    writeSite(dir.path(), pages);
    const Snapshot before = snapshot(dir.path(), pages);
    if (readOnly) {
        // One page out of five cannot be written. It alone is reported as an error, while
        // index.html, which could have been written, is reported as not marked: one failure holds
        // back the whole site.
        QFile::setPermissions(dir.path() + u"/verein/jugend.html"_s, QFileDevice::ReadOwner);
        const SiteImport site = importSite(dir.path());
        const SiteReport report = markSite(site.root, site.marks, false);
        QVERIFY(report.failed);
        QCOMPARE(report.errorLines(), QStringList(u"verein/jugend.html: Fehler: Seite ist schreibgeschützt"_s));
        QVERIFY(report.lines().contains(u"index.html: nicht markiert"_s));
    } else {
        // The program itself, with files that may not grow past a few bytes.
        QProcess process;
        // The modifier runs in the child process before the program starts, so the test itself
        // keeps its normal limits. Both settings carry over into the program. A write past 64
        // bytes would normally end it with SIGXFSZ; with the signal ignored the write fails with
        // an error that the program can handle.
        process.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64, 64};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        process.start(QStringLiteral(VINTREL_GEN_PROGRAM),
                      {u"--import"_s, dir.path(), u"-o"_s, dir.path() + u".vtf"_s, u"--mark"_s});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        // The project file is named after the folder and lies beside it, not in it, so the
        // counting of files below does not cover it and it needs a check of its own.
        QVERIFY(!QFileInfo::exists(dir.path() + u".vtf"_s));
    }
    QCOMPARE(snapshot(dir.path(), pages), before);
    // The site has two files at its root, index.html and kontakt.html. Hidden files are listed as
    // well, so a temporary file left behind there by a failed run would raise the count.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestSiteImport::dryRunWritesNothing() {
    QTemporaryDir dir;
    const Pages pages = navSite();
    writeSite(dir.path(), pages);
    const Snapshot before = snapshot(dir.path(), pages);
    QProcess process;
    process.start(QStringLiteral(VINTREL_GEN_PROGRAM),
                  {u"--import"_s, dir.path(), u"-o"_s, dir.path() + u".vtf"_s, u"--mark"_s, u"--dry-run"_s});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    // The dry run has to report what a real run would do, in the same words, while the checks
    // below show that neither the pages nor the project file were touched.
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    QVERIFY2(out.contains(u"verein/jugend.html: markiert"_s), qPrintable(out));
    QVERIFY(out.contains(u"Menü mit 5 Punkten aus 5 von 5 Seiten übernommen"_s));
    QCOMPARE(snapshot(dir.path(), pages), before);
    QVERIFY(!QFileInfo::exists(dir.path() + u".vtf"_s));
}

void TestSiteImport::cancelChangesNothing() {
    QTemporaryDir dir;
    writeSite(dir.path(), navSite());
    // The callback returns true to go on. The first call raises the counter to 1, and 1 < 1 is
    // false, so reading is cancelled the first time the import asks.
    int asked = 0;
    try {
        (void)importSite(dir.path(), [&asked](int, int) { return ++asked < 1; });
        QFAIL("not cancelled");
    } catch (const Error& error) {
        QCOMPARE(error.message(), u"Das Lesen der Website wurde abgebrochen"_s);
    }
}

// The changes list holds texts in twos: the first is looked for on the marked page, the second
// replaces it in the expected text. An empty list means that everything outside the menu's pair
// stays as marked.
void TestSiteImport::intoFillsSubmenuPair_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("keepsSubmenu");
    // Pairs of texts after the menu's pair: what the marked page holds, and what it holds after --into.
    QTest::addColumn<QByteArrayList>("changes");
    QTest::newRow("a page of the section, its own entry in the row")
        << u"motor.htm"_s << true
        << QByteArrayList{"<a href=\"motor.htm\">", "<a href=\"motor.htm\" aria-current=\"page\">"};
    QTest::newRow("the section's own page: in the menu's pair") << u"til_salg.htm"_s << true << QByteArrayList{};
    // Only the start mark and the content behind it are listed. The end mark is not part of the
    // replaced text, so the pair itself must remain, with nothing in it.
    QTest::newRow("a pair outside any section: emptied")
        << u"om.htm"_s << true << QByteArrayList{"<!-- vintrel-submenu --><p>Text</p>", "<!-- vintrel-submenu -->"};
    QTest::newRow("a project without the section's markup: the pair as it was")
        << u"motor.htm"_s << false << QByteArrayList{};
}

void TestSiteImport::intoFillsSubmenuPair() {
    QFETCH(QString, page);
    QFETCH(bool, keepsSubmenu);
    QFETCH(QByteArrayList, changes);
    QTemporaryDir dir;
    writeSite(dir.path(), tableSite());
    const SiteImport site = importSite(dir.path());
    // The import must have found markup for the section. Without it the row with keepsSubmenu set
    // to false would remove nothing and would no longer differ from the first row.
    QVERIFY(site.markup.submenu);
    QVERIFY(!markSite(site.root, site.marks, false).failed);
    // A pair the author put in by hand around the content of a page outside the section.
    const QString om = dir.path() + u"/om.htm"_s;
    QVERIFY(putFile(
        om, fileBytes(om).replace("<p>Text</p>", "<!-- vintrel-submenu --><p>Text</p><!-- /vintrel-submenu -->")));
    // This is read after the pair was put in by hand, so for om.htm the expected text contains
    // that pair.
    const QByteArray marked = fileBytes(dir.path() + u'/' + page);
    Project project;
    // The section's markup is taken from a copy that goes to the project only. The pages keep
    // their submenu marks, which is the case wanted: marks on the page, but nothing in the project
    // to fill them with.
    SiteMarkup markup = site.markup;
    if (!keepsSubmenu)
        markup.submenu.reset();
    project.replaceMenu(site.items, nullptr, markup, site.startPage);
    SiteUpdate update;
    update.siteFolder = dir.path();
    update.linkFolder = site.root;
    // Markup and style come back out of the project, not straight from the import, so the test
    // also covers what the project keeps of them.
    update.markup = project.siteMarkup();
    update.style = project.siteStyle();
    const SiteReport report = updateSite(project.settings(), project.menu(), project.records(), update);
    QVERIFY2(!report.failed, qPrintable(report.lines().join(u'\n')));
    QByteArray expected = marked;
    for (qsizetype i = 0; i + 1 < changes.size(); i += 2) {
        // A replacement without a match would leave the expected text unchanged and hide a stale
        // row in the table, so the text must be found first.
        QVERIFY(expected.contains(changes[i]));
        expected.replace(changes[i], changes[i + 1]);
    }
    // The menu's pair around the table's first row gets that row again, not the table the markup was read from;
    // the section's links once, in the row of their own.
    const QByteArray written = fileBytes(dir.path() + u'/' + page);
    const QByteArray end = "<!-- /vintrel-menu -->";
    // The page is compared in two parts, from the menu's end mark on and up to its start mark.
    // What lies between is written anew and may differ from the original markup; the counts below
    // check it instead.
    QCOMPARE(written.sliced(written.indexOf(end)), expected.sliced(expected.indexOf(end)));
    QCOMPARE(written.first(written.indexOf("<!-- vintrel-menu -->")),
             expected.first(expected.indexOf("<!-- vintrel-menu -->")));
    // The section's links once, in the row of their own; the menu's pair around the table's first row gets that
    // row again, not the table the markup was read from.
    QCOMPARE(written.count("Motorer"), page == u"om.htm" ? 0 : 1);
    QCOMPARE(written.count("<table"), 1);
    // A second update with the same project must find nothing to change. Otherwise every run would
    // rewrite the pages.
    const SiteReport again = updateSite(project.settings(), project.menu(), project.records(), update);
    QCOMPARE(again.count(PageOutcome::Changed), 0);
}

void TestSiteImport::faultySubmenuPairChangesNoPage() {
    QTemporaryDir dir;
    const Pages pages = tableSite();
    writeSite(dir.path(), pages);
    const SiteImport site = importSite(dir.path());
    QVERIFY(!markSite(site.root, site.marks, false).failed);
    const QString motor = dir.path() + u"/motor.htm"_s;
    // motor.htm already has a submenu pair from the marking. This adds another start mark without
    // an end mark, so which part to fill is no longer clear.
    QVERIFY(putFile(motor, fileBytes(motor).replace("<p>Text</p>", "<!-- vintrel-submenu --><p>Text</p>")));
    // The state is taken with the faulty mark in place. The update has to leave this page and the
    // six sound ones exactly so, since one faulty page stops the writing of all.
    const Snapshot before = snapshot(dir.path(), pages);
    Project project;
    project.replaceMenu(site.items, nullptr, site.markup, site.startPage);
    SiteUpdate update;
    update.siteFolder = dir.path();
    update.linkFolder = site.root;
    update.markup = project.siteMarkup();
    update.style = project.siteStyle();
    const SiteReport report = updateSite(project.settings(), project.menu(), project.records(), update);
    QVERIFY(report.failed);
    QCOMPARE(report.errorLines(), QStringList(u"motor.htm: Fehler: zwei Anfangsmarken"_s));
    QCOMPARE(snapshot(dir.path(), pages), before);
}

void TestSiteImport::setsKeptWithoutFile_data() {
    QTest::addColumn<Pages>("pages");
    QTest::addColumn<int>("fileLimit");
    // Two copies are made to differ so that the output contains warnings; the runs then compare
    // those as well and not just the menu.
    Pages differing = navSite();
    differing[1].second.replace("<li><a href=\"verein/jugend.html\">Jugend</a></li>\n", "");
    differing[4].second.replace("../kontakt.html", "../kontakt2.html");
    // The outline is filled in only because the function demands it. This test compares two runs
    // of the program with each other, not with a given menu.
    QString sections;
    const Pages many = manySectionsSite(&sections);
    QTest::newRow("differing copies, no room in the file") << differing << 0;
    QTest::newRow("differing copies, file full after a page") << differing << 256;
    QTest::newRow("twenty sections, no room in the file") << many << 0;
    QTest::newRow("twenty sections, file full after a page") << many << 256;
}

void TestSiteImport::setsKeptWithoutFile() {
    // The pages' sets go to a temporary file as they are read; where it takes none, or fills up after a few pages,
    // memory keeps them: the same menu, the same differing copies and lines, the same pages to mark.
    QFETCH(Pages, pages);
    QFETCH(int, fileLimit);
    QTemporaryDir dir;
    writeSite(dir.path(), pages);
    // Exit code, output and error output are joined into one text, so a single comparison covers
    // all three. The size limit applies to files and not to the pipes that carry the output, so
    // the report arrives whole in a limited run too.
    const auto run = [&](bool limited) {
        QProcess process;
        if (limited) {
            process.setChildProcessModifier([fileLimit] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{static_cast<rlim_t>(fileLimit), static_cast<rlim_t>(fileLimit)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        // With --dry-run the pages stay as they are, so the second run reads the same site as the
        // first.
        process.start(QStringLiteral(VINTREL_GEN_PROGRAM), {u"--import"_s, dir.path(), u"--mark"_s, u"--dry-run"_s});
        if (!process.waitForFinished(60000))
            return u"no end"_s;
        return QString::number(process.exitCode()) + u'\n' + QString::fromUtf8(process.readAllStandardOutput()) +
               QString::fromUtf8(process.readAllStandardError());
    };
    const QString unlimited = run(false);
    // The run without a limit must have succeeded and marked at least one page. Otherwise two runs
    // failing in the same way would count as equal.
    QVERIFY2(unlimited.startsWith(u"0\n"_s) && unlimited.contains(u": markiert"_s), qPrintable(unlimited));
    QCOMPARE(run(true), unlimited);
}

// The tests need no window system: this main sets up a core application only. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestSiteImport)
#include "tst_siteimport.moc"
