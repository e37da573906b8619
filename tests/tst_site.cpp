// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/html/pageencoding.h"
#include "core/links/sitelinks.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/pagesettings.h"
#include "core/site/markers.h"
#include "core/site/siteupdate.h"
#include "menuoutline.h"
#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <utime.h>

using namespace Qt::StringLiterals;
using namespace vintrel;

// Checks how the menu is written between the markers of the HTML pages of a site. Tests of a whole
// run build a Site, a temporary folder with a menu made from an outline text, put pages into it,
// call update and read the files back. A written page is then cut at its markers: outside must
// equal the page as it was, between holds the new menu, and marksIn sums up which entries are
// marked. Other tests call the marker search, the address calculation, the encoding and the report
// directly.
Q_DECLARE_METATYPE(vintrel::MarkerProblem)
Q_DECLARE_METATYPE(vintrel::PageCharset)

namespace {

// A page of the site: a head with `head` in it, the markers indented by two blanks, text before and after.
QByteArray page(const QByteArray& head = "<meta charset=\"utf-8\">", const QByteArray& lineEnd = "\n") {
    QByteArray text = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n" + head +
                      "\n<title>Seite</title>\n</head>\n<body>\n<p>vorher</p>\n  <!-- vintrel-menu -->\n"
                      "  <!-- /vintrel-menu -->\n<p>nachher</p>\n</body>\n</html>\n";
    // The page is put together with LF and converted as a whole at the end, so line ends of all
    // its parts agree. A head passed in must therefore not bring CR LF of its own, which would
    // become CR CR LF.
    text.replace("\n", lineEnd);
    return text;
}

// The bytes before the start marker's end and after the end marker's start, which a run must never touch.
QByteArray outside(const QByteArray& text) {
    // A page without a usable pair of markers comes back whole, so comparing outside() before and
    // after a run then demands that not one byte has changed.
    const MarkerScan scan = findMenuMarkers(text);
    if (scan.problem != MarkerProblem::None)
        return text;
    // startEnd is the place just after the start marker and endBegin the place where the end
    // marker begins, so both markers stay in the result:
    // "a<!--vintrel-menu-->x<!--/vintrel-menu-->b" gives
    // "a<!--vintrel-menu-->|<!--/vintrel-menu-->b".
    return text.first(scan.startEnd) + "|" + text.sliced(scan.endBegin);
}

// Returns the bytes between the markers without the markers themselves. The result is empty both
// for broken markers and for an empty pair, so callers look for text they expect in it.
QByteArray between(const QByteArray& text) {
    const MarkerScan scan = findMenuMarkers(text);
    return scan.problem == MarkerProblem::None ? text.sliced(scan.startEnd, scan.endBegin - scan.startEnd)
                                               : QByteArray();
}

// A site in a temporary folder and a project menu whose relative links lead from its root.
class Site {
public:
    // The outline separates entries with commas and the fields of an entry with semicolons, text
    // first and link second; parentheses hold the entries below. The tree and the list are filled
    // from one outline and so describe the same menu.
    explicit Site(QStringView outline = u"Start;index.html;;0,Kontakt;kontakt.htm;;0") {
        m_records = buildMenu(m_tree, outline);
        m_list.setLines(m_records);
    }
    QString path(const QString& relative = {}) const {
        return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
    }
    // Creates the folders on the way first, so tests can name a page at any depth. A failed
    // QVERIFY records the failure but leaves only this function, not the test that called it.
    void put(const QString& relative, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QVERIFY(putFile(path(relative), bytes));
    }
    QByteArray read(const QString& relative) const { return fileBytes(path(relative)); }
    SiteReport update(bool dryRun = false, const QString& linkFolder = {}) {
        SiteUpdate update;
        update.siteFolder = m_dir.path();
        // Without another folder, the links lead from the site's root. canonicalPath resolves
        // symbolic links on the way to the temporary folder.
        update.linkFolder = linkFolder.isEmpty() ? QDir(m_dir.path()).canonicalPath() : linkFolder;
        update.dryRun = dryRun;
        return updateSite(m_settings, m_tree, m_list, update);
    }
    // Every file below the site with its bytes, the temporaries a run may leave among them.
    QMap<QString, QByteArray> files() const {
        // The map is sorted by relative path, so two snapshots compare with one QCOMPARE, names
        // and bytes together.
        QMap<QString, QByteArray> all;
        // Without Hidden, a temporary file whose name starts with a dot would go unseen. Folders
        // are not listed, so a test that needs to know about one has to ask for it.
        QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            all.insert(QDir(m_dir.path()).relativeFilePath(file), fileBytes(file));
        }
        return all;
    }
    PageSettings& settings() { return m_settings; }

private:
    // The folder and the files in it are deleted when the Site goes out of scope, also when a
    // check makes the test return early.
    QTemporaryDir m_dir;
    MenuTree m_tree;
    LineList m_list;
    QStringList m_records;
    PageSettings m_settings;
};

// The text of the link marked as the visitor's page, and of the block marked as holding it, with the number of
// marks of each kind: "Kontakt|-|1|0".
QString marksIn(const QByteArray& page) {
    const QString text = QString::fromUtf8(page);
    // The patterns find only the first mark of each kind, while the counts below cover the whole
    // page. With two marked blocks one inside the other, the name is that of the outer one and the
    // count is 2.
    static const QRegularExpression current(u"<a aria-current=\"page\"[^>]*>([^<]*)</a>"_s);
    static const QRegularExpression block(u"<li class=\"current-branch\"><span class=\"block\">([^<]*)</span>"_s);
    const auto currentMatch = current.match(text);
    const auto blockMatch = block.match(text);
    // The four texts are put in by one call of arg, so a "%" and a digit inside a menu text would
    // not be taken for a place to fill.
    return u"%1|%2|%3|%4"_s.arg(currentMatch.hasMatch() ? currentMatch.captured(1) : u"-"_s,
                                blockMatch.hasMatch() ? blockMatch.captured(1) : u"-"_s,
                                QString::number(text.count(u"aria-current"_s)),
                                QString::number(text.count(u"current-branch"_s)));
}

void setModificationTimeToThePast(const QString& path) {
    // Gives access and modification the same time in 2001. A later write would set the present
    // time, so a file that still has this one was not written again.
    const utimbuf old{1000000000, 1000000000};
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &old), 0);
}

qint64 modificationTime(const QString& path) {
    struct stat st {};
    // A file that cannot be looked up gives -1, which never equals the time set above, so a
    // missing file fails the comparison.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<qint64>(st.st_mtime) : -1;
}

} // namespace

// Tests that write files make folders of their own, so no test finds what another has left, and
// they can run singly or in any order.
class TestSite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void markers_data();
    void markers();
    void addresses_data();
    void addresses();
    void sharedFilesFromEachDepth();
    void visitorsPage_data();
    void visitorsPage();
    void encodings_data();
    void encodings();
    void charactersAnEncodingCannotHold_data();
    void charactersAnEncodingCannotHold();
    void lineEndsAndIndentOfThePage_data();
    void lineEndsAndIndentOfThePage();
    void bytesOutsideTheMarkersStayAndASecondRunWritesNothing();
    void dryRunWritesNothing();
    void allOrNothing_data();
    void allOrNothing();
    void foldersAndLinksThatAreFollowedOrNot();
    void textsEscapedAndNoCodeRun();
    void missingSiteFolder();
    void reportOfALargeSite();
};

// Gives texts with the outcome the search must report. The third column counts only for texts
// without a problem.
void TestSite::markers_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<MarkerProblem>("problem");
    QTest::addColumn<QByteArray>("inside");
    const auto ok = MarkerProblem::None;
    QTest::newRow("with blanks") << QByteArray("a<!-- vintrel-menu -->x<!-- /vintrel-menu -->b") << ok
                                 << QByteArray("x");
    QTest::newRow("without blanks") << QByteArray("<!--vintrel-menu-->x<!--/vintrel-menu-->") << ok << QByteArray("x");
    // Blanks, tabs and line breaks may stand around the name and around the slash. The line breaks
    // next to the markers belong to the text between them.
    QTest::newRow("tabs, line breaks, blank after the slash")
        << QByteArray("<!--\tvintrel-menu\r\n-->\r\nx\r\n<!--  /  vintrel-menu\t-->") << ok << QByteArray("\r\nx\r\n");
    QTest::newRow("nothing between") << QByteArray("<!-- vintrel-menu --><!-- /vintrel-menu -->") << ok << QByteArray();
    QTest::newRow("no markers") << QByteArray("<p>vintrel-menu</p><!-- menu -->") << MarkerProblem::NoMarkers
                                << QByteArray();
    QTest::newRow("a longer name is no marker")
        << QByteArray("<!-- vintrel-menus --><!-- vintrel-menu-x -->") << MarkerProblem::NoMarkers << QByteArray();
    QTest::newRow("end without start") << QByteArray("<!-- /vintrel-menu -->") << MarkerProblem::EndWithoutStart
                                       << QByteArray();
    // The pair before it is complete, so the surplus end marker is reported as an end without a
    // start.
    QTest::newRow("a second end") << QByteArray("<!-- vintrel-menu --><!-- /vintrel-menu --><!-- /vintrel-menu -->")
                                  << MarkerProblem::EndWithoutStart << QByteArray();
    QTest::newRow("start without end") << QByteArray("<!-- vintrel-menu -->x") << MarkerProblem::StartWithoutEnd
                                       << QByteArray();
    QTest::newRow("two starts") << QByteArray("<!-- vintrel-menu --><!-- vintrel-menu --><!-- /vintrel-menu -->")
                                << MarkerProblem::TwoStarts << QByteArray();
    // Two complete pairs are refused just like two starts in a row, as it would be unclear which
    // of them should get the menu.
    QTest::newRow("two pairs") << QByteArray(
                                      "<!--vintrel-menu--><!--/vintrel-menu--><!--vintrel-menu--><!--/vintrel-menu-->")
                               << MarkerProblem::TwoStarts << QByteArray();
    // Both markers are there but in the wrong order, which is told apart from an end marker that
    // has no start at all.
    QTest::newRow("end before the start")
        << QByteArray("<!-- /vintrel-menu -->x<!-- vintrel-menu -->") << MarkerProblem::EndBeforeStart << QByteArray();
}

void TestSite::markers() {
    QFETCH(QByteArray, text);
    QFETCH(MarkerProblem, problem);
    QFETCH(QByteArray, inside);
    const MarkerScan scan = findMenuMarkers(text);
    QCOMPARE(scan.problem, problem);
    if (problem == MarkerProblem::None)
        QCOMPARE(text.sliced(scan.startEnd, scan.endBegin - scan.startEnd), inside);

    // The same page in UTF-16 has its markers at the same places, counted in code units.
    const QString wide = QString::fromLatin1(text);
    // The text is ASCII, so one byte becomes one code unit and the places must agree exactly. wide
    // has to live as long as the view, which only points into it.
    const MarkerScan wideScan = findMenuMarkers(
        std::u16string_view(reinterpret_cast<const char16_t*>(wide.utf16()), static_cast<std::size_t>(wide.size())));
    // Compared for the faulty texts as well: both searches must name the same problem and leave
    // the same places.
    QCOMPARE(wideScan.problem, scan.problem);
    QCOMPARE(wideScan.startEnd, scan.startEnd);
    QCOMPARE(wideScan.endBegin, scan.endBegin);
}

// The link is read as seen from linkFolder and then written as seen from pageFolder. The columns
// name the page's folder first, whereas siteAddress takes the link first and the page's folder
// last.
void TestSite::addresses_data() {
    QTest::addColumn<QString>("pageFolder");
    QTest::addColumn<QString>("linkFolder");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");
    const QString root = u"/site"_s;
    QTest::newRow("depth 0") << root << root << u"kontakt.htm"_s << u"kontakt.htm"_s;
    QTest::newRow("depth 1") << u"/site/produkte"_s << root << u"kontakt.htm"_s << u"../kontakt.htm"_s;
    // Three folders down takes three steps up: from /site/a/b/c the file /site/kontakt.htm is
    // ../../../kontakt.htm.
    QTest::newRow("depth 3") << u"/site/a/b/c"_s << root << u"kontakt.htm"_s << u"../../../kontakt.htm"_s;
    QTest::newRow("depth 3, into its own folder") << u"/site/a/b/c"_s << root << u"a/b/c/x.htm"_s << u"x.htm"_s;
    QTest::newRow("depth 3, into a sibling") << u"/site/a/b/c"_s << root << u"a/b/d/x.htm"_s << u"../d/x.htm"_s;
    // The folder itself becomes "./", since an empty address would mean the page and not its
    // folder.
    QTest::newRow("the page's own folder") << u"/site/produkte"_s << root << u"produkte/"_s << u"./"_s;
    QTest::newRow("a folder below") << u"/site/produkte"_s << root << u"produkte/raeder/"_s << u"raeder/"_s;
    QTest::newRow("the root from below") << u"/site/a/b"_s << root << u"./"_s << u"../../"_s;
    // Only the path in front of the question mark is worked on. The "../c" in the query is data
    // and must not be resolved.
    QTest::newRow("query and fragment stay")
        << u"/site/produkte"_s << root << u"x.htm?a=1&b=../c#f"_s << u"../x.htm?a=1&b=../c#f"_s;
    // The path is simplified before it is compared with the page's folder: ./b/../a/./x.htm is
    // a/x.htm, which from /site/a is just x.htm.
    QTest::newRow("dots taken out") << u"/site/a"_s << root << u"./b/../a/./x.htm"_s << u"x.htm"_s;
    QTest::newRow("backslashes as a browser reads them") << u"/site/a"_s << root << u"b\\c.htm"_s << u"../b/c.htm"_s;
    QTest::newRow("links from a folder below the site") << root << u"/site/ausgabe"_s << u"../x.htm"_s << u"x.htm"_s;
    QTest::newRow("into the folder of the links") << root << u"/site/ausgabe"_s << u"x.htm"_s << u"ausgabe/x.htm"_s;
    // A link may lead out of the site. ../aussen.htm seen from /site is /aussen.htm, and from
    // /site/a that is two steps up.
    QTest::newRow("out of the site") << u"/site/a"_s << root << u"../aussen.htm"_s << u"../../aussen.htm"_s;
    // The folder's name comes from the file system and not from a link, so its special characters
    // are escaped: "?" becomes %3F, "#" becomes %23 and "%" becomes %25.
    QTest::newRow("a folder's name that would start a query")
        << root << u"/site/was?#50%"_s << u"x.htm"_s << u"was%3F%2350%25/x.htm"_s;
    // Addresses with a scheme, from the server's root, with only a fragment or a query, and the
    // empty one do not depend on the page's folder and must come back unchanged.
    for (const QString& absolute : {u"https://example.org/a.htm"_s, u"mailto:info@example.org"_s, u"/wurzel.htm"_s,
                                    u"#oben"_s, u"?suche=1"_s, u""_s}) {
        QTest::addRow("as it stands: %s", qPrintable(absolute)) << u"/site/a/b"_s << root << absolute << absolute;
    }
}

void TestSite::addresses() {
    QFETCH(QString, pageFolder);
    QFETCH(QString, linkFolder);
    QFETCH(QString, link);
    QFETCH(QString, address);
    // The expected text is wrapped in an optional, so a call that returns no address fails the
    // comparison instead of being read as an empty text.
    QCOMPARE(siteAddress(link, linkFolder, pageFolder), std::optional<QString>(address));
}

void TestSite::sharedFilesFromEachDepth() {
    Site site;
    // The loop variable hides the function page, which is why the call inside is written ::page().
    for (const QString& page : {u"index.html"_s, u"a/seite.htm"_s, u"a/b/c/tief.html"_s})
        site.put(page, ::page());
    QVERIFY(!site.update().failed);
    // A page in the root names the shared files without any folder. The second line carries the
    // two blanks that stand before the marker in the page.
    QVERIFY(site.read(u"index.html"_s)
                .contains("<link rel=\"stylesheet\" href=\"vintrel-menu.css\">\n"
                          "  <script defer src=\"vintrel-menu.js\"></script>"));
    QVERIFY(site.read(u"a/seite.htm"_s).contains("href=\"../vintrel-menu.css\""));
    QVERIFY(site.read(u"a/b/c/tief.html"_s).contains("href=\"../../../vintrel-menu.css\""));
    QVERIFY(site.read(u"a/b/c/tief.html"_s).contains("src=\"../../../vintrel-menu.js\""));
    QVERIFY(site.read(u"a/b/c/tief.html"_s).contains("<a href=\"../../../kontakt.htm\">Kontakt</a>"));
    const QByteArray styleSheet = site.read(u"vintrel-menu.css"_s);
    // Browsers heed an @charset rule only at the very start of a style sheet, so nothing may come
    // before it.
    QVERIFY(styleSheet.startsWith("@charset \"UTF-8\";\n"));
    QVERIFY(styleSheet.contains("nav.vintrel-menu a[aria-current=\"page\"] {"));
    // The menu's look stays inside the menu: the page's own text and links keep theirs.
    QVERIFY(!QRegularExpression(u"(^|\\n)(body|a:|\\.subpoints)"_s).match(QString::fromUtf8(styleSheet)).hasMatch());
    QVERIFY(site.read(u"vintrel-menu.js"_s).contains("document.querySelectorAll(\"nav.vintrel-menu span.block\")"));
}

// The expected marks have the form of marksIn: text of the marked link, text of the first marked
// block, number of marked links, number of marked blocks.
void TestSite::visitorsPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("marks");
    QTest::newRow("a link to the page") << u"kontakt.htm"_s << u"Kontakt|-|1|0"_s;
    QTest::newRow("a link to its folder") << u"produkte/index.html"_s << u"Übersicht|Produkte|1|1"_s;
    // The menu links to "archiv" without a slash at the end. It still counts as a link to the
    // index page in that folder.
    QTest::newRow("a link to its folder without the slash, index.htm") << u"archiv/index.htm"_s << u"Archiv|-|1|0"_s;
    // The menu's link carries ?farbe=rot, which does not matter for the match. A second entry
    // leads to the same page, but only the first one is marked.
    QTest::newRow("with a query, and a second link to it") << u"produkte/raeder.htm"_s << u"Räder|Produkte|1|1"_s;
    // Each item above the page is marked, at every level.
    QTest::newRow("with a fragment, three levels down") << u"produkte/speichen.htm"_s << u"Speichen|Produkte|1|2"_s;
    QTest::newRow("a page not in the menu") << u"impressum.htm"_s << u"-|-|0|0"_s;
    // Both index files exist in produkte, and the link to the folder stands for index.html alone.
    // The page index.htm therefore gets no mark.
    QTest::newRow("index.htm beside index.html: the folder shows index.html")
        << u"produkte/index.htm"_s << u"-|-|0|0"_s;
    QTest::newRow("the root's index page") << u"index.html"_s << u"Start|-|1|0"_s;
}

void TestSite::visitorsPage() {
    QFETCH(QString, page);
    QFETCH(QString, marks);
    Site site(u"Start;index.html;;0,"
              u"Produkte;;;0(Übersicht;produkte/;;0,Räder;produkte/raeder.htm?farbe=rot;;0(Speichen;produkte/"
              u"speichen.htm#oben;;0),Räder noch einmal;produkte/raeder.htm;;0),"
              u"Kontakt;kontakt.htm;;0,Archiv;archiv;;0"_s);
    // The whole set of pages is created for every row, because what a link to a folder means
    // depends on the index files that exist there.
    for (const QString& name :
         {u"index.html"_s, u"kontakt.htm"_s, u"impressum.htm"_s, u"produkte/index.html"_s, u"produkte/index.htm"_s,
          u"produkte/raeder.htm"_s, u"produkte/speichen.htm"_s, u"archiv/index.htm"_s})
        site.put(name, ::page());
    QVERIFY(!site.update().failed);
    QCOMPARE(marksIn(site.read(page)), marks);
}

// charset is what the page is recognised as, and written the bytes in which the entry's text must
// appear on the page. The same text gives different bytes depending on the encoding and on whether
// the page declares it.
void TestSite::encodings_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<PageCharset>("charset");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("written");
    const QString umlautAndEuro = u"Räder €"_s;
    // The literal is split after \xA4 because a hexadecimal escape takes in all hexadecimal digits
    // that follow, and the "d" and "e" of "der" are such digits.
    QTest::newRow("UTF-8 by meta") << page() << PageCharset::Utf8 << umlautAndEuro
                                   << QByteArray("R\xC3\xA4"
                                                 "der \xE2\x82\xAC");
    QTest::newRow("UTF-8 by its byte-order mark")
        << QByteArray("\xEF\xBB\xBF" + page("")) << PageCharset::Utf8 << umlautAndEuro
        << QByteArray("R\xC3\xA4"
                      "der \xE2\x82\xAC");
    // A page that declares nothing is read by each browser's default: the menu gets references, which all read alike.
    QTest::newRow("UTF-8 undeclared, valid")
        << page("<!-- \xC3\xBC -->") << PageCharset::Utf8 << umlautAndEuro << QByteArray("R&#228;der &#8364;");
    QTest::newRow("Windows-1252 by meta")
        << page("<meta charset=\"windows-1252\">") << PageCharset::Windows1252 << umlautAndEuro
        << QByteArray("R\xE4"
                      "der \x80");
    // A single FC byte followed by a blank is not valid UTF-8, so the page is taken for
    // Windows-1252. Nothing declares it, so the menu still gets references instead of bytes.
    QTest::newRow("Windows-1252 undeclared, no valid UTF-8")
        << page("<!-- \xFC -->") << PageCharset::Windows1252 << umlautAndEuro << QByteArray("R&#228;der &#8364;");
    // The declaration is found whatever the case of its letters. ISO-8859-1 has a byte for "ä" but
    // none for the euro sign, so only the latter becomes a reference.
    QTest::newRow("ISO-8859-1 by http-equiv: no euro sign in it")
        << page("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; Charset=ISO-8859-1\">") << PageCharset::Latin1
        << umlautAndEuro
        << QByteArray("R\xE4"
                      "der &#8364;");
    QTest::newRow("Windows-1252 by an unquoted meta")
        << page("<meta charset=windows-1252>") << PageCharset::Windows1252 << u"Gruß"_s << QByteArray("Gru\xDF");
    QTest::newRow("an XML declaration") << QByteArray("<?xml version=\"1.0\" encoding='windows-1252'?>\n" + page(""))
                                        << PageCharset::Windows1252 << umlautAndEuro
                                        << QByteArray("R\xE4"
                                                      "der \x80");
    // When the two declarations disagree, the meta element decides and the XML declaration is
    // passed over.
    QTest::newRow("meta before the XML declaration's word")
        << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + page("<meta charset=\"iso-8859-1\">"))
        << PageCharset::Latin1 << umlautAndEuro
        << QByteArray("R\xE4"
                      "der &#8364;");
    QTest::newRow("ASCII only") << page("<meta charset=\"us-ascii\">") << PageCharset::Ascii << umlautAndEuro
                                << QByteArray("R&#228;der &#8364;");
    // An encoding that the program cannot write gets ASCII only, with references for the rest,
    // which reads correctly in any encoding that contains ASCII.
    QTest::newRow("a label without a table keeps ASCII")
        << page("<meta charset=\"koi8-r\">") << PageCharset::Ascii << umlautAndEuro << QByteArray("R&#228;der &#8364;");
    QTest::newRow("a meta in a comment counts not")
        << page("<!-- <meta charset=\"iso-8859-1\"> --><meta charset=\"utf-8\">") << PageCharset::Utf8 << umlautAndEuro
        << QByteArray("R\xC3\xA4"
                      "der \xE2\x82\xAC");
    QString wide = QString::fromLatin1(page(""));
    // The byte-order mark FF FE announces little-endian. The code units are then copied as they
    // lie in memory, two bytes each, so the data fits a little-endian machine.
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
    QString name = umlautAndEuro;
    QTest::newRow("UTF-16 by its byte-order mark")
        << utf16 << PageCharset::Utf16LE << name
        << QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
}

void TestSite::encodings() {
    QFETCH(QByteArray, text);
    QFETCH(PageCharset, charset);
    QFETCH(QString, name);
    QFETCH(QByteArray, written);
    QCOMPARE(pageCharset(text), charset);
    Site site(name + u";seite.htm;;0"_s);
    site.put(u"seite.htm"_s, text);
    QVERIFY(!site.update().failed);
    const QByteArray after = site.read(u"seite.htm"_s);
    QVERIFY2(after.contains(written), after.constData());
    // The menu's bytes must not change how the page is recognised. For a page that declares
    // nothing, the recognition rests on its bytes alone.
    QCOMPARE(pageCharset(after), charset);
    // outside() searches byte by byte and would not find markers in UTF-16. For those pages,
    // everything before the first "vint" in two-byte units is compared. The length 8 is given
    // because the text contains zero bytes, the last being the literal's own terminator.
    if (!isUtf16(charset))
        QCOMPARE(outside(after), outside(text));
    else
        QVERIFY(after.startsWith(text.first(text.indexOf(QByteArray("v\0i\0n\0t", 8)))));
}

void TestSite::charactersAnEncodingCannotHold_data() {
    QTest::addColumn<PageCharset>("charset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The emoji is two code units in a QString but one character, U+1F600, so it must become the
    // single reference 128512 and not two.
    QTest::newRow("an emoji in Windows-1252") << PageCharset::Windows1252 << u"a😀b"_s << QByteArray("a&#128512;b");
    QTest::newRow("the euro sign in ISO-8859-1") << PageCharset::Latin1 << u"5 €"_s << QByteArray("5 &#8364;");
    // Browsers read ISO-8859-1 as Windows-1252, where the byte 80 is the euro sign, so U+0080 is
    // not written as a byte. The letter after it is FF in both and stays one.
    QTest::newRow("a C1 control in ISO-8859-1, read as Windows-1252 by browsers")
        << PageCharset::Latin1 << u"\u0080ÿ"_s << QByteArray("&#128;\xFF");
    QTest::newRow("an umlaut in ASCII") << PageCharset::Ascii << u"ä"_s << QByteArray("&#228;");
    QTest::newRow("an emoji in UTF-8") << PageCharset::Utf8 << u"😀"_s << QByteArray("\xF0\x9F\x98\x80");
    // One half of a surrogate pair is no character. It is replaced by U+FFFD, which Windows-1252
    // lacks, hence the reference 65533.
    QTest::newRow("half an emoji") << PageCharset::Windows1252 << QString(QChar(0xD83D)) << QByteArray("&#65533;");
}

void TestSite::charactersAnEncodingCannotHold() {
    QFETCH(PageCharset, charset);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeForPage(text, charset), bytes);
}

void TestSite::lineEndsAndIndentOfThePage_data() {
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR") << QByteArray("\r");
}

void TestSite::lineEndsAndIndentOfThePage() {
    QFETCH(QByteArray, lineEnd);
    Site site(u"A(A1,A2),B"_s);
    const QByteArray before = page("<meta charset=\"utf-8\">", lineEnd);
    site.put(u"a1.htm"_s, before);
    QVERIFY(!site.update().failed);
    const QByteArray inside = between(site.read(u"a1.htm"_s));
    // The menu begins on a new line after the start marker and takes over the blanks that stand
    // before that marker in the page.
    QVERIFY(inside.startsWith(lineEnd + "  <link"));
    // The last line end is followed by the same two blanks, so the end marker keeps its place and
    // its indent.
    QVERIFY(inside.endsWith("</nav>" + lineEnd + "  "));
    const QStringList lines = QString::fromUtf8(inside).split(QString::fromLatin1(lineEnd));
    // With too few lines the loop below would have next to nothing to check, and a wrong line end
    // would leave the text in one piece.
    QVERIFY(lines.size() > 5);
    QCOMPARE(lines.first(), QString());
    QCOMPARE(lines.last(), u"  "_s);
    for (const QString& line : lines.mid(1, lines.size() - 2)) {
        QVERIFY2(line.startsWith(u"  <"_s), qPrintable(line));
        // The text was split at the page's own line end, so any CR or LF still inside a line would
        // be a foreign one.
        QVERIFY2(!line.contains(u'\r') && !line.contains(u'\n'), qPrintable(line));
    }
}

void TestSite::bytesOutsideTheMarkersStayAndASecondRunWritesNothing() {
    Site site(u"Start;index.html;;0,Produkte;;;0(Räder;produkte/raeder/;;0,Ketten;produkte/ketten.html;;0)"_s);
    // Pages whose bytes outside the markers no reader could round-trip: no final line end, a NUL, invalid UTF-8
    // in a page declared UTF-8, mixed line ends, a marker in a line of text.
    QMap<QString, QByteArray> pages{
        {u"index.html"_s, page()},
        {u"ohne.html"_s, "<p>keine Marke</p>"},
        {u"produkte/ketten.html"_s, page("<meta charset=\"windows-1252\">", "\r\n") + "\x80\x81\x00\xFF"_ba},
        {u"produkte/raeder/index.html"_s,
         "<meta charset=utf-8>\r\n<p>\xFF\xFE kaputt</p>\n<p>a <!--vintrel-menu--> b <!--/vintrel-menu--> c</p>"_ba},
        {u"produkte/raeder/alt.HTM"_s, "\xEF\xBB\xBF" + page("") + "ende ohne Zeilenende"},
    };
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        site.put(it.key(), it.value());
    // Has both markers but is no HTML page by its name, so it must neither be changed nor appear
    // in the report.
    site.put(u"notiz.txt"_s, "<!-- vintrel-menu --><!-- /vintrel-menu -->");

    const SiteReport first = site.update();
    QVERIFY(!first.failed);
    // The pages come sorted by path. The extension .HTM in capitals counts as a page too, and a
    // page without markers is listed but is no error.
    QCOMPARE(first.lines(),
             (QStringList{u"index.html: geändert"_s, u"ohne.html: ohne Marke"_s, u"produkte/ketten.html: geändert"_s,
                          u"produkte/raeder/alt.HTM: geändert"_s, u"produkte/raeder/index.html: geändert"_s}));
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        const QByteArray after = site.read(it.key());
        QCOMPARE(outside(after), outside(it.value()));
        // Dated back after the first run, so that the second run would show by the time of a file
        // that it wrote it, even if it wrote the same bytes.
        setModificationTimeToThePast(site.path(it.key()));
    }
    QCOMPARE(site.read(u"notiz.txt"_s), QByteArray("<!-- vintrel-menu --><!-- /vintrel-menu -->"));
    QVERIFY(site.read(u"produkte/raeder/index.html"_s).contains("<a aria-current=\"page\" href=\"./\">Räder</a>"));

    const QMap<QString, QByteArray> written = site.files();
    setModificationTimeToThePast(site.path(u"vintrel-menu.css"_s));
    setModificationTimeToThePast(site.path(u"vintrel-menu.js"_s));
    const SiteReport second = site.update();
    QVERIFY(!second.failed);
    // Four of the five pages have markers. ohne.html counts as without markers again and not as
    // unchanged.
    QCOMPARE(second.count(PageOutcome::Unchanged), 4);
    QCOMPARE(second.count(PageOutcome::Changed), 0);
    QCOMPARE(site.files(), written);
    // Covers the five pages and the two shared files. Comparing bytes alone would not notice a
    // file rewritten with the same content.
    for (const QString& file : pages.keys() + QStringList{u"vintrel-menu.css"_s, u"vintrel-menu.js"_s})
        QCOMPARE(modificationTime(site.path(file)), qint64(1000000000));
}

void TestSite::dryRunWritesNothing() {
    Site site;
    site.put(u"index.html"_s, page());
    site.put(u"kontakt.htm"_s, page());
    setModificationTimeToThePast(site.path(u"index.html"_s));
    const QMap<QString, QByteArray> before = site.files();
    // The report must read like that of a real run, while the folder stays as it is.
    const SiteReport report = site.update(true);
    QVERIFY(!report.failed);
    // The shared files too, which a run would write.
    QCOMPARE(report.lines(), (QStringList{u"index.html: geändert"_s, u"kontakt.htm: geändert"_s,
                                          u"vintrel-menu.css: geändert"_s, u"vintrel-menu.js: geändert"_s}));
    // The snapshot holds names as well as bytes, so this also shows that neither the shared files
    // nor a temporary were created.
    QCOMPARE(site.files(), before);
    QCOMPARE(modificationTime(site.path(u"index.html"_s)), qint64(1000000000));
}

// Each fault hits one file only, and the error column holds the single line that the report must
// then contain.
void TestSite::allOrNothing_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error");
    QTest::newRow("a read-only page") << u"read-only"_s << u"b/zwei.htm: Fehler: Seite ist schreibgeschützt"_s;
    QTest::newRow("broken markers in one page") << u"broken"_s << u"b/zwei.htm: Fehler: Anfangsmarke ohne Endmarke"_s;
    QTest::newRow("a shared file that cannot be written")
        << u"shared"_s << u"vintrel-menu.js: Fehler: Datei kann nicht geschrieben werden"_s;
}

void TestSite::allOrNothing() {
    QFETCH(QString, fault);
    QFETCH(QString, error);
    Site site;
    // The faulty page lies between two good ones, so a run that wrote pages as it went would
    // already have changed a/eins.htm when it met the fault.
    site.put(u"a/eins.htm"_s, page());
    site.put(u"b/zwei.htm"_s, page());
    site.put(u"c/drei.htm"_s, page());
    if (fault == u"read-only")
        QFile::setPermissions(site.path(u"b/zwei.htm"_s), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    if (fault == u"broken")
        site.put(u"b/zwei.htm"_s, "<!-- vintrel-menu -->");
    // A folder with something in it takes the script's name, so no file can be put in its place.
    // This fault lies in a shared file while the pages themselves are in order.
    if (fault == u"shared")
        QVERIFY(QDir().mkpath(site.path(u"vintrel-menu.js/x"_s)));
    // Taken after the fault was set up, so the broken page counts as part of the state that has to
    // survive.
    const QMap<QString, QByteArray> before = site.files();

    const SiteReport report = site.update();
    QVERIFY(report.failed);
    QCOMPARE(report.errorLines(), QStringList{error});
    // Pages that would have been changed must not be counted as changed once the run has failed.
    QCOMPARE(report.count(PageOutcome::Changed), 0);
    // Every page as it was, and no temporary left behind.
    QCOMPARE(site.files(), before);
}

void TestSite::foldersAndLinksThatAreFollowedOrNot() {
    QTemporaryDir elsewhere;
    Site site(u"Start;index.html;;0,Geteilt;b/geteilt.htm;;0"_s);
    site.put(u"index.html"_s, page());
    // Lies in a folder whose name starts with a dot. The run must pass it by, so it is missing in
    // the report and keeps its bytes.
    site.put(u".versteckt/x.html"_s, page());
    site.put(u"a/echt.htm"_s, page());
    QVERIFY(putFile(elsewhere.filePath(u"geteilt.htm"_s), page()));
    QVERIFY(QDir().mkpath(site.path(u"b"_s)));
    // A link to a file outside the site is followed: the page is changed where it really lies.
    QVERIFY(QFile::link(elsewhere.filePath(u"geteilt.htm"_s), site.path(u"b/geteilt.htm"_s)));
    // A link to a folder is not followed, so no page below verweis appears in the report and those
    // in a are not visited twice.
    QVERIFY(QFile::link(site.path(u"a"_s), site.path(u"verweis"_s)));
    QVERIFY(QFile::link(site.path(u"a/echt.htm"_s), site.path(u"zweitname.htm"_s)));
    // An unusual mode, readable and writable by the owner alone, so the check at the end can tell
    // whether the file kept its mode or was given a new one.
    QFile::setPermissions(elsewhere.filePath(u"geteilt.htm"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const SiteReport report = site.update();
    QVERIFY(!report.failed);
    // The pages reached through links come last.
    QCOMPARE(report.lines(), (QStringList{u"index.html: geändert"_s, u"a/echt.htm: geändert"_s,
                                          u"zweitname.htm: geändert"_s, u"b/geteilt.htm: geändert"_s}));
    QCOMPARE(site.read(u".versteckt/x.html"_s), page());
    // The link stays a link; the file it leads to has the menu made for the link's place, and its mode.
    QVERIFY(QFileInfo(site.path(u"b/geteilt.htm"_s)).isSymLink());
    const QByteArray shared = fileBytes(elsewhere.filePath(u"geteilt.htm"_s));
    QCOMPARE(marksIn(shared), u"Geteilt|-|1|0"_s);
    QVERIFY(shared.contains("href=\"../vintrel-menu.css\""));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(elsewhere.filePath(u"geteilt.htm"_s)).constData(), &st), 0);
    // The mask leaves the permission bits and drops those that tell the type of the file.
    QCOMPARE(st.st_mode & 0777, 0600u);
    // A second name of a page of the site writes it once, for the page's own place.
    QVERIFY(QFileInfo(site.path(u"zweitname.htm"_s)).isSymLink());
    QVERIFY(site.read(u"a/echt.htm"_s).contains("href=\"../vintrel-menu.css\""));
}

void TestSite::textsEscapedAndNoCodeRun() {
    // The first entry has quotes, a tag, an ampersand and a percent sign in its text and a
    // backslash in its link. The second has a script as its address, after a blank and in mixed
    // case, and the third has no address.
    Site site(u"Tom's \"<b>\" & 100%;a\\b%.htm;;0,Böse; JavaScript:history.back;;0,Leer;;;0"_s);
    site.put(u"index.html"_s, page());
    QVERIFY(!site.update().failed);
    const QByteArray inside = between(site.read(u"index.html"_s));
    // In the text the quotes, angle brackets and ampersand become entities, while the apostrophe
    // stays. In the address the backslash becomes a slash and "%" becomes %25.
    QVERIFY2(inside.contains("<a href=\"a/b%25.htm\">Tom's &quot;&lt;b&gt;&quot; &amp; 100%</a>"), inside.constData());
    // The entry keeps its text, but its link has no href, so the script address is dropped
    // altogether and not just escaped.
    QVERIFY(inside.contains("<a>B\xC3\xB6se</a>"));
    QVERIFY(!inside.contains("JavaScript"));
    QVERIFY(!QRegularExpression(u" on[a-z]+="_s).match(QString::fromUtf8(inside)).hasMatch());
}

void TestSite::missingSiteFolder() {
    SiteUpdate update;
    update.siteFolder = u"/nicht/da"_s;
    update.linkFolder = u"/"_s;
    MenuTree tree;
    LineList list;
    // A missing folder ends the call with an exception instead of a report, as there are no pages
    // a report could speak of.
    QVERIFY_THROWS_EXCEPTION(Error, updateSite(PageSettings(), tree, list, update));
}

// More lines than the report keeps in memory: they come back in order, and a failed run changed none.
void TestSite::reportOfALargeSite() {
    SiteReport report;
    const int pages = 40000;
    for (int i = 0; i < pages; ++i) {
        // The outcomes take turns by i % 3. From 0 to 39999 that gives 13334 changed pages and
        // 13333 of each other kind, the numbers checked below.
        const auto outcome = i % 3 == 0   ? PageOutcome::Changed
                             : i % 3 == 1 ? PageOutcome::Unchanged
                                          : PageOutcome::WithoutMarkers;
        report.add({u"ordner%1/unterordner/seite-mit-langem-namen-%2.htm"_s.arg(i % 200).arg(i), outcome, {}});
    }
    report.add({u"kaputt.htm"_s, PageOutcome::Error, u"zwei Anfangsmarken"_s});
    QStringList lines = report.lines();
    // The page with the error is not among these lines: 40001 pages were added and 40000 come
    // back. Errors are read through errorLines().
    QCOMPARE(lines.size(), pages);
    QCOMPARE(lines[0], u"ordner0/unterordner/seite-mit-langem-namen-0.htm: geändert"_s);
    QCOMPARE(lines[pages - 1], u"ordner199/unterordner/seite-mit-langem-namen-39999.htm: geändert"_s);
    // 20003 leaves the remainder 3 when divided by 200 and 2 when divided by 3, hence ordner3 and
    // a page without markers.
    QCOMPARE(lines[20003], u"ordner3/unterordner/seite-mit-langem-namen-20003.htm: ohne Marke"_s);
    QCOMPARE(report.count(PageOutcome::Changed), 13334);
    // The same stored pages are now read as those of a failed run: "geändert" turns into "nicht
    // geändert", the count of changed pages drops to 0, and notChanged() gives the 13334 instead.
    // Unchanged pages keep their line and their count.
    report.failed = true;
    lines = report.lines();
    QCOMPARE(lines[0], u"ordner0/unterordner/seite-mit-langem-namen-0.htm: nicht geändert"_s);
    QCOMPARE(lines[1], u"ordner1/unterordner/seite-mit-langem-namen-1.htm: unverändert"_s);
    QCOMPARE(report.count(PageOutcome::Changed), 0);
    QCOMPARE(report.notChanged(), 13334);
    QCOMPARE(report.count(PageOutcome::Unchanged), 13333);
    // The first pages of an outcome, read only as far as they go.
    const QStringList first = report.pages(PageOutcome::WithoutMarkers, 20);
    QCOMPARE(first.size(), 20);
    QCOMPARE(first[0], u"ordner2/unterordner/seite-mit-langem-namen-2.htm"_s);
    // Pages without markers have the numbers 2, 5, 8 and so on, so the twentieth is 2 + 19 * 3 =
    // 59.
    QCOMPARE(first[19], u"ordner59/unterordner/seite-mit-langem-namen-59.htm"_s);
    QCOMPARE(report.errorLines(), QStringList{u"kaputt.htm: Fehler: zwei Anfangsmarken"_s});
}

// The tests work on files and bytes only, so a QCoreApplication is enough. The moc file below
// belongs to the class declared in this source file and has to be included after it.
QTEST_GUILESS_MAIN(TestSite)
#include "tst_site.moc"
