// SPDX-License-Identifier: GPL-3.0-or-later
// A menu taken from an HTML page: pages written for the test as authors and other tools write them, and the
// window's button. Vintrel's own pages come back through the generator's tables (tst_generator, tst_accessiblepage).
#include "core/cp1252.h"
#include "core/error.h"
#include "core/import/pageimport.h"
#include "core/menu/fields.h"
#include "core/menu/menuitems.h"
#include "formfixture.h"
#include "pagereadback.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// The imported menu in the outline form, its record lines and its warnings as the report prints them.
struct Read {
    // Names are separated by commas, and sub-items stand in brackets behind their entry, as in
    // "A,B(B1)".
    QString outline;
    // Name, link, target and a yes or no for sub-items, separated by semicolons. The lines follow
    // the outline from left to right, so B1 comes straight after B.
    QStringList records;
    QStringList warnings;
};

// Takes the same way as a real import: importPage reads the entries, then appendMenuItems fills
// the tree and the records side by side. An Error is not caught here, so a page that cannot be
// read fails the test that uses it.
Read readPage(const QByteArray& page) {
    const ImportedPage imported = importPage(page, u"seite.htm"_s);
    MenuTree tree;
    LineList records;
    appendMenuItems(imported.items, tree, records);
    Read read{outlineOf(tree), records.lines(), {}};
    for (const Finding& warning : imported.warnings)
        read.warnings.append(formatFinding(warning));
    return read;
}

// Returns the message of the Error, or an empty string when the page was imported. A row that
// expects a message therefore fails if its page turns out to be readable.
QString importError(const QByteArray& page) {
    try {
        (void)importPage(page, u"seite.htm"_s);
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

QString warning(int line, const QString& text, const char* code) {
    // Text and code must go into one arg call, which fills both places in a single pass. The text
    // can hold "a.php%3Bid=1"; with two chained calls, the second would take its "%3" for a place
    // to fill and put the code there too.
    return u"seite.htm:%1: Warnung: %2 [%3]"_s.arg(line).arg(text, QString::fromLatin1(code));
}

} // namespace

// The tests on foreign pages, encodings and page settings call importPage directly. Those whose
// names begin with "window" click the import button of a FormFixture, whose file dialog is
// answered from a queue filled beforehand.
class TestImport final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void foreignPages_data();
    void foreignPages();
    void pagesWithoutMenu_data();
    void pagesWithoutMenu();
    void namesBeginningWithBlanksKeepTheOutlineReadable();
    void ownPageSettingsFitTheSettingsFile();
    void windowReplacesMenuAsOneStep();
    void windowTakesTheSettingsOfVintrelsOwnPage();
    void windowCancelChangesNothing();
    void windowShowsErrorsAndWarnings();
    void encodingMismatch_data();
    void encodingMismatch();
    void windowLeadsLinksFromTheProjectsPage();

private:
    // Shared by the tests and removed with the test object. Files stay from one test to the next,
    // so each test uses paths of its own.
    QTemporaryDir m_dir;
};

void TestImport::foreignPages_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("warnings");

    // The nav wins although a list stands before it and another with three links follows. Blanks
    // and line breaks inside a name shrink to one blank. "Kontakt" has no link but holds a
    // sub-item, so it keeps an empty link and brings no warning.
    QTest::newRow("the first nav's nested lists, lists outside it left")
        << QByteArray("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>T</title></head><body>\n"
                      "<ul><li><a href=\"draussen.htm\">Draußen</a></li></ul>\n"
                      "<nav><ul>\n"
                      "<li><a href=\"index.htm\">Start</a></li>\n"
                      "<li><a href=\"produkte.htm\" target=\"_top\"> Unsere\n  Produkte </a>\n"
                      "<ul><li><a href=\"a.htm\">A</a></li><li><a href=\"b.htm\">B</a>\n"
                      "<ol><li><a href=\"b1.htm\">B1</a></li></ol></li></ul></li>\n"
                      "<li>Kontakt<ul><li><a href=\"mail.htm\">E-Mail</a></li></ul></li>\n"
                      "</ul></nav>\n"
                      "<nav><ul><li><a href=\"zweite.htm\">Zweite</a></li></ul></nav>\n"
                      "<ul><li><a href=\"w\">w</a></li><li><a href=\"x\">x</a></li><li><a href=\"y\">y</a></li></ul>\n"
                      "</body></html>\n")
        << u"Start,Unsere Produkte(A,B(B1)),Kontakt(E-Mail)"_s
        << QStringList{u"Start;index.htm;;no"_s, u"Unsere Produkte;produkte.htm;_top;yes"_s,
                       u"A;a.htm;;no"_s,         u"B;b.htm;;yes"_s,
                       u"B1;b1.htm;;no"_s,       u"Kontakt;;;yes"_s,
                       u"E-Mail;mail.htm;;no"_s}
        << QStringList{};
    // Counted with its nested list, the second list has three links against two in the first. Its
    // own entries alone would only draw level.
    QTest::newRow("no nav: the list with the most links, beside a smaller one")
        << QByteArray("<html><body>\n"
                      "<ul><li><a href=\"impressum.htm\">Impressum</a></li><li><a href=\"agb.htm\">AGB</a></li></ul>\n"
                      "<div><ul><li><a href=\"a.htm\">A</a></li><li><a href=\"b.htm\">B</a>"
                      "<ul><li><a href=\"b1.htm\">B1</a></li></ul></li></ul></div>\n"
                      "</body></html>\n")
        << u"A,B(B1)"_s << QStringList{u"A;a.htm;;no"_s, u"B;b.htm;;yes"_s, u"B1;b1.htm;;no"_s} << QStringList{};
    QTest::newRow("a nav without links gives way to the list with the most links")
        << QByteArray("<nav><ul><li>Nichts</li></ul></nav><ol><li><a href=a.htm>A</a></ol>") << u"A"_s
        << QStringList{u"A;a.htm;;no"_s} << QStringList{};
    // An HTML parser closes an open LI when the next one begins in the same list. The inner UL
    // comes while the LI of "News" is still open, so its two entries become sub-items of "News".
    QTest::newRow("markup of the 1990s: no end tags, upper case, unquoted attributes")
        << QByteArray("<HTML><HEAD><TITLE>Alt</TITLE></HEAD><BODY BGCOLOR=#FFFFFF>\n"
                      "<FONT FACE=Arial><UL>\n"
                      "<LI><A HREF=index.htm>Start</A>\n"
                      "<LI><A HREF=news.htm TARGET=main><B>News</B></A>\n"
                      "<UL>\n"
                      "<LI><A HREF=n1.htm>Heute</A>\n"
                      "<LI><A HREF=n2.htm>Gestern</A>\n"
                      "</UL>\n"
                      "<LI><A HREF=kontakt.htm>Kontakt</A>\n"
                      "</UL>\n")
        << u"Start,News(Heute,Gestern),Kontakt"_s
        << QStringList{u"Start;index.htm;;no"_s, u"News;news.htm;main;yes"_s, u"Heute;n1.htm;;no"_s,
                       u"Gestern;n2.htm;;no"_s, u"Kontakt;kontakt.htm;;no"_s}
        << QStringList{};
    // The inner list is a child of the outer list, not of an li, so it is given to the entry
    // before it: A gets the sub-item and a "yes".
    QTest::newRow("a list right inside a list holds the entry's sub-items")
        << QByteArray("<ul><li><a href=a.htm>A</a></li><ul><li><a href=a1.htm>A1</a></li></ul>"
                      "<li><a href=b.htm>B</a></li></ul>")
        << u"A(A1),B"_s << QStringList{u"A;a.htm;;yes"_s, u"A1;a1.htm;;no"_s, u"B;b.htm;;no"_s} << QStringList{};
    // The bytes FC and F6 do not form valid UTF-8 here, so the page is read as Windows-1252, where
    // byte 80 is the euro sign. The semicolons that end the entities are gone once these are
    // decoded, so there is no semicolon warning.
    QTest::newRow("entities and umlauts in Windows-1252 without a declaration")
        << QByteArray("<ul><li><a href=\"m\xFCller.htm\">M\xFCller &amp; S\xF6hne</a></li>\n"
                      "<li><a href=\"a.php?x=1&amp;y=2\">Gr&uuml;&szlig;e&nbsp;&#8364; &euro; \x80</a></li></ul>\n")
        << u"Müller & Söhne,Grüße € € €"_s
        << QStringList{u"Müller & Söhne;müller.htm;;no"_s, u"Grüße € € €;a.php?x=1&y=2;;no"_s} << QStringList{};
    // The literals are split because a hex escape takes in all hex digits that follow: without the
    // break, the "b" and "e" of "ber" would become part of the escape.
    QTest::newRow("UTF-8 without a declaration")
        << QByteArray("<ul><li><a href=\"\xC3\xBC"
                      "ber.htm\">\xC3\x9C"
                      "ber uns</a></li></ul>")
        << u"Über uns"_s << QStringList{u"Über uns;über.htm;;no"_s} << QStringList{};
    // A character becomes one question mark, even the emoji, which takes two UTF-16 units in a
    // QString. Name and link are checked separately, and the warning quotes the value before and
    // after the change.
    QTest::newRow("UTF-8 with a character the project files cannot hold")
        << QByteArray(
               "<meta charset=\"utf-8\">\n<nav><ul>\n<li><a href=\"smile.htm\">Hallo \xF0\x9F\x98\x80!</a></li>\n"
               "<li><a href=\"\xCE\xA9.htm\">Omega</a></li></ul></nav>")
        << u"Hallo ?!,Omega"_s << QStringList{u"Hallo ?!;smile.htm;;no"_s, u"Omega;?.htm;;no"_s}
        << QStringList{
               warning(3,
                       u"Eintrag \"Hallo 😀!\": Name \"Hallo 😀!\" enthält Zeichen, die Windows-1252 nicht kennt; "
                       u"übernommen als \"Hallo ?!\""_s,
                       "not-windows-1252"),
               warning(4,
                       u"Eintrag \"Omega\": Link \"Ω.htm\" enthält Zeichen, die Windows-1252 nicht kennt; "
                       u"übernommen als \"?.htm\""_s,
                       "not-windows-1252")};
    QTest::newRow("a fourth and fifth level go up to the third")
        << QByteArray("<ul><li><a href=1>L1</a><ul><li><a href=2>L2</a><ul><li><a href=3>L3</a>\n"
                      "<ul><li><a href=4>L4</a>\n<ul><li><a href=5>L5</a></li></ul></li></ul></li></ul></li></ul></li>"
                      "<li><a href=6>L6</a></li></ul>")
        << u"L1(L2(L3,L4,L5)),L6"_s
        << QStringList{u"L1;1;;yes"_s, u"L2;2;;yes"_s, u"L3;3;;no"_s, u"L4;4;;no"_s, u"L5;5;;no"_s, u"L6;6;;no"_s}
        << QStringList{warning(2, u"Eintrag \"L4\" liegt in Ebene 4; übernommen in Ebene 3"_s, "level-four"),
                       warning(3, u"Eintrag \"L5\" liegt in Ebene 5; übernommen in Ebene 3"_s, "level-four")};
    // Name and target get a comma, but the link gets "%3B", the percent-encoded form of the same
    // character, so the address keeps its meaning. The warnings come in the order name, link,
    // target and quote the entry's name as it was.
    QTest::newRow("a ; in name, link and target")
        << QByteArray("<ul><li><a href=\"a.php;id=1\" target=\"x;y\">Eins; zwei</a></li></ul>") << u"Eins, zwei"_s
        << QStringList{u"Eins, zwei;a.php%3Bid=1;x,y;no"_s}
        << QStringList{warning(1,
                               u"Eintrag \"Eins; zwei\": Name \"Eins; zwei\" enthält \";\", das Trennzeichen der "
                               u"Satzliste; übernommen als \"Eins, zwei\""_s,
                               "semicolon"),
                       warning(1,
                               u"Eintrag \"Eins; zwei\": Link \"a.php;id=1\" enthält \";\", das Trennzeichen der "
                               u"Satzliste; übernommen als \"a.php%3Bid=1\""_s,
                               "semicolon"),
                       warning(1,
                               u"Eintrag \"Eins; zwei\": Ziel \"x;y\" enthält \";\", das Trennzeichen der Satzliste; "
                               u"übernommen als \"x,y\""_s,
                               "semicolon")};
    // An entry with a link but no text is kept with an empty name, which leaves two commas side by
    // side in the outline. The empty li at the end is dropped without a warning.
    QTest::newRow("an entry without a link, a link without text, an image's text")
        << QByteArray("<ul>\n<li><a href=\"a.htm\">A</a></li>\n<li>Nur Text</li>\n<li><a href=\"leer.htm\"></a></li>\n"
                      "<li><a href=\"bild.htm\"><img src=\"b.gif\" alt=\" Ein  Bild \"></a></li>\n<li></li></ul>")
        << u"A,Nur Text,,Ein Bild"_s
        // The one entry shown as text among links is the page's own, as sites mark it.
        << QStringList{u"A;a.htm;;no"_s, u"Nur Text;seite.htm;;no"_s, u";leer.htm;;no"_s, u"Ein Bild;bild.htm;;no"_s}
        << QStringList{warning(4, u"Eintrag ohne Namen: sein Link \"leer.htm\" hat keinen Text"_s, "name-empty")};
    // With two entries lacking a link, neither can be taken for the page's own, so both keep an
    // empty link and are reported on their own lines. Compare the row above, where a single one
    // gets "seite.htm".
    QTest::newRow("two entries without a link")
        << QByteArray("<ul>\n<li><a href=\"a.htm\">A</a></li>\n<li>Text 1</li>\n<li>Text 2</li></ul>")
        << u"A,Text 1,Text 2"_s << QStringList{u"A;a.htm;;no"_s, u"Text 1;;;no"_s, u"Text 2;;;no"_s}
        << QStringList{warning(3, u"Eintrag \"Text 1\" hat keinen Link"_s, "link-empty"),
                       warning(4, u"Eintrag \"Text 2\" hat keinen Link"_s, "link-empty")};
    // The second link becomes an entry of its own behind the first, while the nested list stays
    // with the first. The address " a\n.htm " loses its outer blanks and its line break and
    // becomes "a.htm".
    QTest::newRow("several links in one entry, tabs and line breaks in an address")
        << QByteArray("<ul><li><a href=\" a\n.htm \">A</a> | <a href=b.htm>B</a><ul><li><a href=a1>A1</a></ul></ul>")
        << u"A(A1),B"_s << QStringList{u"A;a.htm;;yes"_s, u"A1;a1;;no"_s, u"B;b.htm;;no"_s} << QStringList{};
}

void TestImport::foreignPages() {
    QFETCH(QByteArray, page);
    QFETCH(QString, outline);
    QFETCH(QStringList, records);
    QFETCH(QStringList, warnings);
    const Read read = readPage(page);
    QCOMPARE(read.warnings, warnings);
    QCOMPARE(read.outline, outline);
    QCOMPARE(read.records, records);
    // Read does not carry the origin, so the page is imported a second time to check that it is
    // not taken for one of Vintrel's own.
    QCOMPARE(importPage(page, u"seite.htm"_s).origin, PageOrigin::OtherPage);
}

void TestImport::pagesWithoutMenu_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("error");
    // The message has no full stop here. The window shows it with one, as
    // windowShowsErrorsAndWarnings expects.
    const QString noList = u"Die Seite enthält keine Liste mit Links"_s;
    QTest::newRow("no list at all") << QByteArray("<html><body><p><a href=a.htm>A</a></p></body></html>") << noList;
    QTest::newRow("lists without links") << QByteArray("<ul><li>A<li>B</ul><nav><ol><li>C</ol></nav>") << noList;
    QTest::newRow("empty") << QByteArray() << noList;
    QTest::newRow("a classic page whose markers stand in a changed page")
        << QByteArray("<html>\r\n<head>\r\n<script>\r\nfunction togglediv(x)\r\n{\r\n}\r\n</script>\r\n<p>x</p>\r\n")
        << noList;
    // Parsing these would take minutes and gigabytes.
    QTest::newRow("lists nested deeper than any menu") << QByteArray("<ul><li>").repeated(50000)
                                                       << u"Die Elemente der Seite sind tiefer als 1000 Ebenen "
                                                          u"verschachtelt: sie wird nicht gelesen"_s;
    // A font left open is opened again in the next paragraph. As the ids differ, the limit for
    // equal ones does not help: paragraph n holds n fonts inside one another, so 3000 paragraphs
    // go well past 1000 levels.
    QByteArray fonts;
    for (int i = 0; i < 3000; ++i)
        fonts += "<p><font id=f" + QByteArray::number(i) + ">x";
    QTest::newRow("different formatting opened again in every paragraph")
        << fonts << u"Die Elemente der Seite sind tiefer als 1000 Ebenen verschachtelt: sie wird nicht gelesen"_s;
    // The parser opens again at most three alike, so the old habit of a font in every paragraph reads.
    QTest::newRow("the same font left open in every paragraph")
        << QByteArray("<p><font face=Arial>x").repeated(30000) << noList;
}

void TestImport::pagesWithoutMenu() {
    QFETCH(QByteArray, page);
    QFETCH(QString, error);
    QCOMPARE(importError(page), error);
}

// The classic page writes a name as typed; one that begins with blanks must still leave an outline that loads.
void TestImport::namesBeginningWithBlanksKeepTheOutlineReadable() {
    MenuTree tree;
    LineList records;
    // The blanks and the tab belong to the names. buildMenu fills the tree and returns the
    // matching record lines, which must be set together with it.
    records.setLines(buildMenu(tree, u"  A;a.htm;;0(\tB;b.htm;;0)"_s));
    checkPageReadsBack(PageSettings(), tree, records, false);
    const ImportedPage imported = importPage(pageBytes(PageSettings(), tree, records, false), u"seite.htm"_s);
    Project project;
    // A page written by Vintrel brings settings, so they can be dereferenced here without a check.
    project.replaceMenu(imported.items, &*imported.settings);
    const QString outline = m_dir.filePath(u"blanks.vtf"_s);
    project.save(outline);
    Project loaded;
    loaded.load(outline);
    // The outline gives the names without their leading blanks while the records keep them. The
    // comparison uses a second Project loaded from the file, so it covers saving and loading as
    // well.
    QCOMPARE(outlineOf(loaded.menu()), u"A(B)"_s);
    QCOMPARE(loaded.records().lines(), (QStringList{u"  A;;;yes"_s, u"\tB;b.htm;;no"_s}));
}

// The page holds what the settings file cannot: each such value is said and changed so that the project loads as
// it was written.
void TestImport::ownPageSettingsFitTheSettingsFile() {
    MenuTree tree;
    LineList records;
    records.setLines(buildMenu(tree, u"A"_s));
    PageSettings settings;
    settings.titleStandard = false;
    settings.title = u"Fahrräder"_s;
    QByteArray page = pageBytes(settings, tree, records, true);
    // The character is put into the finished bytes, since the point is a page that holds more than
    // the settings file can. The second literal begins at "der" because its "d" and "e" would
    // otherwise join the hex escape.
    page.replace("Fahrr\xC3\xA4"
                 "der",
                 "Fahrr\xF0\x9F\x9A\xB2");
    const ImportedPage imported = importPage(page, u"seite.htm"_s);
    QStringList warnings;
    for (const Finding& warning : imported.warnings)
        warnings.append(formatFinding(warning));
    QCOMPARE(imported.origin, PageOrigin::AccessiblePage);
    QCOMPARE(imported.settings->title, u"Fahrr?"_s);
    QCOMPARE(
        warnings,
        (QStringList{warning(1,
                             u"Einstellung titlename \"Fahrr🚲\" enthält Zeichen, die Windows-1252 nicht kennt; "
                             u"übernommen als \"Fahrr?\""_s,
                             "not-windows-1252"),
                     warning(6, u"Ab hier weicht die Seite von der ab, die Vintrel aus dem gelesenen Menü schreibt"_s,
                             "page-differs")}));

    settings.title = QString(1100, u't');
    settings.subItemFontSize = 12;
    // The size of 12 set above gives the page a text that the next line can find and turn into
    // 120. Reading it back must limit it to 100, and the title of 1100 characters must be cut to
    // 1023.
    QByteArray classic = pageBytes(settings, tree, records, false);
    classic.replace("font-size: 12px;", "font-size: 120px;");
    const ImportedPage long_ = importPage(classic, u"seite.htm"_s);
    QCOMPARE(long_.origin, PageOrigin::ClassicPage);
    QCOMPARE(long_.settings->title.size(), 1023);
    QCOMPARE(long_.settings->subItemFontSize, 100);
    QStringList codes;
    for (const Finding& warning : long_.warnings)
        codes.append(warning.code);
    // The order counts: the changed values are reported first, then the difference between the
    // pages that results.
    QCOMPARE(codes, (QStringList{u"size-out-of-range"_s, u"setting-too-long"_s, u"page-differs"_s}));
}

void TestImport::windowReplacesMenuAsOneStep() {
    FormFixture f;
    f.setMenu(u"X(Y),Z"_s);
    f.form.title.setText(u"Mein Titel"_s);
    const QStringList recordsBefore = f.form.records().lines();
    const QString page = m_dir.filePath(u"fremd.htm"_s);
    QVERIFY(putFile(page, "<nav><ul><li><a href=a.htm>A</a></li><li><a href=b.htm>B</a><ul><li><a "
                          "href=b1.htm>B1</a></ul></ul></nav>"));
    // The answer must be queued before the click, because the dialog runs and takes it while the
    // click is being handled.
    f.dialogs.fileAnswers.push_back(page);
    f.form.importPageButton.click();
    QCOMPARE(f.shown(), QStringList());
    QCOMPARE(f.dialogs.fileDialogsRun, QStringList{u"importOpenDialog"_s});
    QCOMPARE(f.menu(), u"A,B(B1)"_s);
    QCOMPARE(f.form.records().lines(), (QStringList{u"A;a.htm;;no"_s, u"B;b.htm;;yes"_s, u"B1;b1.htm;;no"_s}));
    // Another page's look is not this project's: the settings stay.
    QCOMPARE(f.form.title.text(), u"Mein Titel"_s);
    QVERIFY(!f.form.titleStandard.isChecked());

    // A single undo must bring back menu and records together, and a single redo must put the
    // imported ones in place again.
    f.form.undo();
    QCOMPARE(f.menu(), u"X(Y),Z"_s);
    QCOMPARE(f.form.records().lines(), recordsBefore);
    QCOMPARE(f.form.title.text(), u"Mein Titel"_s);
    f.form.redo();
    QCOMPARE(f.menu(), u"A,B(B1)"_s);
    QCOMPARE(f.form.records().count(), 3);
}

void TestImport::windowTakesTheSettingsOfVintrelsOwnPage() {
    PageSettings written;
    written.titleStandard = false;
    // The tag in the title must come back as plain text, so writing and reading have to escape and
    // unescape it alike.
    written.title = u"Seite <b>"_s;
    written.linkStandard = false;
    written.linkUnderlined = false;
    written.linkColor = 0x00336699;
    written.subItemFontSize = 12;
    written.subItemStandard = false;
    MenuTree tree;
    LineList records;
    records.setLines(buildMenu(tree, u"A,B(B1)"_s));
    const QString page = m_dir.filePath(u"eigene.htm"_s);
    QVERIFY(putFile(page, pageBytes(written, tree, records, false)));

    FormFixture f;
    f.setMenu(u"X"_s);
    f.form.outputFile.setText(u"ziel.htm"_s);
    // The written page leaves the font at its standard. The import must therefore check this box
    // again and turn the 20 into 0, and undo must restore both.
    f.form.fontStandard.setChecked(false);
    f.form.fontSize.setText(u"20"_s);
    // Taken after the edits above and before the click, as this is the state that one undo must
    // return to.
    const PageSettings before = f.form.pageSettings();
    f.dialogs.fileAnswers.push_back(page);
    f.form.importPageButton.click();
    QCOMPARE(f.shown(), QStringList());
    QCOMPARE(f.menu(), u"A,B(B1)"_s);
    // The controls show the page's settings; the output file is this project's.
    QCOMPARE(f.form.title.text(), u"Seite <b>"_s);
    QVERIFY(!f.form.linkStandard.isChecked());
    QVERIFY(!f.form.linkUnderlined.isChecked());
    QCOMPARE(f.form.linkColor.color(), 0x00336699);
    QCOMPARE(f.form.subItemFontSize.text(), u"12"_s);
    QVERIFY(f.form.fontStandard.isChecked());
    QCOMPARE(f.form.fontSize.text(), u"0"_s);
    QCOMPARE(f.form.outputFile.text(), u"ziel.htm"_s);

    // One step takes back the menu and every setting.
    f.form.undo();
    QCOMPARE(f.menu(), u"X"_s);
    QCOMPARE(f.form.pageSettings().title, before.title);
    QCOMPARE(f.form.pageSettings().linkStandard, before.linkStandard);
    QCOMPARE(f.form.pageSettings().fontSize, 20);
    QVERIFY(!f.form.fontStandard.isChecked());
    QCOMPARE(f.form.fontSize.text(), u"20"_s);
}

void TestImport::windowCancelChangesNothing() {
    FormFixture f;
    f.setMenu(u"X(Y)"_s);
    // An empty optional stands for a dialog closed without choosing a file.
    f.dialogs.fileAnswers.push_back(std::nullopt);
    f.form.importPageButton.click();
    // Shows that the dialog did run, so the checks below prove that cancelling changes nothing and
    // not merely that the click had no effect.
    QCOMPARE(f.dialogs.fileDialogsRun.size(), 1);
    QCOMPARE(f.menu(), u"X(Y)"_s);
    QCOMPARE(f.form.records().count(), 2);
    QVERIFY(!f.form.project().canUndo());
    QVERIFY(!f.form.isModified());
}

void TestImport::windowShowsErrorsAndWarnings() {
    FormFixture f;
    f.setMenu(u"X"_s);
    const QString none = m_dir.filePath(u"ohne.htm"_s);
    QVERIFY(putFile(none, "<p>Kein Menü</p>"));
    f.dialogs.fileAnswers.push_back(none);
    f.form.importPageButton.click();
    QCOMPARE(f.shown(), QStringList{u"error: Die Seite enthält keine Liste mit Links."_s});
    QCOMPARE(f.menu(), u"X"_s);
    // A failed import must not leave an undo step behind, or the user could undo something that
    // never happened.
    QVERIFY(!f.form.project().canUndo());

    // The list keeps growing from one message to the next. Without this the error above would
    // still stand in it when the whole list is compared below.
    f.dialogs.shown.clear();
    const QString semicolon = m_dir.filePath(u"semikolon.htm"_s);
    QVERIFY(putFile(semicolon, "<ul><li><a href=a.htm>A;B</a></ul>"));
    f.dialogs.fileAnswers.push_back(semicolon);
    f.form.importPageButton.click();
    // Warnings do not stop the import: the menu is replaced and the message comes in addition.
    QCOMPARE(f.menu(), u"A,B"_s);
    QCOMPARE(f.shown(),
             QStringList{u"message: Nicht alles ließ sich so übernehmen, wie es in der Seite steht:\n"_s + semicolon +
                         u":1: Warnung: Eintrag \"A;B\": Name \"A;B\" enthält \";\", das Trennzeichen der "
                         u"Satzliste; übernommen als \"A,B\" [semicolon]"_s});
}

void TestImport::encodingMismatch_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("warnings");
    // The same name in two encodings: the last letter is the two bytes C3 BC in UTF-8 and the
    // single byte FC in Windows-1252.
    const QByteArray utf8 = "<ul><li><a href=a.htm>Men\xC3\xBC</a></ul>";
    const QByteArray cp1252 = "<ul><li><a href=a.htm>Men\xFC</a></ul>";
    // Read as it says, as browsers read it, and said.
    QTest::newRow("UTF-8 that says Windows-1252")
        << "<meta charset=windows-1252>" + utf8 << u"Men\u00C3\u00BC"_s
        << QStringList{warning(1,
                               u"Die Seite gibt die Kodierung \"windows-1252\" an, ihre Bytes sind aber UTF-8; sie "
                               u"wurde als windows-1252 gelesen"_s,
                               "encoding-mismatch")};
    QTest::newRow("UTF-8 that says ISO-8859-1 by http-equiv")
        << "<meta http-equiv=Content-Type content='text/html; charset=iso-8859-1'>" + utf8 << u"Men\u00C3\u00BC"_s
        << QStringList{warning(1,
                               u"Die Seite gibt die Kodierung \"iso-8859-1\" an, ihre Bytes sind aber UTF-8; sie "
                               u"wurde als iso-8859-1 gelesen"_s,
                               "encoding-mismatch")};
    QTest::newRow("Windows-1252 that says so") << "<meta charset=windows-1252>" + cp1252 << u"Menü"_s << QStringList();
    QTest::newRow("UTF-8 that says so") << "<meta charset=utf-8>" + utf8 << u"Menü"_s << QStringList();
    // Bytes below 80 mean the same in both encodings, so there is no mismatch to report.
    QTest::newRow("ASCII only, whatever it says")
        << QByteArray("<meta charset=windows-1252><ul><li><a href=a.htm>Menue</a></ul>") << u"Menue"_s << QStringList();
    QTest::newRow("UTF-8 that says nothing") << utf8 << u"Menü"_s << QStringList();
}

void TestImport::encodingMismatch() {
    QFETCH(QByteArray, page);
    QFETCH(QString, name);
    QFETCH(QStringList, warnings);
    const Read read = readPage(page);
    QCOMPARE(read.warnings, warnings);
    // The name is the part of the first record before the first semicolon. value(0) gives an empty
    // string if there are no records, so the comparison fails instead of reading past the end.
    QCOMPARE(read.records.value(0).section(u';', 0, 0), name);
}

// The page's relative links lead from its folder; the project's from its page's. A project without a page gets the
// page read, in the same step.
void TestImport::windowLeadsLinksFromTheProjectsPage() {
    // The temporary folder may be reached through a symbolic link. Resolving it first keeps the
    // paths comparable as text with what the window puts into the output field.
    const QString root = QDir(m_dir.path()).canonicalPath();
    const QString page = root + u"/web/sub/fremd.htm"_s;
    QVERIFY(QDir().mkpath(root + u"/web/sub"_s));
    QVERIFY(putFile(page, "<ul><li><a href=\"a.htm?x=1#t\">A</a><li><a href=\"../b.htm\">B</a><li><a "
                          "href=\"neu/\">C</a><li><a href=\"https://example.org/\">D</a><li><a href=\"#oben\">E</a>"
                          "</ul>"));
    {
        // The project's page lies in web, the imported one in web/sub. So "a.htm" becomes
        // "sub/a.htm" with query and fragment kept, and "../b.htm" becomes "b.htm". The full
        // address and the bare fragment do not depend on the folder and stay as they are.
        FormFixture f;
        f.setMenu(u"X"_s);
        f.form.outputFile.setText(root + u"/web/menu.htm"_s);
        f.dialogs.fileAnswers.push_back(page);
        f.form.importPageButton.click();
        QCOMPARE(f.form.records().lines(),
                 (QStringList{u"A;sub/a.htm?x=1#t;;no"_s, u"B;b.htm;;no"_s, u"C;sub/neu/;;no"_s,
                              u"D;https://example.org/;;no"_s, u"E;#oben;;no"_s}));
        QCOMPARE(f.form.outputFile.text(), root + u"/web/menu.htm"_s);
    }
    // Here the project has no output file. It takes the path of the page read, so the links
    // already lead from the right folder and stay as written. The single undo below must empty the
    // field again along with restoring the menu.
    FormFixture f;
    f.setMenu(u"X"_s);
    f.dialogs.fileAnswers.push_back(page);
    f.form.importPageButton.click();
    QCOMPARE(f.form.records().lines().value(0), u"A;a.htm?x=1#t;;no"_s);
    QCOMPARE(f.form.outputFile.text(), page);
    f.form.undo();
    QCOMPARE(f.menu(), u"X"_s);
    QCOMPARE(f.form.outputFile.text(), QString());
}

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
