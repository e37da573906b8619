// SPDX-License-Identifier: GPL-3.0-or-later
// A site's menu read from all its pages, and the old copies marked.
#include "core/error.h"
#include "core/import/siteimport.h"
#include "core/site/sitemark.h"
#include "formfixture.h"
#include "testfiles.h"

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

namespace {

using Pages = QList<std::pair<QString, QByteArray>>;

void writeSite(const QString& root, const Pages& pages) {
    for (const auto& [path, bytes] : pages) {
        QDir(root).mkpath(QFileInfo(root + u'/' + path).path());
        QVERIFY(putFile(root + u'/' + path, bytes));
    }
}

// "Name>link" for each item, sub-items in brackets: "A>a.htm(A1>a1.htm),B>b.htm".
QString outline(const std::vector<MenuItem>& items) {
    QString out;
    int depth = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        if (i > 0) {
            if (item.depth > depth)
                out += u'(';
            else
                out += QString(depth - item.depth, u')') + u',';
        }
        depth = item.depth;
        out += item.name + u'>' + item.link;
    }
    return out + QString(depth, u')');
}

// The pages of a folder-less site whose pages carry `menu` with `current` replaced by the page's own mark.
QByteArray page(const QByteArray& menu, const QByteArray& content = "<p>Text</p>") {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>T</title></head>\n<body>\n" + menu + "\n" +
           content + "\n</body></html>\n";
}

// A nav of nested lists, the current link with class="active" and aria-current.
QByteArray navMenu(const QByteArray& current, const QByteArray& prefix = {}) {
    const auto li = [&](const QByteArray& file, const QByteArray& name) {
        const QByteArray mark = file == current ? " class=\"active\" aria-current=\"page\"" : "";
        return "<li><a href=\"" + prefix + file + "\"" + mark + ">" + name + "</a>";
    };
    return "<nav class=\"navigation-menu\">\n<ul class=\"navigation-menu-list\">\n" + li("index.html", "Start") +
           "</li>\n" + li("verein/index.html", "Unser Verein") + "\n<ul>\n" + li("verein/vorstand.html", "Vorstand") +
           "</li>\n" + li("verein/jugend.html", "Jugend") + "</li>\n</ul></li>\n" + li("kontakt.html", "Kontakt") +
           "</li>\n</ul>\n</nav>";
}

Pages navSite() {
    return {{u"index.html"_s, page(navMenu("index.html"))},
            {u"kontakt.html"_s, page(navMenu("kontakt.html"))},
            {u"verein/index.html"_s, page(navMenu("verein/index.html", "../"))},
            {u"verein/vorstand.html"_s, page(navMenu("verein/vorstand.html", "../"))},
            {u"verein/jugend.html"_s, page(navMenu("verein/jugend.html", "../"))}};
}

// A layout table with a cell per link, a row of the section "Til salg" under its pages; one page lacks "Om".
QByteArray tableMenu(bool section, bool lacksOm = false) {
    QByteArray cells = "<td><a href=\"index.htm\"><font color=\"white\">Hjem</font></a></td>"
                       "<td><a href=\"til_salg.htm\">Til salg</a></td>";
    if (!lacksOm)
        cells += "<td><a href=\"om.htm\">Om</a></td>";
    cells += "<td><a href=\"kontakt.htm\">Kontakt</a></td>";
    QByteArray table = "<table width=\"600\" bgcolor=\"#003366\"><tr>" + cells + "</tr>";
    if (section)
        table += "\n<tr><td colspan=\"4\"><a href=\"baad.htm\">Både</a> <a href=\"motor.htm\">Motorer</a> "
                 "<a href=\"trailer.htm\">Trailere</a></td></tr>";
    return table + "</table>";
}

Pages tableSite() {
    return {{u"index.htm"_s, page(tableMenu(false))},         {u"om.htm"_s, page(tableMenu(false))},
            {u"kontakt.htm"_s, page(tableMenu(false, true))}, {u"til_salg.htm"_s, page(tableMenu(true))},
            {u"baad.htm"_s, page(tableMenu(true))},           {u"motor.htm"_s, page(tableMenu(true))},
            {u"trailer.htm"_s, page(tableMenu(true))}};
}

// A frameset whose navigation frame holds headings over lists without end tags.
Pages framesSite() {
    const QByteArray navigation =
        "<html><body>\n<h3>Verein</h3>\n<ul>\n<li><a href=\"vorstand.htm\" "
        "target=\"haupt\">Vorstand</a>\n<li><a href=\"jugend.htm\" target=\"haupt\">Jugend</a>\n"
        "</ul>\n<h3>Sport</h3>\n<ul>\n<li><a href=\"fussball.htm\" target=\"haupt\">Fußball</a>\n"
        "<li><a href=\"tennis.htm\" target=\"haupt\">Tennis</a>\n</ul>\n</body></html>\n";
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
    return "<HTML><HEAD><TITLE>Seite</TITLE></HEAD>\r\n<BODY BGCOLOR=#FFFFFF>\r\n<CENTER><FONT SIZE=2>"
           "[ <A HREF=index.htm>Start</A> | <A HREF=\xDC"
           "ber.htm>\xDC"
           "ber uns</A> | "
           "<A HREF=aktuell.htm>Aktuelles</A> ]</FONT></CENTER>\r\n<P>Text</P>\r\n</BODY></HTML>\r\n";
}

Pages barsSite() {
    return {{u"index.htm"_s, barsPage()}, {u"\u00dcber.htm"_s, barsPage()}, {u"aktuell.htm"_s, barsPage()}};
}

// A plain list whose current entry is its text, no link.
QByteArray textListPage(int current) {
    const QByteArray names[] = {"Start", "Bilder", "Kontakt"};
    const QByteArray files[] = {"index.htm", "bilder.htm", "kontakt.htm"};
    QByteArray list = "<ul>";
    for (int i = 0; i < 3; ++i)
        list += i == current ? "<li><b>" + names[i] + "</b></li>"
                             : "<li><a href=\"" + files[i] + "\">" + names[i] + "</a></li>";
    return page(list + "</ul>");
}

Pages textListSite() {
    return {{u"index.htm"_s, textListPage(0)}, {u"bilder.htm"_s, textListPage(1)}, {u"kontakt.htm"_s, textListPage(2)}};
}

// Pages three folders deep, each linking from its own folder.
Pages deepSite() {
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
    return {{u"index.htm"_s, page(menu)}, {u"s1.htm"_s, page(menu)}, {u"s2.htm"_s, page(menu)}};
}

Pages homepageSite() {
    return {{u"index.htm"_s, page("<p><a href=\"a.htm\">A</a> und <a href=\"b.htm\">B</a></p>")},
            {u"a.htm"_s, page("<p><a href=\"index.htm\">zurück</a></p>")},
            {u"b.htm"_s, page("<p><a href=\"index.htm\">zurück</a></p>")}};
}

// The pages' bytes and modification times.
struct Snapshot {
    QList<QByteArray> bytes;
    QList<qint64> times;
    bool operator==(const Snapshot&) const = default;
};
Snapshot snapshot(const QString& root, const Pages& pages) {
    Snapshot shot;
    for (const auto& page : pages) {
        const QString path = root + u'/' + page.first;
        shot.bytes.append(fileBytes(path));
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        shot.times.append(static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    }
    return shot;
}

} // namespace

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
    void windowTakesOverSite_data();
    void windowTakesOverSite();
    void windowErrorChangesNothing();
};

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
    QTest::newRow("frames, headings over lists without end tags")
        << framesSite()
        << u"Verein>(Vorstand>vorstand.htm,Jugend>jugend.htm),Sport>(Fußball>fussball.htm,Tennis>tennis.htm)"_s
        << u"index.html"_s;
    QTest::newRow("upper case, bars, Windows-1252 undeclared")
        << barsSite() << u"Start>index.htm,Über uns>Über.htm,Aktuelles>aktuell.htm"_s << u"index.htm"_s;
    QTest::newRow("current entry as text")
        << textListSite() << u"Start>index.htm,Bilder>bilder.htm,Kontakt>kontakt.htm"_s << u"index.htm"_s;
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
    QCOMPARE(site.startPage, QDir(dir.path()).canonicalPath() + u'/' + startPage);
    QCOMPARE(site.pages, static_cast<int>(pages.size()));
}

void TestSiteImport::siteWithoutSharedMenu() {
    QTemporaryDir dir;
    writeSite(dir.path(), homepageSite());
    try {
        (void)importSite(dir.path());
        QFAIL("no error");
    } catch (const Error& error) {
        QVERIFY2(error.message().contains(u"--import SEITE"), qPrintable(error.message()));
    }
}

void TestSiteImport::differingCopies() {
    QTemporaryDir dir;
    Pages pages = navSite();
    // One copy lacks "Jugend", one has "Archiv" more, one leads "Kontakt" elsewhere.
    pages[1].second.replace("<li><a href=\"verein/jugend.html\">Jugend</a></li>\n", "");
    pages[3].second.replace("<li><a href=\"../kontakt.html\">Kontakt</a>",
                            "<li><a href=\"../kontakt.html\">Kontakt</a><li><a href=\"../archiv.html\">Archiv</a>");
    pages[4].second.replace("../kontakt.html", "../kontakt2.html");
    writeSite(dir.path(), pages);
    const SiteImport site = importSite(dir.path());
    QStringList lines;
    for (const Finding& warning : site.warnings)
        lines.append(formatFinding(warning));
    QCOMPARE(lines,
             QStringList({u"kontakt.html:4: Warnung: Das Menü dieser Seite weicht ab: fehlt: Jugend [menu-differs]"_s,
                          u"verein/jugend.html:4: Warnung: Das Menü dieser Seite weicht ab: anderer Link: "
                          u"Kontakt → kontakt2.html [menu-differs]"_s,
                          u"verein/vorstand.html:4: Warnung: Das Menü dieser Seite weicht ab: zusätzlich: Archiv "
                          u"[menu-differs]"_s}));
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
    QCOMPARE(site.items[0].target, u"haupt"_s);
}

void TestSiteImport::markAroundBlock_data() {
    QTest::addColumn<Pages>("pages");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("nav") << navSite() << u"kontakt.html"_s << QByteArray("<nav class") << QByteArray("</nav>");
    QTest::newRow("table, implied tbody")
        << tableSite() << u"index.htm"_s << QByteArray("<table width") << QByteArray("</table>");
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
    const QByteArray original = fileBytes(dir.path() + u'/' + page);
    const SiteImport site = importSite(dir.path());
    const SiteReport report = markSite(site.root, site.marks, false);
    QVERIFY(!report.failed);
    QVERIFY(report.lines().contains(page + u": markiert"_s));
    const QByteArray marked = fileBytes(dir.path() + u'/' + page);
    // The page before with the two comments put in, nothing else.
    QByteArray expected = original;
    const bool inside = before == "<body>";
    qsizetype begin = expected.indexOf(before);
    QVERIFY(begin >= 0);
    if (inside)
        begin += before.size();
    expected.insert(begin, "<!-- vintrel-menu -->");
    qsizetype end = expected.indexOf(after, begin);
    QVERIFY(end >= 0);
    if (!inside && !after.startsWith("</tr>\n"))
        end += after.size();
    else if (!inside)
        end += 5;
    expected.insert(end, "<!-- /vintrel-menu -->");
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
    const Snapshot marked = snapshot(dir.path(), pages);
    const SiteImport second = importSite(dir.path());
    const SiteReport report = markSite(second.root, second.marks, false);
    QCOMPARE(report.count(PageOutcome::AlreadyMarked), static_cast<int>(pages.size()));
    QCOMPARE(snapshot(dir.path(), pages), marked);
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
        QFile::setPermissions(dir.path() + u"/verein/jugend.html"_s, QFileDevice::ReadOwner);
        const SiteImport site = importSite(dir.path());
        const SiteReport report = markSite(site.root, site.marks, false);
        QVERIFY(report.failed);
        QCOMPARE(report.errorLines(), QStringList(u"verein/jugend.html: Fehler: Seite ist schreibgeschützt"_s));
        QVERIFY(report.lines().contains(u"index.html: nicht markiert"_s));
    } else {
        // The program itself, with files that may not grow past a few bytes.
        QProcess process;
        process.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64, 64};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        process.start(QStringLiteral(VINTREL_GEN_PROGRAM),
                      {u"--import"_s, dir.path(), u"-o"_s, dir.path() + u".vtf"_s, u"--mark"_s});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(!QFileInfo::exists(dir.path() + u".vtf"_s));
    }
    QCOMPARE(snapshot(dir.path(), pages), before);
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
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    QVERIFY2(out.contains(u"verein/jugend.html: markiert"_s), qPrintable(out));
    QVERIFY(out.contains(u"Menü mit 5 Punkten aus 5 von 5 Seiten übernommen"_s));
    QCOMPARE(snapshot(dir.path(), pages), before);
    QVERIFY(!QFileInfo::exists(dir.path() + u".vtf"_s));
}

void TestSiteImport::cancelChangesNothing() {
    QTemporaryDir dir;
    writeSite(dir.path(), navSite());
    int asked = 0;
    try {
        (void)importSite(dir.path(), [&asked](int, int) { return ++asked < 1; });
        QFAIL("not cancelled");
    } catch (const Error& error) {
        QCOMPARE(error.message(), u"Das Lesen der Website wurde abgebrochen"_s);
    }
}

void TestSiteImport::windowTakesOverSite_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("marked");
    QTest::newRow("take over and mark") << u"Übernehmen und markieren"_s << true << true;
    QTest::newRow("take over only") << u"Nur übernehmen"_s << true << false;
    QTest::newRow("cancel") << u"Abbrechen"_s << false << false;
}

void TestSiteImport::windowTakesOverSite() {
    QFETCH(QString, answer);
    QFETCH(bool, taken);
    QFETCH(bool, marked);
    QTemporaryDir dir;
    const Pages pages = navSite();
    writeSite(dir.path(), pages);
    const Snapshot before = snapshot(dir.path(), pages);
    FormFixture f;
    f.setMenu(u"X(Y),Z"_s);
    f.form.outputFile.setText(u"alt.htm"_s);
    f.dialogs.folderAnswers.push_back(dir.path());
    f.dialogs.questionAnswers.append(answer);
    f.form.takeOverSiteButton.click();
    QVERIFY(!f.dialogs.progressShown.isEmpty());
    QCOMPARE(f.dialogs.progressShown.last(), u"5/5"_s);
    QVERIFY(!f.dialogs.shown.empty());
    QCOMPARE(f.dialogs.shown.front().kind, u"question"_s);
    QVERIFY2(f.dialogs.shown.front().text.startsWith(
                 u"Menü: 5 Punkte (Start, Unser Verein, Kontakt)\nAus 5 von 5 Seiten; 0 weichen ab, 0 ohne Menü"_s),
             qPrintable(f.dialogs.shown.front().text));
    const QString start = QDir(dir.path()).canonicalPath() + u"/index.html"_s;
    QCOMPARE(f.menu(), taken ? u"Start,Unser Verein(Vorstand,Jugend),Kontakt"_s : u"X(Y),Z"_s);
    QCOMPARE(f.form.outputFile.text(), taken ? start : u"alt.htm"_s);
    QCOMPARE(snapshot(dir.path(), pages) == before, !marked);
    if (marked) {
        QCOMPARE(f.dialogs.shown.back().kind, u"message"_s);
        QVERIFY(f.dialogs.shown.back().text.contains(u"verein/jugend.html: markiert"_s));
        QVERIFY(fileBytes(dir.path() + u"/kontakt.html"_s).contains("<!-- vintrel-menu --><nav"));
    } else {
        QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
    }
    if (!taken)
        return;
    // One step: undo brings back menu and output file; the pages stay marked.
    f.form.undo();
    QCOMPARE(f.menu(), u"X(Y),Z"_s);
    QCOMPARE(f.form.outputFile.text(), u"alt.htm"_s);
    f.form.redo();
    QCOMPARE(f.form.outputFile.text(), start);
}

void TestSiteImport::windowErrorChangesNothing() {
    QTemporaryDir dir;
    const Pages pages = navSite();
    writeSite(dir.path(), pages);
    QFile::setPermissions(dir.path() + u"/kontakt.html"_s, QFileDevice::ReadOwner);
    const Snapshot before = snapshot(dir.path(), pages);
    FormFixture f;
    f.setMenu(u"X(Y),Z"_s);
    f.dialogs.folderAnswers.push_back(dir.path());
    f.dialogs.questionAnswers.append(u"Übernehmen und markieren"_s);
    f.form.takeOverSiteButton.click();
    QCOMPARE(f.dialogs.shown.back().kind, u"error"_s);
    QVERIFY2(f.dialogs.shown.back().text.contains(u"kontakt.html: Fehler: Seite ist schreibgeschützt"_s),
             qPrintable(f.dialogs.shown.back().text));
    QCOMPARE(f.menu(), u"X(Y),Z"_s);
    QCOMPARE(snapshot(dir.path(), pages), before);
    QVERIFY(!f.form.project().canUndo() || (f.form.undo(), f.menu() == u"X(Y),Z"_s));

    // A cancel while reading: nothing asked, nothing changed.
    FormFixture g;
    g.setMenu(u"X"_s);
    g.dialogs.folderAnswers.push_back(dir.path());
    g.dialogs.cancelProgressAt = 0;
    g.form.takeOverSiteButton.click();
    QCOMPARE(g.shown(), QStringList(u"error: Das Lesen der Website wurde abgebrochen."_s));
    QCOMPARE(g.menu(), u"X"_s);
}

QTEST_GUILESS_MAIN(TestSiteImport)
#include "tst_siteimport.moc"
