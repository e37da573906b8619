// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblecheck.h"
#include "core/cp1252.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/accessiblepage.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesink.h"
#include "core/page/pagetext.h"
#include "menuoutline.h"
#include "pagereadback.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace vintrel;

// Compares the accessible page with literal expectations: an outline becomes a menu tree and a
// record list, writeAccessiblePage writes them into a list of lines, and the tests look at the
// entries, the style sheet and the head in that list. The tables for entries and settings also
// feed the read-back tests, which import the written page and write it again. Further tests cover
// the escaping of texts and addresses, the pieces Utf8Sink hands out, pages that stop short, and
// accessiblePageFault, the checker the other tests rely on. PageSettings is declared as a metatype
// because one table has it as a column.
Q_DECLARE_METATYPE(vintrel::PageSettings)

namespace {

// One written page as lines without their line breaks, with the writer's return value: false when
// the page stops short.
struct Page {
    QStringList lines;
    bool complete = false;
    // The last line gets its line break too, as in a file; a page without lines gives an empty
    // text, not a lone break.
    QString text() const { return lines.isEmpty() ? QString() : lines.join(u"\r\n"_s) + u"\r\n"_s; }
    // The menu's entries: the lines between the outer list's start and its end (or the page's end).
    QStringList entries() const {
        // The 2 skips the nav line and the outer list's start tag after it. The search wants the
        // whole line, so a changed label on the nav must be changed here as well.
        const qsizetype from = lines.indexOf(u"<nav aria-label=\"Menü\">"_s) + 2;
        // Searched from the end, and -1 for a page that stops short, whose entries then run to its
        // last line.
        const qsizetype end = lines.lastIndexOf(u"</nav>"_s);
        // The line before the nav's end closes the outer list and is left out. With the nav at 20
        // and its end at 24, from is 22 and the length is 24 - 1 - 22 = 1 entry.
        return lines.mid(from, (end < 0 ? lines.size() : end - 1) - from);
    }
    QStringList styleSheet() const {
        // Both tags must stand alone on their lines to be found; the rules between them are one
        // line each, which the settings test depends on.
        const qsizetype from = lines.indexOf(u"<style>"_s) + 1;
        return lines.mid(from, lines.indexOf(u"</style>"_s) - from);
    }
};

// Writes the page of an outline. A recordCount of -1 keeps one record per item; a smaller count
// than the items cuts the list, a larger one pads it with records that have no item.
Page pageOf(QStringView outline, const PageSettings& settings = {}, int recordCount = -1) {
    MenuTree tree;
    QStringList records = buildMenu(tree, outline);
    if (recordCount >= 0) {
        // Padding comes before the cut, so one path serves both directions: "A(A1)" has two
        // records, 3 adds one X record, 1 keeps A alone.
        while (records.size() < recordCount)
            records.append(u"X;x.htm;;0"_s);
        records = records.mid(0, recordCount);
    }
    LineList list;
    list.setLines(records);
    Page page;
    // The sink writes straight into the page that is returned, so the lines written before an
    // early stop are kept for the tests.
    LineSink sink(page.lines);
    page.complete = writeAccessiblePage(settings, tree, list, sink);
    return page;
}

// Clears the flags but leaves the values at their defaults. The page then writes the settings' own
// values, such as the default link colours, in place of leaving them to the browser.
PageSettings everySettingClear() {
    PageSettings s;
    s.titleStandard = s.linkStandard = s.visitedLinkStandard = s.activeLinkStandard = s.hoverLinkStandard = false;
    s.subItemStandard = s.backgroundPictureStandard = s.backgroundColorStandard = s.textColorStandard = s.fontStandard =
        false;
    return s;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot once per row
// of the table that the slot of the same name with _data fills. The read-back tables forward to
// the entries and settings tables, so a row added there is checked in both ways.
class TestAccessiblePage final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageTexts_data();
    void pageTexts();
    void urlAttribute_data();
    void urlAttribute();
    void entries_data();
    void entries();
    void settings_data();
    void settings();
    // Every project of the two tables above, its page read back by the import and written again.
    void entriesReadBack_data() { entries_data(); }
    void entriesReadBack();
    void settingsReadBack_data() { settings_data(); }
    void settingsReadBack();
    void head();
    void moreRecordsThanItems();
    void utf8Sink_data();
    void utf8Sink();
    void utf8PageMatchesTheLines();
    void faultsAreFound_data();
    void faultsAreFound();
};

// Each row gives a text with its form in HTML and its form inside a CSS string in double quotes.
// The two differ: CSS leaves & and > alone but must hide < and the backslash.
void TestAccessiblePage::pageTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("css");
    QTest::newRow("plain") << u"Über uns"_s << u"Über uns"_s << u"Über uns"_s;
    // The blank after \3C ends the CSS escape. Without it the b that follows would count as a
    // further hex digit and give another character.
    QTest::newRow("markup") << u"<b>A & B</b>"_s << u"&lt;b&gt;A &amp; B&lt;/b&gt;"_s << u"\\3C b>A & B\\3C /b>"_s;
    // The apostrophe stays as it is, because attributes and CSS strings are written in double
    // quotes.
    QTest::newRow("quotes") << u"Say \"hi\" 'x'"_s << u"Say &quot;hi&quot; 'x'"_s << u"Say \\\"hi\\\" 'x'"_s;
    QTest::newRow("backslash and percent") << u"a\\b 100%"_s << u"a\\b 100%"_s << u"a\\\\b 100%"_s;
    // The & is escaped even where it seems to start a reference, so the reader sees the five
    // characters the author typed.
    QTest::newRow("reference typed by the author") << u"&amp;"_s << u"&amp;amp;"_s << u"&amp;"_s;
    QTest::newRow("end of the style element")
        << u"</style><script>"_s << u"&lt;/style&gt;&lt;script&gt;"_s << u"\\3C /style>\\3C script>"_s;
    // U+0001, U+007F and U+0081 become the replacement character. In CSS it is written as an
    // escape, whose closing blank keeps the following b, d and e from joining its digits.
    QTest::newRow("controls, tab kept") << u"a\u0001b\tc\u007Fd\u0081e"_s << u"a\uFFFDb\tc\uFFFDd\uFFFDe"_s
                                        << u"a\\FFFD b\tc\\FFFD d\\FFFD e"_s;
}

// Holds two ways to the same HTML against one expectation: htmlText on a QString, and
// writeHtmlText on the Windows-1252 bytes of the same text.
void TestAccessiblePage::pageTexts() {
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QString, css);
    QCOMPARE(htmlText(text), html);
    QCOMPARE(cssString(text), css);
    // The record list's form gives the same page text.
    QStringList lines;
    // The list starts empty, so the comparison also proves that the text gave exactly one line.
    LineSink sink(lines);
    writeHtmlText(sink, QByteArrayView(toWindows1252(text)));
    sink.endLine();
    QCOMPARE(lines, QStringList{html});
}

// Each row gives an address as typed and the value expected between the quotes of href. Percent
// escapes serve the address, &amp; serves the HTML around it.
void TestAccessiblePage::urlAttribute_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("attribute");
    QTest::newRow("relative") << u"seite.htm"_s << u"seite.htm"_s;
    QTest::newRow("query with ampersand") << u"a.php?x=1&y=2"_s << u"a.php?x=1&amp;y=2"_s;
    QTest::newRow("umlauts stay") << u"Über/Räder.htm"_s << u"Über/Räder.htm"_s;
    // A percent sign stays only before two hex digits: %20 is kept, while %zz and the cut-off %4
    // get their sign written as %25.
    QTest::newRow("escapes stay, a lone percent is escaped") << u"a%20b%zz%4"_s << u"a%20b%25zz%254"_s;
    QTest::newRow("backslashes read as a browser reads them") << u"bilder\\a.htm"_s << u"bilder/a.htm"_s;
    QTest::newRow("blanks at the ends dropped, inside escaped") << u"  a b.htm\t "_s << u"a%20b.htm"_s;
    QTest::newRow("quotes and brackets") << u"e\"nde.htm?<x>"_s << u"e%22nde.htm?%3Cx%3E"_s;
    // The first # starts the fragment and must stay; a second one inside the fragment is written
    // as %23.
    QTest::newRow("second hash") << u"a.htm#b#c"_s << u"a.htm#b%23c"_s;
    QTest::newRow("characters an address may not hold") << u"a`{|}^"_s << u"a%60%7B%7C%7D%5E"_s;
    // The control character is escaped byte by byte in its UTF-8 form, C2 81, while the umlauts
    // above stay readable.
    QTest::newRow("control from an unassigned byte") << u"a\u0081b"_s << u"a%C2%81b"_s;
    QTest::newRow("empty") << u""_s << u""_s;
}

void TestAccessiblePage::urlAttribute() {
    QFETCH(QString, address);
    QFETCH(QString, attribute);
    // The qualifier is needed: inside the class the plain name finds this test slot, which hides
    // the function under test.
    QCOMPARE(vintrel::urlAttribute(address), attribute);
}

// Each row gives an outline, the number of records and the lines expected inside the outer list. A
// name without a semicolon links to its lower-case form, so A leads to a.htm.
void TestAccessiblePage::entries_data() {
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("recordCount"); // -1: one record per item
    QTest::addColumn<QStringList>("entries");

    // An item without sub-items takes a single line; one with a list below it spreads over
    // several, with the closing li on its own line.
    QTest::newRow("plain item") << u"A"_s << -1 << QStringList{u"<li><a href=\"a.htm\">A</a></li>"_s};
    // An empty address would lead to the page itself.
    QTest::newRow("empty link: the name as text, target")
        << u"A;;;0,B;b.htm;rechts;0"_s << -1
        << QStringList{u"<li><span class=\"text\">A</span></li>"_s,
                       u"<li><a href=\"b.htm\" target=\"rechts\">B</a></li>"_s};
    // The target is compared without regard to case but written as typed, so _BLANK keeps its
    // capitals and still gets rel="noopener".
    QTest::newRow("new window gets no hold on the page")
        << u"A;a.htm;_blank;0,B;b.htm;_BLANK;0"_s << -1
        << QStringList{u"<li><a href=\"a.htm\" target=\"_blank\" rel=\"noopener\">A</a></li>"_s,
                       u"<li><a href=\"b.htm\" target=\"_BLANK\" rel=\"noopener\">B</a></li>"_s};
    // A block with a link of its own: the link, then the name of the button the script makes of it.
    QTest::newRow("blocks with generated ids, a block's own link")
        << u"A,B;b.htm;_top;0(B1,B2;b2.htm;_blank;0),C;;;0(C1)"_s << -1
        << QStringList{u"<li><a href=\"a.htm\">A</a></li>"_s,
                       u"<li><a href=\"b.htm\" target=\"_top\">B</a><span class=\"block opens\" hidden><span "
                       u"class=\"hidden-name\">Untermenü zu B</span><span aria-hidden=\"true\">&#9662;</span></span>"_s,
                       u"<ul class=\"subpoints\" id=\"m1\">"_s,
                       u"<li><a href=\"b1.htm\">B1</a></li>"_s,
                       u"<li><a href=\"b2.htm\" target=\"_blank\" rel=\"noopener\">B2</a></li>"_s,
                       u"</ul>"_s,
                       u"</li>"_s,
                       u"<li><span class=\"block\">C</span>"_s,
                       u"<ul class=\"subpoints\" id=\"m2\">"_s,
                       u"<li><a href=\"c1.htm\">C1</a></li>"_s,
                       u"</ul>"_s,
                       u"</li>"_s};
    // The ids count the top-level blocks in page order and do not come from the names, so two
    // blocks named X still get m1 and m2.
    QTest::newRow("duplicate names, each block its own id") << u"X;;;0(A),X;;;0(A)"_s << -1
                                                            << QStringList{u"<li><span class=\"block\">X</span>"_s,
                                                                           u"<ul class=\"subpoints\" id=\"m1\">"_s,
                                                                           u"<li><a href=\"a.htm\">A</a></li>"_s,
                                                                           u"</ul>"_s,
                                                                           u"</li>"_s,
                                                                           u"<li><span class=\"block\">X</span>"_s,
                                                                           u"<ul class=\"subpoints\" id=\"m2\">"_s,
                                                                           u"<li><a href=\"a.htm\">A</a></li>"_s,
                                                                           u"</ul>"_s,
                                                                           u"</li>"_s};
    // The classic page lists every level below the top as sub-items; here each level is a list inside its item's
    // entry, also where several levels end at once.
    QTest::newRow("deeper levels nested, under the last child too")
        << u"A;;;0(A1(A11(A111),A12),A2(A21)),B"_s << -1
        << QStringList{u"<li><span class=\"block\">A</span>"_s,
                       u"<ul class=\"subpoints\" id=\"m1\">"_s,
                       u"<li><a href=\"a1.htm\">A1</a>"_s,
                       u"<ul>"_s,
                       u"<li><a href=\"a11.htm\">A11</a>"_s,
                       u"<ul>"_s,
                       u"<li><a href=\"a111.htm\">A111</a></li>"_s,
                       u"</ul>"_s,
                       u"</li>"_s,
                       u"<li><a href=\"a12.htm\">A12</a></li>"_s,
                       u"</ul>"_s,
                       u"</li>"_s,
                       u"<li><a href=\"a2.htm\">A2</a>"_s,
                       u"<ul>"_s,
                       u"<li><a href=\"a21.htm\">A21</a></li>"_s,
                       u"</ul>"_s,
                       u"</li>"_s,
                       u"</ul>"_s,
                       u"</li>"_s,
                       u"<li><a href=\"b.htm\">B</a></li>"_s};
    // The same characters are treated by place: a quote becomes &quot; in a name but %22 in an
    // address. The address %20 is not empty as typed, so its item stays a link, unlike one with an
    // empty field.
    QTest::newRow("names and links escaped for their place")
        << u"Tom's;;;0(Say \"hi\";e\"nde.htm?a=1&b=2;_self;0),x</script>y;a\\b%.htm;;0,Tipps & Tricks;%20;;0"_s << -1
        << QStringList{u"<li><span class=\"block\">Tom's</span>"_s,
                       u"<ul class=\"subpoints\" id=\"m1\">"_s,
                       u"<li><a href=\"e%22nde.htm?a=1&amp;b=2\" target=\"_self\">Say &quot;hi&quot;</a></li>"_s,
                       u"</ul>"_s,
                       u"</li>"_s,
                       u"<li><a href=\"a/b%25.htm\">x&lt;/script&gt;y</a></li>"_s,
                       u"<li><a href=\"%20\">Tipps &amp; Tricks</a></li>"_s};
    // The name goes into the page twice, as the link's text and in the hidden name for the button,
    // so both places must keep the umlauts.
    QTest::newRow("umlauts and the euro sign")
        << u"Über uns;über.htm;;0(Räder €;räder.htm;;0)"_s << -1
        << QStringList{
               u"<li><a href=\"über.htm\">Über uns</a><span class=\"block opens\" hidden><span "
               u"class=\"hidden-name\">Untermenü zu Über uns</span><span aria-hidden=\"true\">&#9662;</span></span>"_s,
               u"<ul class=\"subpoints\" id=\"m1\">"_s, u"<li><a href=\"räder.htm\">Räder €</a></li>"_s, u"</ul>"_s,
               u"</li>"_s};
    // The items in pre-order are A, A1, B, B1, and three records reach as far as B. B still has a
    // child in the tree, so its list is opened and closed with nothing inside.
    QTest::newRow("fewer records than items: the rest left out, an empty block stays a list")
        << u"A;;;0(A1),B;;;0(B1)"_s << 3
        << QStringList{u"<li><span class=\"block\">A</span>"_s,
                       u"<ul class=\"subpoints\" id=\"m1\">"_s,
                       u"<li><a href=\"a1.htm\">A1</a></li>"_s,
                       u"</ul>"_s,
                       u"</li>"_s,
                       u"<li><span class=\"block\">B</span>"_s,
                       u"<ul class=\"subpoints\" id=\"m2\">"_s,
                       u"</ul>"_s,
                       u"</li>"_s};
    // Without records no item gets an entry, but the outer list around them is still written and
    // the page counts as complete.
    QTest::newRow("no records") << u"A(A1)"_s << 0 << QStringList{};
}

void TestAccessiblePage::entries() {
    QFETCH(QString, outline);
    QFETCH(int, recordCount);
    QFETCH(QStringList, entries);
    const Page page = pageOf(outline, everySettingClear(), recordCount);
    // Fewer records than items still make a complete page; the writer reports a stop only in the
    // opposite case, which moreRecordsThanItems covers.
    QVERIFY(page.complete);
    QCOMPARE(page.entries(), entries);
    // entries() cuts off the end of the outer list, so the closing lines are checked here.
    QCOMPARE(page.lines.mid(page.lines.size() - 4), (QStringList{u"</ul>"_s, u"</nav>"_s, u"</body>"_s, u"</html>"_s}));
    // An empty string means that the checker found no fault.
    QCOMPARE(accessiblePageFault(page.text()), QString());
}

// Each row gives settings, style sheet lines that must be there in full, and pieces that no line
// may contain.
void TestAccessiblePage::settings_data() {
    QTest::addColumn<PageSettings>("settings");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Starts from default settings, whose standard flags are set, and lets the row change only
    // what it is about.
    const auto row = [](const char* name, auto change, const QStringList& present, const QStringList& absent) {
        PageSettings s;
        change(s);
        QTest::newRow(name) << s << present << absent;
    };
    // What every page has, whatever its settings.
    const QStringList always{u"a:focus-visible, button:focus-visible {outline: 2px solid; outline-offset: 2px}"_s,
                             u"nav [hidden] {display: none}"_s};

    // With the flags set the browser's own look applies, so no body or link rule is written. The
    // buttons still need one, since a browser would not draw them as links by itself.
    row("every flag set", [](PageSettings&) {},
        always + QStringList{u"nav button {color: LinkText; text-decoration: underline}"_s},
        {u"body {"_s, u"a:link {"_s, u"a:visited {"_s, u"a:active {"_s, u"a:hover {"_s,
         u".subpoints, .subpoints ul {"_s, u"nav button:hover {"_s, u"nav button:active {"_s});
    // The values are filled in but their flags stay set, so the flags alone must keep the body
    // rule away.
    row("values kept out while their flags are set",
        [](PageSettings& s) {
            s.font = u"Arial"_s;
            s.fontSize = 12;
            s.backgroundPicture = u"bg.gif"_s;
            s.textColor = 0x123456;
        },
        always, {u"body {"_s});
    // The alternative name is trimmed and lower-cased before it counts as a generic family. In
    // quotes it would name a font called sans-serif instead of the keyword.
    row("font families, generic kept a keyword, alternative after the first",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = u"Liberation Sans"_s;
            s.alternativeFont = u" SANS-SERIF "_s;
        },
        {u"body {font-family: \"Liberation Sans\", sans-serif}"_s}, {});
    // The setting is split at its commas; the empty part between the two commas is dropped and
    // each name gets double quotes again, except the generic family.
    row("a list in one setting, quoted names taken without their quotes",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = u"\"Times New Roman\", 'Liberation Serif',,serif"_s;
        },
        {u"body {font-family: \"Times New Roman\", \"Liberation Serif\", serif}"_s}, {});
    // The quote gets a backslash and the < becomes an escape, so the braces and the style end tag
    // stay inside one CSS string.
    row("a font name cannot leave its declaration",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = u"A\"} body {display: none}</style>"_s;
        },
        {u"body {font-family: \"A\\\"} body {display: none}\\3C /style>\"}"_s}, {});
    // The alternative counts only after a first family, so Arial must appear nowhere and the rule
    // holds the size alone.
    row("size alone, alternative without first ignored",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.alternativeFont = u"Arial"_s;
            s.fontSize = 16;
        },
        {u"body {font-size: 16px}"_s}, {u"Arial"_s});
    // Red is the lowest byte: 0x00332211 gives #112233. The top byte is ignored, so 0xFFFAF0E6
    // gives #E6F0FA. The picture's backslash is escaped for the CSS string and not turned into a
    // slash as in a link.
    row("colours and picture of the page",
        [](PageSettings& s) {
            s.textColorStandard = s.backgroundColorStandard = s.backgroundPictureStandard = false;
            s.textColor = 0x00332211;
            s.backgroundColor = std::int32_t(0xFFFAF0E6u);
            s.backgroundPicture = u"bilder\\bg \"1\".gif"_s;
        },
        {u"body {color: #112233; background-color: #E6F0FA; background-image: url(\"bilder\\\\bg \\\"1\\\".gif\")}"_s},
        {});
    // Only the hover colour is changed, 0x00C06000 to #0060C0; the other three are the defaults.
    // The button rules must repeat the link, active and hover rules, and LinkText must be gone.
    row("links with colours and underline choices; buttons as links",
        [](PageSettings& s) {
            s.linkStandard = s.visitedLinkStandard = s.activeLinkStandard = s.hoverLinkStandard = false;
            s.linkUnderlined = false;
            s.visitedLinkUnderlined = true;
            s.activeLinkUnderlined = false;
            s.hoverLinkUnderlined = true;
            s.hoverLinkColor = 0x00C06000;
        },
        {u"a:link {color: #0000FF; text-decoration: none}"_s,
         u"a:visited {color: #800080; text-decoration: underline}"_s,
         u"a:active {color: #FF0000; text-decoration: none}"_s,
         u"a:hover {color: #0060C0; text-decoration: underline}"_s,
         u"nav button {color: #0000FF; text-decoration: none}"_s,
         u"nav button:active {color: #FF0000; text-decoration: none}"_s,
         u"nav button:hover {color: #0060C0; text-decoration: underline}"_s},
        {u"LinkText"_s});
    row("sub-items: size and margin",
        [](PageSettings& s) {
            s.subItemStandard = false;
            s.subItemFontSize = 13;
            s.subItemLeftMargin = 24;
        },
        {u".subpoints, .subpoints ul {font-size: 13px; margin-left: 24px}"_s}, {});
    // The size is not bound to the flag here: 12 is written although subItemStandard is set, while
    // the margin without a value gives no declaration.
    row("sub-items: a size written while the flag is set, no rule without a value",
        [](PageSettings& s) { s.subItemFontSize = 12; }, {u".subpoints, .subpoints ul {font-size: 12px}"_s},
        {u"margin-left"_s});
    // Zero means no value, so a clear flag alone must not leave an empty rule behind.
    row("sub-items: flag clear and both zero give no rule", [](PageSettings& s) { s.subItemStandard = false; }, {},
        {u".subpoints, .subpoints ul {"_s});
}

void TestAccessiblePage::settings() {
    QFETCH(PageSettings, settings);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // The outline has one block, so the page holds a sub-list for the sub-item rules to apply to.
    const Page page = pageOf(u"A(A1)"_s, settings);
    const QStringList sheet = page.styleSheet();
    // A line must match as a whole, but its place in the sheet is not checked.
    for (const QString& line : present)
        QVERIFY2(sheet.contains(line), qPrintable(line + u"\nnot in\n"_s + sheet.join(u'\n')));
    // The absent pieces are searched inside the lines, so "body {" catches a body rule whatever it
    // declares.
    for (const QString& piece : absent) {
        for (const QString& line : sheet)
            QVERIFY2(!line.contains(piece), qPrintable(line));
    }
    QCOMPARE(accessiblePageFault(page.text()), QString());
}

// Rows with fewer records than items cannot promise the same bytes; for them the check asks that
// the import warns of a differing page exactly when the second page differs.
void TestAccessiblePage::entriesReadBack() {
    QFETCH(QString, outline);
    QFETCH(int, recordCount);
    checkOutlineReadsBack(everySettingClear(), outline, recordCount, true);
}

// The -1 keeps one record per item, so the import must give no warning and the second page must
// equal the first byte for byte.
void TestAccessiblePage::settingsReadBack() {
    QFETCH(PageSettings, settings);
    checkOutlineReadsBack(settings, u"A(A1)"_s, -1, true);
}

void TestAccessiblePage::head() {
    // The title is the sixth line, after the five fixed lines checked further down. value() gives
    // an empty string for a shorter page, so the comparison fails without a crash.
    const auto titleOf = [](const PageSettings& s) { return pageOf(u"A"_s, s).lines.value(5); };
    PageSettings s;
    s.title = u"Fahrräder"_s;
    // titleStandard is still set here, so the title just filled in must not show.
    QCOMPARE(titleOf(s), u"<title>Menü</title>"_s);
    s.titleStandard = false;
    QCOMPARE(titleOf(s), u"<title>Fahrräder</title>"_s);
    // A title of blanks counts as none and falls back to the standard one, although the flag is
    // clear.
    s.title = u"  "_s;
    QCOMPARE(titleOf(s), u"<title>Menü</title>"_s);
    s.title = u"<b>A & \"B\"</b></title>"_s;
    QCOMPARE(titleOf(s), u"<title>&lt;b&gt;A &amp; &quot;B&quot;&lt;/b&gt;&lt;/title&gt;</title>"_s);

    const Page page = pageOf(u"A(A1)"_s);
    // These lines come before the title; a line added or removed here also moves the index in
    // titleOf.
    QCOMPARE(page.lines.mid(0, 5),
             (QStringList{u"<!DOCTYPE html>"_s, u"<html lang=\"de\">"_s, u"<head>"_s, u"<meta charset=\"utf-8\">"_s,
                          u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"_s}));
    QVERIFY(page.lines.contains(u"<nav aria-label=\"Menü\">"_s));
    // The script finds its blocks by their place and names no item.
    const QString script = page.text().section(u"<script>"_s, 1).section(u"</script>"_s, 0, 0);
    QVERIFY(script.contains(u"aria-expanded"_s));
    QVERIFY(script.contains(u"aria-controls"_s));
    QVERIFY(script.contains(u"\"Escape\""_s));
    QVERIFY(!script.contains(u"A1"_s));
}

// Three items meet five records. The writer must stop at the fourth record and return false, since
// no item belongs to it.
void TestAccessiblePage::moreRecordsThanItems() {
    const Page page = pageOf(u"A(A1),B"_s, PageSettings(), 5);
    QVERIFY(!page.complete);
    QCOMPARE(page.lines.last(), u"<li><a href=\"b.htm\">B</a></li>"_s);
    // B appears once, so the last item is not repeated for the records left over.
    QCOMPARE(page.lines.count(u"<li><a href=\"b.htm\">B</a></li>"_s), 1);
    QVERIFY(!page.lines.contains(u"</html>"_s));
    // With false the checker accepts elements left open at the end; with true the same text must
    // be reported, which shows that the argument matters.
    QCOMPARE(accessiblePageFault(page.text(), false), QString());
    QVERIFY(!accessiblePageFault(page.text(), true).isEmpty());

    // Stops short in the middle of a block: the block stays open.
    const Page inBlock = pageOf(u"A(A1)"_s, PageSettings(), 3);
    QVERIFY(!inBlock.complete);
    // Two items and three records: the stop comes right after A1, before the end tags of its list
    // and of A's entry.
    QCOMPARE(inBlock.lines.last(), u"<li><a href=\"a1.htm\">A1</a></li>"_s);
}

void TestAccessiblePage::utf8Sink_data() {
    QTest::addColumn<int>("bufferSize");
    QTest::newRow("one buffer") << (1 << 20);
    // A buffer of one byte cannot hold an umlaut or the euro sign in UTF-8, so it tests characters
    // larger than the buffer.
    QTest::newRow("smallest buffer") << 1;
    QTest::newRow("a few bytes") << 7;
}

// Checks that the bytes handed out do not depend on the buffer size, and that the pieces are
// neither empty nor larger than allowed.
void TestAccessiblePage::utf8Sink() {
    QFETCH(int, bufferSize);
    QByteArray file;
    QList<qsizetype> pieces;
    Utf8Sink sink(
        [&](QByteArrayView bytes) {
            file.append(bytes);
            pieces.append(bytes.size());
        },
        bufferSize);
    // Covers the whole byte range, including the bytes that Windows-1252 leaves unassigned; the
    // loop fills each place, so nothing uninitialised is read.
    QByteArray everyByte(256, Qt::Uninitialized);
    for (int byte = 0; byte < 256; ++byte)
        everyByte[byte] = static_cast<char>(byte);
    sink.appendBytes(everyByte);
    sink.endLine();
    // Mixes characters of one to four UTF-8 bytes with half of a surrogate pair, which has no
    // UTF-8 form and must come out as U+FFFD.
    const QString text = u"Menü € \U0001F600 a"_s + QChar(0xD800) + u"b"_s;
    sink.append(text);
    sink.endLine();
    // The empty text and the second flush have nothing to hand over; a call with an empty piece
    // would fail the size check below.
    sink.appendBytes("");
    sink.flush();
    sink.flush();

    const QByteArray expected =
        fromWindows1252(everyByte).toUtf8() + "\r\n" + (u"Menü € \U0001F600 a\uFFFDb"_s).toUtf8() + "\r\n";
    QCOMPARE(file, expected);
    // The limit is at least 4, the length of the longest UTF-8 character, because a character may
    // come as one piece even when the buffer is smaller.
    for (const qsizetype piece : pieces)
        QVERIFY(piece > 0 && piece <= std::max(bufferSize, 4));
}

// Writes the same project through both sinks. The other tests look at lines only, so this one ties
// those lines to the bytes of a file.
void TestAccessiblePage::utf8PageMatchesTheLines() {
    MenuTree tree;
    LineList records;
    records.setLines(buildMenu(tree, u"Über;ü.htm;;0(Räder €;r.htm;_blank;0),Tipps & Tricks"_s));
    PageSettings s = everySettingClear();
    s.title = u"Fahrräder"_s;
    s.font = u"Schrift ä"_s;
    QByteArray file;
    // With 64 bytes the page leaves in many pieces; the last stays in the sink until flush().
    Utf8Sink sink([&file](QByteArrayView bytes) { file.append(bytes); }, 64);
    QVERIFY(writeAccessiblePage(s, tree, records, sink));
    sink.flush();
    QStringList lines;
    LineSink lineSink(lines);
    QVERIFY(writeAccessiblePage(s, tree, records, lineSink));
    QCOMPARE(file, (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
    // The literal is split because a hex escape takes as many hex digits as follow, and the d and
    // e of "der" would join \xA4.
    QVERIFY(file.contains("<title>Fahrr\xC3\xA4"
                          "der</title>"));
    QVERIFY(file.contains("R\xC3\xA4"
                          "der \xE2\x82\xAC</a>"));
}

// The checker the fuzz target relies on must see the faults it is there for.
void TestAccessiblePage::faultsAreFound_data() {
    // The body stands inside an otherwise complete page, and the fault is the checker's exact
    // message, or empty where nothing is wrong.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("fault");
    QTest::newRow("fine") << u"<ul><li><a href=\"a&amp;b\">A &lt;</a></li></ul>"_s << u""_s;
    // The message names the end tag found and the innermost element still open at that point, here
    // li.
    QTest::newRow("unbalanced") << u"<ul><li></ul>"_s << u"</ul> closes li"_s;
    QTest::newRow("duplicate id") << u"<ul id=\"m1\"></ul><ul id=\"m1\"></ul>"_s << u"the id m1 twice"_s;
    QTest::newRow("bare ampersand") << u"<p>A & B</p>"_s << u"a bare & in the text: A & B"_s;
    QTest::newRow("event attribute") << u"<a href=\"\" onclick=\"x()\"></a>"_s
                                     << u"an event attribute: <a href=\"\" onclick=\"x()\">"_s;
    QTest::newRow("javascript address") << u"<a href=\"javascript:x()\"></a>"_s
                                        << u"a javascript: address: <a href=\"javascript:x()\">"_s;
    // A script ends at its first end tag, even inside a string. The second end tag then meets the
    // open body, which is the fault reported.
    QTest::newRow("end tag in a script") << u"<script>a = \"</script>\";</script>"_s << u"</script> closes body"_s;
}

void TestAccessiblePage::faultsAreFound() {
    QFETCH(QString, body);
    QFETCH(QString, fault);
    // The frame has no fault of its own, as the row "fine" shows, so a reported fault comes from
    // the row's body.
    const QString page = u"<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n</head>\r\n"
                         u"<body>"_s +
                         body + u"</body>\r\n</html>\r\n"_s;
    QCOMPARE(accessiblePageFault(page), fault);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included
// because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestAccessiblePage)
#include "tst_accessiblepage.moc"
