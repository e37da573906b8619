// SPDX-License-Identifier: GPL-3.0-or-later
// The menu in a site's pages: its look as a column or as a bar, the entries with a page of their own or none, and
// pages whose markers stand where no menu can go.
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/pagesettings.h"
#include "core/site/siteupdate.h"
#include "menuoutline.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// With no argument this gives a page the update can fill: an empty marker pair inside an explicit
// body. Tests that need markers elsewhere hand their own bytes to Site::put instead.
QByteArray page(const QByteArray& body = "<p>Text</p>\n<!-- vintrel-menu -->\n<!-- /vintrel-menu -->") {
    return "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>Seite</title>\n</head>\n"
           "<body>\n" +
           body + "\n</body>\n</html>\n";
}

// A throwaway site on disk together with the menu it should show. The folder goes away with the
// object, so each test, and each data row, starts from an empty one.
class Site {
public:
    // An entry in the outline starts with its name and its link, parted by semicolons; its
    // sub-entries follow in parentheses. buildMenu fills m_tree, and what it returns becomes the
    // lines of m_list, so both come from the same outline.
    explicit Site(QStringView outline) { m_list.setLines(buildMenu(m_tree, outline)); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    void put(const QString& relative, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        // QVERIFY leaves only this helper when it fails: the test is marked as failed, but its own
        // function runs on after the call.
        QVERIFY(putFile(path(relative), bytes));
    }
    QByteArray read(const QString& relative) const { return fileBytes(path(relative)); }
    // The request is built anew for each call, so neither a style nor a dry run carries over to
    // the next. What does carry over is the folder, which lets a test run several updates on the
    // same files.
    SiteReport update(SiteStyle style = SiteStyle::OwnVertical, bool dryRun = false) {
        SiteUpdate update;
        update.siteFolder = m_dir.path();
        // canonicalPath resolves symbolic links, which the path of a temporary folder may contain.
        // It gives an empty string for a folder that does not exist, so the folder has to be there
        // first.
        update.linkFolder = QDir(m_dir.path()).canonicalPath();
        update.dryRun = dryRun;
        update.style = style;
        return updateSite(m_settings, m_tree, m_list, update);
    }
    // A snapshot keyed by path relative to the site. Comparing two of them finds changed bytes as
    // well as files added or removed.
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> all;
        // Hidden files have to be asked for by name; without that flag a stray one left by an
        // update would go unnoticed.
        QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            all.insert(QDir(m_dir.path()).relativeFilePath(file), fileBytes(file));
        }
        return all;
    }

private:
    QTemporaryDir m_dir;
    MenuTree m_tree;
    LineList m_list;
    PageSettings m_settings;
};

} // namespace

class TestSiteLook final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void markersOutsideTheBody_data();
    void markersOutsideTheBody();
    void entriesWithAPageOfTheirOwnOrNone();
    void barOrColumn();
    void dryRunSaysWhatTheSharedFilesDo();
};

void TestSiteLook::markersOutsideTheBody_data() {
    QTest::addColumn<QByteArray>("text");
    // True where the update has to give up the whole run, false where the markers count as
    // standing in the body.
    QTest::addColumn<bool>("refused");
    const QByteArray markers = "<!-- vintrel-menu --><!-- /vintrel-menu -->";
    QTest::newRow("in the head") << "<!DOCTYPE html><html><head><title>T</title>" + markers +
                                        "</head><body><p>x</p></body></html>"
                                 << true;
    // A page with a frameset has no body at all, so there is no place for a menu anywhere in it.
    QTest::newRow("in a frameset") << "<!DOCTYPE html><html><head>" + markers +
                                          "</head><frameset cols=\"50%,50%\"><frame src=\"a.htm\"><frame "
                                          "src=\"b.htm\"></frameset></html>"
                                   << true;
    QTest::newRow("among the frames") << "<html><frameset rows=\"*\">" + markers +
                                             "<frame src=\"a.htm\"></frameset></html>"
                                      << true;
    // The parser takes a title's content as plain text, so these markers are no comments in the
    // parsed page, though their bytes are there.
    QTest::newRow("in the title, which holds no markup")
        << "<!DOCTYPE html><html><head><title>" + markers + "</title></head><body></body></html>" << true;
    // Each marker is checked for its place: an end marker in the body does not make up for a start
    // marker in the head.
    QTest::newRow("one in the head, one in the body")
        << QByteArray("<html><head><!-- vintrel-menu --></head><body><!-- /vintrel-menu --></body></html>") << true;
    // The body begins where its content does, also without its tag.
    QTest::newRow("in a body without its tag") << "<!DOCTYPE html><title>T</title><p>x</p>" + markers << false;
    // Depth does not matter: a table cell is still within the body.
    QTest::newRow("in a body's table cell") << "<body><table><tr><td>" + markers + "</td></tr></table></body>" << false;
}

// Markers where the menu would break the page: an error that names it, and no page of the site changes.
void TestSiteLook::markersOutsideTheBody() {
    QFETCH(QByteArray, text);
    QFETCH(bool, refused);
    // Only index.html is in the menu. rahmen.htm is handled all the same, because the update goes
    // through the pages in the folder and not through the entries.
    Site site(u"Start;index.html;;0"_s);
    site.put(u"index.html"_s, page());
    site.put(u"rahmen.htm"_s, text);
    const QMap<QString, QByteArray> before = site.files();
    const SiteReport report = site.update();
    QCOMPARE(report.failed, refused);
    if (refused) {
        QCOMPARE(report.errorLines(),
                 QStringList{u"rahmen.htm: Fehler: Die Marken stehen nicht im <body> der Seite (im Kopf oder in "
                             u"einem <frameset>)"_s});
        // index.html is sound and would get its menu if it stood alone. One refused page holds it
        // back too, and the report says so in its ordinary lines, apart from the errors.
        QCOMPARE(report.lines(), QStringList{u"index.html: nicht geändert"_s});
        // This also shows that no shared style sheet or script was created, since a new file would
        // be an extra key in the map.
        QCOMPARE(site.files(), before);
    } else {
        QVERIFY(site.read(u"rahmen.htm"_s).contains("<nav class=\"vintrel-menu\""));
    }
}

// A section's start page is a link before the block's button, marked on its own page, its block open there; an
// entry without a link is its text, and no folder's index page takes it for its own.
void TestSiteLook::entriesWithAPageOfTheirOwnOrNone() {
    // Leer and Ohne have no link, and Ohne has a sub-entry. Klubben, Jugend and U12 form a chain
    // three levels deep.
    Site site(u"Leer;;;0,Start;index.html;;0,Klubben;klubben.htm;;0(Jugend;jugend.htm;;0(U12;u12.htm;;0)),"
              u"Ohne;;;0(Zwei;zwei.htm;;0)"_s);
    // jugend.htm and zwei.htm are never created; their entries are written as links regardless.
    for (const QString& name : {u"index.html"_s, u"klubben.htm"_s, u"u12.htm"_s})
        site.put(name, page());
    QVERIFY(!site.update().failed);
    const QByteArray index = site.read(u"index.html"_s);
    QVERIFY(index.contains("<li><span class=\"text\">Leer</span></li>"));
    // An empty href would lead to the page it stands on, so an entry without a link must not get
    // one.
    QVERIFY(!index.contains("href=\"\""));
    QVERIFY(index.contains("<li><a aria-current=\"page\" href=\"index.html\">Start</a></li>"));
    QCOMPARE(index.count("aria-current"), 1);
    QVERIFY(index.contains("<li><span class=\"block\">Ohne</span>"));

    const QByteArray klubben = site.read(u"klubben.htm"_s);
    QVERIFY(klubben.contains("<li><a aria-current=\"page\" href=\"klubben.htm\">Klubben</a><span class=\"block "
                             "opens\" hidden><span class=\"hidden-name\">Untermen\xC3\xBC zu Klubben</span>"));
    // The mark is for entries above the current page. Klubben is the page itself, and Jugend lies
    // below it.
    QCOMPARE(klubben.count("current-branch"), 0);
    // Three levels down: both items above the page are marked.
    const QByteArray u12 = site.read(u"u12.htm"_s);
    QVERIFY(u12.contains("<li class=\"current-branch\"><a href=\"klubben.htm\">Klubben</a>"));
    QVERIFY(u12.contains("<li class=\"current-branch\"><a href=\"jugend.htm\">Jugend</a>"));
    QVERIFY(u12.contains("<li><a aria-current=\"page\" href=\"u12.htm\">U12</a></li>"));
    // Klubben and Jugend make two; U12 has aria-current instead.
    QCOMPARE(u12.count("current-branch"), 2);
}

// The column is what the pages always had; the bar adds its rules and the button that folds it, and nothing else.
void TestSiteLook::barOrColumn() {
    Site site(u"Start;index.html;;0,Mehr;;;0(Zwei;zwei.htm;;0)"_s);
    site.put(u"index.html"_s, page());
    QVERIFY(!site.update(SiteStyle::OwnVertical).failed);
    const QByteArray columnPage = site.read(u"index.html"_s);
    const QByteArray columnStyle = site.read(u"vintrel-menu.css"_s);
    const QByteArray columnScript = site.read(u"vintrel-menu.js"_s);
    QVERIFY(!columnStyle.contains("@media"));
    QVERIFY(columnScript.contains("var bar = false;"));
    QVERIFY(!columnScript.contains("fold.textContent"));

    QVERIFY(!site.update(SiteStyle::OwnHorizontal).failed);
    const QByteArray barPage = site.read(u"index.html"_s);
    // The copy is needed because replace works in place. With the list's id taken out, the two
    // pages must match byte for byte, so the id is the one difference the bar makes in a page.
    QCOMPARE(QByteArray(barPage).replace(" id=\"vintrel-menu-list\"", ""), columnPage);
    const QByteArray barStyle = site.read(u"vintrel-menu.css"_s);
    // Both styles share their beginning up to the first rule for top-level links. The column's
    // sheet has to contain that selector: indexOf would otherwise give -1, which first does not
    // accept.
    QVERIFY(barStyle.startsWith(columnStyle.first(columnStyle.indexOf("nav.vintrel-menu > ul > li > a"))));
    QVERIFY(barStyle.contains("nav.vintrel-menu > ul {display: flex;"));
    QVERIFY(barStyle.contains("@media (max-width: 40em) {"));
    const QByteArray barScript = site.read(u"vintrel-menu.js"_s);
    QVERIFY(barScript.contains("var bar = true;"));
    // The button's name in ASCII: a page in another encoding reads the shared script in its own.
    QVERIFY(barScript.contains("fold.textContent = \"Men\\u00fc\";"));

    // Going back must give the earlier bytes again, so nothing of the bar may stay behind in the
    // page or the style sheet.
    QVERIFY(!site.update(SiteStyle::OwnVertical).failed);
    QCOMPARE(site.read(u"index.html"_s), columnPage);
    QCOMPARE(site.read(u"vintrel-menu.css"_s), columnStyle);
}

void TestSiteLook::dryRunSaysWhatTheSharedFilesDo() {
    Site site(u"Start;index.html;;0"_s);
    site.put(u"index.html"_s, page());
    // A page without markers is reported as such and does not make the run fail.
    site.put(u"ohne.html"_s, "<p>ohne</p>");
    QVERIFY(!site.update().failed);
    // Taken after a real run, so the style sheet and the script are already in it.
    const QMap<QString, QByteArray> before = site.files();
    // The parentheses around the list keep its commas from splitting the macro's arguments.
    QCOMPARE(site.update(SiteStyle::OwnVertical, true).lines(),
             (QStringList{u"index.html: unverändert"_s, u"ohne.html: ohne Marke"_s, u"vintrel-menu.css: unverändert"_s,
                          u"vintrel-menu.js: unverändert"_s}));
    // With the other style the same files would change: index.html for the list's id, the two
    // shared files for the bar's rules and button. The page without markers stays as it is.
    QCOMPARE(site.update(SiteStyle::OwnHorizontal, true).lines(),
             (QStringList{u"index.html: geändert"_s, u"ohne.html: ohne Marke"_s, u"vintrel-menu.css: geändert"_s,
                          u"vintrel-menu.js: geändert"_s}));
    QCOMPARE(site.files(), before);
}

QTEST_GUILESS_MAIN(TestSiteLook)
#include "tst_sitelook.moc"
