// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp1252.h"
#include "core/menu/fields.h"
#include "core/menu/menutree.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesink.h"
#include "core/page/pagetext.h"
#include "form/mainform.h"
#include "formfixture.h"
#include "pagereadback.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace vintrel;

// Checks the generated menu page from the escaping of single texts up to the bytes of the saved
// file. Outlines are turned into a menu tree and its records, the page is written through a sink,
// and the resulting lines are cut into head, body line, hide lines and entries for comparison.
// Some tests call the generator directly, others go through the form's controls and buttons, so
// both paths are held to the same expected lines. The data tables also feed the read-back tests,
// so a new row there is run by two tests. The save tests work in temporary folders and change
// process-wide state such as the current folder, the effective user and the file size limit, which
// has to be put back before anything is compared.
Q_DECLARE_METATYPE(vintrel::PageSettings)

namespace {

// This line and the next one frame the hide lines inside togglediv. The helpers below search for
// both texts literally, so a changed script in the generator has to be changed here as well.
const QString kScriptIf = QStringLiteral("if (document.all[x].style.display == \"none\")");
const QString kScriptShow = QStringLiteral("document.all[x].style.display = \"block\";");

// Drops the two lines "<html>" and "<head>" and stops before "<script>". With a title and an empty
// style block that leaves three lines: title, "<style>" and "</style>".
QStringList headOf(const QStringList& page) { return page.mid(2, page.indexOf(u"<script>"_s) - 2); }
// The body tag stands directly after "</head>". value() gives an empty string instead of asserting
// when the page ends there, so a short page fails in the comparison.
QString bodyOf(const QStringList& page) { return page.value(page.indexOf(u"</head>"_s) + 1); }
// Skips two lines, the if line and its opening brace, and takes what comes before the first show
// line. Without sub-items the show line follows the brace at once, the length is 0 and the list is
// empty.
QStringList hidesOf(const QStringList& page) {
    const qsizetype from = page.indexOf(kScriptIf) + 2;
    return page.mid(from, page.indexOf(kScriptShow) - from);
}
// Starts two lines after "</head>", past the body tag. A page that stopped short has no "</body>",
// so lastIndexOf gives -1 and everything up to the end counts as entries; moreRecordsThanItems
// relies on that.
QStringList entriesOf(const QStringList& page) {
    const qsizetype from = page.indexOf(u"</head>"_s) + 2;
    const qsizetype end = page.lastIndexOf(u"</body>"_s);
    return page.mid(from, (end < 0 ? page.size() : end) - from);
}

// The page as the window's sink gathers it; false when it stops short.
bool appendPage(const PageSettings& settings, const MenuTree& tree, const QStringList& records, QStringList& page) {
    // The generator takes its records as a line list, the form in which the window keeps them, so
    // the plain strings are put into one first. The sink appends to the caller's page, and lines
    // gathered before a stop stay there for the caller to check.
    LineList list;
    list.setLines(records);
    LineSink sink(page);
    return writePage(settings, tree, list, sink);
}

// Clears the ten flags that hold a setting at its standard. The values themselves keep their
// defaults, so the colours show up in the page while an empty title gives an empty title tag.
PageSettings everySettingClear() {
    PageSettings s;
    s.titleStandard = s.linkStandard = s.visitedLinkStandard = s.activeLinkStandard = s.hoverLinkStandard = false;
    s.subItemStandard = s.backgroundPictureStandard = s.backgroundColorStandard = s.textColorStandard = s.fontStandard =
        false;
    return s;
}

// Counts how the text area hears of changes.
struct Notifications final : LineListObserver {
    int resets = 0;
    int replaced = 0;
    void linesReplaced(int, int, int) override { ++replaced; }
    void linesReset() override { ++resets; }
};

// The window's model with a menu built from an outline, and the font family Arial on the system.
struct Form : FormFixture {
    explicit Form(QStringView outline = {}, const QStringList& extraRecords = {}) : FormFixture({}, {u"Arial"_s}) {
        setMenu(outline, extraRecords);
    }
};

// Root writes into any folder; the unwritable-folder case then runs as an ordinary user for a moment.
class WithoutRootRights final {
public:
    // The second test runs only for root, so m_switched is true exactly when this object changed
    // the user. Only the effective id changes; the real id stays root, which lets the destructor
    // change it back.
    WithoutRootRights() : m_switched(geteuid() == 0 && seteuid(65534) == 0) {}
    // Going on as the wrong user would spoil the tests that follow, so a failed return ends the
    // whole run instead of failing one test.
    ~WithoutRootRights() {
        if (m_switched && seteuid(0) != 0)
            qFatal("cannot return to the root user");
    }
    // A copy would carry m_switched along, and its destructor would return to root while the first
    // object is still meant to be in force.
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;
    // Asks for the user in force now instead of reading m_switched, so it is also true when the
    // tests were started by an ordinary user and nothing had to be switched.
    bool denied() const { return geteuid() != 0; }

private:
    // Guards the destructor: without it, a run that began as an ordinary user would try to become
    // root and end in qFatal.
    bool m_switched;
};

// Seven items, two of them with sub-items. Names without further fields get a file name from the
// lower-case name, as in a.htm for A. With standard settings the page has 34 lines: 17 fixed ones,
// 2 hide lines and 15 entry lines.
const QString kExampleOutline = u"A,B(B1,B2),C(C1),D"_s;

} // namespace

// Qt Test runs the private slots in the order of their declaration. Q_OBJECT stands in a source
// file here, so the moc output has to be included at the end of that file.
class TestGenerator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A slot named like a test with _data added fills that test's table and is not run as a test
    // itself. Renaming one of the pair without the other leaves the test without its rows.
    void pageTexts_data();
    void pageTexts();
    void htmlColor_data();
    void htmlColor();
    void settings_data();
    void settings();
    void entries_data();
    void entries();
    void moreRecordsThanItems();
    void wholePage_data();
    void wholePage();
    void everyControlReachesItsPlace();
    void createsourceReplacesHandEditsInOnePiece();
    void createsourcecodeAppendsToWhatIsThere();
    void moreRecordsThanItemsLeavesTheLinesSoFar();
    void fileSinkWritesTheWindowsPage_data();
    void fileSinkWritesTheWindowsPage();
    // Every project of the tables above, its page read back by the import and written again.
    void settingsReadBack_data() { settings_data(); }
    void settingsReadBack();
    // Forwards to the table of the other test, so both see the same rows. The reading test fetches
    // just the columns it needs; the expected lines in the others go unused there.
    void entriesReadBack_data() { entries_data(); }
    void entriesReadBack();
    void wholePageReadBack_data() { wholePage_data(); }
    void wholePageReadBack();
    void fileSinkReadBack_data() { fileSinkWritesTheWindowsPage_data(); }
    void fileSinkReadBack();

    void saveWithoutFileName();
    void saveWritesTheTextAsItStands_data();
    void saveWritesTheTextAsItStands();
    void saveGeneratedPage();
    void saveReplacesAnExistingFile();
    void saveRelativeNameFromCurrentFolder();
    void saveCannotCreate_data();
    void saveCannotCreate();
    void saveIntoUnwritableFolderKeepsOldFile();
    void saveFailingPartWayKeepsOldFile();
};

// Each row gives one text and its three escaped forms. An attribute replaces the double quote; a
// script string puts a backslash before backslash and double quote and splits "</"; a script
// string inside an attribute doubles backslashes, escapes the apostrophe and writes the double
// quote as &quot;.
void TestGenerator::pageTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("attributeScript");
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
    QTest::newRow("nothing to escape") << "Tipps & Tricks <b>/ü"
                                       << "Tipps & Tricks <b>/ü"
                                       << "Tipps & Tricks <b>/ü"
                                       << "Tipps & Tricks <b>/ü";
    QTest::newRow("double quotes") << "Say \"hi\""
                                   << "Say &quot;hi&quot;"
                                   << "Say \\\"hi\\\""
                                   << "Say &quot;hi&quot;";
    QTest::newRow("apostrophe") << "Tom's"
                                << "Tom's"
                                << "Tom's"
                                << "Tom\\'s";
    QTest::newRow("backslashes") << "a\\b\\"
                                 << "a\\b\\"
                                 << "a\\\\b\\\\"
                                 << "a\\\\b\\\\";
    // Inside a script block the HTML parser ends the script at "</script", even within a string.
    // Writing "<\\/" hides it from the parser, while the script still reads a plain slash. In an
    // attribute the text cannot end the script, so it stays as it is.
    QTest::newRow("end tag") << "x</script>y"
                             << "x</script>y"
                             << "x<\\/script>y"
                             << "x</script>y";
    QTest::newRow("slash without angle bracket, bracket without slash") << "a/b<c"
                                                                        << "a/b<c"
                                                                        << "a/b<c"
                                                                        << "a/b<c";
    // The first "<" is followed by another "<" and stays alone; the two "</" pairs after it are
    // each split. This catches a search that skips a character after a bracket that did not match.
    QTest::newRow("end tags in a row") << "<</</"
                                       << "<</</"
                                       << "<<\\/<\\/"
                                       << "<</</";
    // The backslash is doubled before the quote gets its own, so the script form of the two
    // characters has four: two for the backslash and two for the quote. Escaping in two passes in
    // the wrong order would double the added backslash as well.
    QTest::newRow("escaped quote typed by the author") << "\\\"'"
                                                       << "\\&quot;'"
                                                       << "\\\\\\\"'"
                                                       << "\\\\&quot;\\'";
    // Longer than the eight bytes that are looked at together, with something to replace on either side.
    QTest::newRow("long text") << "Ein langer Name \"mit\" a\\b, </script> und 'x' am Ende"
                               << "Ein langer Name &quot;mit&quot; a\\b, </script> und 'x' am Ende"
                               << "Ein langer Name \\\"mit\\\" a\\\\b, <\\/script> und 'x' am Ende"
                               << "Ein langer Name &quot;mit&quot; a\\\\b, </script> und \\'x\\' am Ende";
    // The bracket is followed by a backslash, not by the slash, so only the backslash is doubled.
    // The pair has to be looked for in the text as typed, not in the escaped result.
    QTest::newRow("backslash before a slash is no end tag") << "<\\/"
                                                            << "<\\/"
                                                            << "<\\\\/"
                                                            << "<\\\\/";
}

void TestGenerator::pageTexts() {
    QFETCH(QString, text);
    QFETCH(QString, attribute);
    QFETCH(QString, script);
    QFETCH(QString, attributeScript);
    QCOMPARE(attributeText(text), attribute);
    QCOMPARE(scriptString(text), script);
    QCOMPARE(attributeScriptString(text), attributeScript);

    // The same rules on the text's Windows-1252 bytes, as the record list hands them on.
    const auto fromBytes = [&text](void (*write)(PageSink&, QByteArrayView)) {
        // Declared before the sink whose callback appends to it, so it outlives the sink.
        QByteArray file;
        // A buffer of three bytes is shorter than "&quot;", so replacements and longer texts have
        // to be handed on in several pieces. Lost or doubled bytes at such a border would show in
        // the comparison.
        Windows1252Sink sink([&file](QByteArrayView bytes) { file += bytes; }, 3);
        write(sink, toWindows1252(text));
        // Whatever still waits in the buffer reaches the file only here; without it the end of a
        // text could be missing.
        sink.flush();
        return file;
    };
    QCOMPARE(fromBytes(writeAttributeText), toWindows1252(attribute));
    QCOMPARE(fromBytes(writeScriptString), toWindows1252(script));
    QCOMPARE(fromBytes(writeAttributeScriptString), toWindows1252(attributeScript));
}

// The number holds red in its lowest byte, then green, then blue, while the page wants red first.
// So 0x000A0B0C becomes 0C0B0A, with the leading zero of each pair kept.
void TestGenerator::htmlColor_data() {
    QTest::addColumn<std::int32_t>("color");
    QTest::addColumn<QString>("hex");
    QTest::newRow("black") << kBlack << "000000";
    QTest::newRow("white") << kWhite << "FFFFFF";
    QTest::newRow("blue") << kBlue << "0000FF";
    QTest::newRow("purple") << kPurple << "800080";
    QTest::newRow("red") << kRed << "FF0000";
    QTest::newRow("red lowest, leading zeros") << std::int32_t(0x000A0B0C) << "0C0B0A";
    // The highest byte is no part of the colour and is dropped: 0xFF123456 gives 56, 34, 12. The
    // literal is unsigned because the value does not fit a positive 32-bit integer.
    QTest::newRow("highest byte set") << std::int32_t(0xFF123456u) << "563412";
    // The highest byte is ignored here too; the number is not looked up as a system colour but
    // written from its lower three bytes, 05, 00 and 00.
    QTest::newRow("system colour reference") << std::int32_t(0x80000005u) << "050000";
}

void TestGenerator::htmlColor() {
    QFETCH(std::int32_t, color);
    QFETCH(QString, hex);
    // The namespace has to be spelled out, since inside this class the plain name finds the test
    // slot of the same name.
    QCOMPARE(vintrel::htmlColor(color), hex);
}

// Each row clears what it names; the head between "<head>" and "<script>" and the body line must show exactly
// that and nothing else.
void TestGenerator::settings_data() {
    QTest::addColumn<PageSettings>("settings");
    QTest::addColumn<QStringList>("head");
    QTest::addColumn<QString>("body");
    const QStringList plainHead{u"<style>"_s, u"</style>"_s};
    // Starts each row from fresh default settings, so no change leaks into the next row. The
    // change is a template parameter because every lambda has a type of its own.
    const auto row = [](const char* name, auto change, const QStringList& head, const QString& body) {
        PageSettings s;
        change(s);
        QTest::newRow(name) << s << head << body;
    };

    // The body tag keeps a space before its bracket even without attributes. In the rows below
    // each attribute brings a space after it, and just the style attribute closes the tag without
    // one.
    row(
        "every flag set", [](PageSettings&) {}, plainHead, u"<body >"_s);
    // Clearing the flag is enough to write the tag; an empty title does not suppress it.
    row(
        "title with empty text", [](PageSettings& s) { s.titleStandard = false; },
        {u"<title></title>"_s, u"<style>"_s, u"</style>"_s}, u"<body >"_s);
    // A title is written as typed, quotes, brackets, ampersand and the trailing space included.
    // Attribute escaping does not apply to it.
    row(
        "title with quotes and brackets",
        [](PageSettings& s) {
            s.titleStandard = false;
            s.title = u"A \"b\" <c> & 'd' "_s;
        },
        {u"<title>A \"b\" <c> & 'd' </title>"_s, u"<style>"_s, u"</style>"_s}, u"<body >"_s);
    row(
        "title text kept out while flag set", [](PageSettings& s) { s.title = u"T"_s; }, plainHead, u"<body >"_s);

    // Each link kind goes to two places: the underline becomes a style rule in the head, the
    // colour an attribute of the body tag.
    row(
        "link underlined", [](PageSettings& s) { s.linkStandard = false; },
        {u"<style>"_s, u"a:link {text-decoration: underline}"_s, u"</style>"_s}, u"<body link=\"#0000FF\" >"_s);
    row(
        "link not underlined",
        [](PageSettings& s) {
            s.linkStandard = false;
            s.linkUnderlined = false;
        },
        {u"<style>"_s, u"a:link {text-decoration: none}"_s, u"</style>"_s}, u"<body link=\"#0000FF\" >"_s);
    row(
        "visited underlined", [](PageSettings& s) { s.visitedLinkStandard = false; },
        {u"<style>"_s, u"a:visited {text-decoration: underline}"_s, u"</style>"_s}, u"<body vlink=\"#800080\" >"_s);
    row(
        "visited not underlined",
        [](PageSettings& s) {
            s.visitedLinkStandard = false;
            s.visitedLinkUnderlined = false;
        },
        {u"<style>"_s, u"a:visited {text-decoration: none}"_s, u"</style>"_s}, u"<body vlink=\"#800080\" >"_s);
    row(
        "active underlined", [](PageSettings& s) { s.activeLinkStandard = false; },
        {u"<style>"_s, u"a:active {text-decoration: underline}"_s, u"</style>"_s}, u"<body alink=\"#FF0000\" >"_s);
    row(
        "active not underlined",
        [](PageSettings& s) {
            s.activeLinkStandard = false;
            s.activeLinkUnderlined = false;
        },
        {u"<style>"_s, u"a:active {text-decoration: none}"_s, u"</style>"_s}, u"<body alink=\"#FF0000\" >"_s);
    // HTML has no body attribute for the hover colour, so it joins the underline in the style rule
    // and the body tag stays bare. 0x00336699 has 99 in its lowest byte and is therefore written
    // as #996633.
    row(
        "hover underlined",
        [](PageSettings& s) {
            s.hoverLinkStandard = false;
            s.hoverLinkColor = 0x00336699;
        },
        {u"<style>"_s, u"a:hover {text-decoration: underline;color: #996633;}"_s, u"</style>"_s}, u"<body >"_s);
    row(
        "hover not underlined",
        [](PageSettings& s) {
            s.hoverLinkStandard = false;
            s.hoverLinkUnderlined = false;
        },
        {u"<style>"_s, u"a:hover {text-decoration: none;color: #FF0000;}"_s, u"</style>"_s}, u"<body >"_s);

    // A cleared flag alone brings in the rule, even though it is empty.
    row(
        "sub-item rule, flag clear, no sizes", [](PageSettings& s) { s.subItemStandard = false; },
        {u"<style>"_s, u".subpoints"_s, u"{"_s, u"}"_s, u"</style>"_s}, u"<body >"_s);
    // Here the flag is still set. A size above 0 brings in the rule by itself, unlike the title or
    // the font, whose values stay out while their flag is set.
    row(
        "sub-item rule, flag set, font size", [](PageSettings& s) { s.subItemFontSize = 12; },
        {u"<style>"_s, u".subpoints"_s, u"{"_s, u"\tfont-size: 12px;"_s, u"}"_s, u"</style>"_s}, u"<body >"_s);
    row(
        "sub-item rule, flag set, margin", [](PageSettings& s) { s.subItemLeftMargin = 30; },
        {u"<style>"_s, u".subpoints"_s, u"{"_s, u"\tmargin-left:30px;"_s, u"}"_s, u"</style>"_s}, u"<body >"_s);
    row(
        "sub-item rule, flag clear, both sizes",
        [](PageSettings& s) {
            s.subItemStandard = false;
            s.subItemFontSize = 100;
            s.subItemLeftMargin = 5;
        },
        {u"<style>"_s, u".subpoints"_s, u"{"_s, u"\tfont-size: 100px;"_s, u"\tmargin-left:5px;"_s, u"}"_s,
         u"</style>"_s},
        u"<body >"_s);
    // The flag is set and neither size is above 0, so there is no reason left to write the rule,
    // and it is missing altogether.
    row(
        "sub-item sizes below 0 count as none",
        [](PageSettings& s) {
            s.subItemFontSize = -5;
            s.subItemLeftMargin = -1;
        },
        plainHead, u"<body >"_s);

    row(
        "picture only",
        [](PageSettings& s) {
            s.backgroundPictureStandard = false;
            s.backgroundPicture = u"bilder/grund.gif"_s;
        },
        plainHead, u"<body background=\"bilder/grund.gif\" >"_s);
    // Only the double quote would end the attribute, so it alone is replaced; backslash,
    // apostrophe and ampersand pass through unchanged.
    row(
        "picture with quotes",
        [](PageSettings& s) {
            s.backgroundPictureStandard = false;
            s.backgroundPicture = u"a\"b\\'c&d.gif"_s;
        },
        plainHead, u"<body background=\"a&quot;b\\'c&d.gif\" >"_s);
    row(
        "background colour, highest byte set",
        [](PageSettings& s) {
            s.backgroundColorStandard = false;
            s.backgroundColor = std::int32_t(0xFF123456u);
        },
        plainHead, u"<body bgcolor=\"#563412\" >"_s);
    row(
        "text colour",
        [](PageSettings& s) {
            s.textColorStandard = false;
            s.textColor = 0x00010203;
        },
        plainHead, u"<body text=\"#030201\" >"_s);

    // With no font and no size there is nothing to put into the style attribute, so the attribute
    // itself is left out, not written empty.
    row(
        "font: nothing given", [](PageSettings& s) { s.fontStandard = false; }, plainHead, u"<body >"_s);
    // The second font counts only as a fallback for the first. Without a first font no family is
    // written, but the size still gets its place in the style attribute.
    row(
        "font: size without first font, second ignored",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.alternativeFont = u"Verdana"_s;
            s.fontSize = 14;
        },
        plainHead, u"<body style=\"font-size: 14px;\">"_s);
    row(
        "font: second alone ignored",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.alternativeFont = u"Verdana"_s;
        },
        plainHead, u"<body >"_s);
    // The family ends without a semicolon when no size follows it. With a size the semicolon
    // separates the two, as in "font-family: Arial;font-size: 9px;".
    row(
        "font: first only",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = u"Arial"_s;
        },
        plainHead, u"<body style=\"font-family: Arial\">"_s);
    row(
        "font: first and second",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = u"Arial"_s;
            s.alternativeFont = u"Helvetica"_s;
        },
        plainHead, u"<body style=\"font-family: Arial, Helvetica\">"_s);
    row(
        "font: first and size",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = u"Arial"_s;
            s.fontSize = 9;
        },
        plainHead, u"<body style=\"font-family: Arial;font-size: 9px;\">"_s);
    row(
        "font: first, second and size",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = u"Times New Roman"_s;
            s.alternativeFont = u"serif"_s;
            s.fontSize = 16;
        },
        plainHead, u"<body style=\"font-family: Times New Roman, serif;font-size: 16px;\">"_s);
    // Family names may carry their own quotes. Double ones have to be escaped because the style
    // stands in a double-quoted attribute; single ones can stay.
    row(
        "font: quoted family names",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = u"\"Times New Roman\""_s;
            s.alternativeFont = u"'Sans'"_s;
        },
        plainHead, u"<body style=\"font-family: &quot;Times New Roman&quot;, 'Sans'\">"_s);
    row(
        "font values kept out while flag set",
        [](PageSettings& s) {
            s.font = u"Arial"_s;
            s.fontSize = 9;
        },
        plainHead, u"<body >"_s);

    // Fixes the order of all parts at once: the rules for link, visited, active, hover and
    // sub-items in the head, and picture, background, text, the three link colours and the style
    // in the body tag.
    row(
        "every attribute",
        [](PageSettings& s) {
            s = everySettingClear();
            s.title = u"Start"_s;
            s.linkUnderlined = false;
            s.hoverLinkUnderlined = false;
            s.subItemFontSize = 10;
            s.subItemLeftMargin = 20;
            s.backgroundPicture = u"p.jpg"_s;
            s.font = u"Arial"_s;
            s.alternativeFont = u"sans-serif"_s;
            s.fontSize = 12;
        },
        {u"<title>Start</title>"_s, u"<style>"_s, u"a:link {text-decoration: none}"_s,
         u"a:visited {text-decoration: underline}"_s, u"a:active {text-decoration: underline}"_s,
         u"a:hover {text-decoration: none;color: #FF0000;}"_s, u".subpoints"_s, u"{"_s, u"\tfont-size: 10px;"_s,
         u"\tmargin-left:20px;"_s, u"}"_s, u"</style>"_s},
        u"<body background=\"p.jpg\" bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#800080\" "_s
        u"alink=\"#FF0000\" style=\"font-family: Arial, sans-serif;font-size: 12px;\">"_s);
}

// Uses an empty menu, so that nothing but the settings can change the page, and checks that the
// hide list is empty along with the head and body line.
void TestGenerator::settings() {
    QFETCH(PageSettings, settings);
    QFETCH(QStringList, head);
    QFETCH(QString, body);
    MenuTree tree;
    QStringList page;
    QVERIFY(appendPage(settings, tree, {}, page));
    // The list needs its own parentheses: the preprocessor does not treat braces as grouping, and
    // the commas inside would split it into further macro arguments.
    QCOMPARE(page.mid(0, 2), (QStringList{u"<html>"_s, u"<head>"_s}));
    QCOMPARE(headOf(page), head);
    QCOMPARE(bodyOf(page), body);
    QCOMPARE(hidesOf(page), QStringList());
    QCOMPARE(page.mid(page.size() - 2), (QStringList{u"</body>"_s, u"</html>"_s}));
}

// An outline item is written as name;address;target;number, with its sub-items in parentheses
// behind it. Leaving the address out gives one made from the name.
void TestGenerator::entries_data() {
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("recordCount"); // -1: one record per item
    QTest::addColumn<QStringList>("hides");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("plain entry without target")
        << u"A"_s << -1 << QStringList{} << QStringList{u"<p><a href=\"a.htm\" ><strong>A</strong></a></p>"_s};
    QTest::newRow("plain entry with target")
        << u"A;a.htm;_top;1"_s << -1 << QStringList{}
        << QStringList{u"<p><a href=\"a.htm\" target=\"_top\"><strong>A</strong></a></p>"_s};
    // An item with sub-items becomes a toggle, so its own address and target do not appear. The
    // name links the three places: the hide line, the call of togglediv and the id of the block.
    QTest::newRow("toggle entry with sub-items, targets present and empty")
        << u"B;unused.htm;_blank;0(B1,B2;b2.htm;rechts;0)"_s << -1
        << QStringList{u"document.all[\"B\"].style.display = \"none\";"_s}
        << QStringList{u"<p><a href=\"javascript:togglediv('B')\" ><strong>B</strong></a></p>"_s,
                       u"<div class=\"subpoints\" style=\"display:none\" id=\"B\">"_s,
                       u"<p class=\"subpoints\">"_s,
                       u"<a href=\"b1.htm\" >B1</a><br>"_s,
                       u"<a href=\"b2.htm\" target=\"rechts\">B2</a><br>"_s,
                       u"</p>"_s,
                       u"</div>"_s};
    // The page lists the blocks as B, C, E and the hide lines as E, C, B. X has no sub-items and
    // so no hide line, though its entry keeps its place between the blocks.
    QTest::newRow("hide lines in reverse order")
        << u"B;;;0(B1;b1;;0),X;x;;0,C;;;0(C1;c1;;0),E;;;0(E1;e1;;0)"_s << -1
        << QStringList{u"document.all[\"E\"].style.display = \"none\";"_s,
                       u"document.all[\"C\"].style.display = \"none\";"_s,
                       u"document.all[\"B\"].style.display = \"none\";"_s}
        << QStringList{u"<p><a href=\"javascript:togglediv('B')\" ><strong>B</strong></a></p>"_s,
                       u"<div class=\"subpoints\" style=\"display:none\" id=\"B\">"_s,
                       u"<p class=\"subpoints\">"_s,
                       u"<a href=\"b1\" >B1</a><br>"_s,
                       u"</p>"_s,
                       u"</div>"_s,
                       u"<p><a href=\"x\" ><strong>X</strong></a></p>"_s,
                       u"<p><a href=\"javascript:togglediv('C')\" ><strong>C</strong></a></p>"_s,
                       u"<div class=\"subpoints\" style=\"display:none\" id=\"C\">"_s,
                       u"<p class=\"subpoints\">"_s,
                       u"<a href=\"c1\" >C1</a><br>"_s,
                       u"</p>"_s,
                       u"</div>"_s,
                       u"<p><a href=\"javascript:togglediv('E')\" ><strong>E</strong></a></p>"_s,
                       u"<div class=\"subpoints\" style=\"display:none\" id=\"E\">"_s,
                       u"<p class=\"subpoints\">"_s,
                       u"<a href=\"e1\" >E1</a><br>"_s,
                       u"</p>"_s,
                       u"</div>"_s};
    // Only the top item gets a toggle and a block. A2 is written as a plain link although it has
    // sub-items, and these follow as plain links too. The closing pair stands after A2 and again
    // after A2b, each the last item of its row.
    QTest::newRow("third level under the last child")
        << u"A;;;0(A1;a1;;0,A2;a2;;0(A2a;a2a;;0,A2b;a2b;_self;0))"_s << -1
        << QStringList{u"document.all[\"A\"].style.display = \"none\";"_s}
        << QStringList{u"<p><a href=\"javascript:togglediv('A')\" ><strong>A</strong></a></p>"_s,
                       u"<div class=\"subpoints\" style=\"display:none\" id=\"A\">"_s,
                       u"<p class=\"subpoints\">"_s,
                       u"<a href=\"a1\" >A1</a><br>"_s,
                       u"<a href=\"a2\" >A2</a><br>"_s,
                       u"</p>"_s,
                       u"</div>"_s,
                       u"<a href=\"a2a\" >A2a</a><br>"_s,
                       u"<a href=\"a2b\" target=\"_self\">A2b</a><br>"_s,
                       u"</p>"_s,
                       u"</div>"_s};
    // Here the closing pair follows A1x, the last of its row, before A2 is written; A2 is the last
    // of the upper row and is followed by a second pair. Z begins again as a top-level entry.
    QTest::newRow("third level under a middle child")
        << u"A;;;0(A1;a1;;0(A1x;a1x;;0),A2;a2;;0),Z;z;;0"_s << -1
        << QStringList{u"document.all[\"A\"].style.display = \"none\";"_s}
        << QStringList{u"<p><a href=\"javascript:togglediv('A')\" ><strong>A</strong></a></p>"_s,
                       u"<div class=\"subpoints\" style=\"display:none\" id=\"A\">"_s,
                       u"<p class=\"subpoints\">"_s,
                       u"<a href=\"a1\" >A1</a><br>"_s,
                       u"<a href=\"a1x\" >A1x</a><br>"_s,
                       u"</p>"_s,
                       u"</div>"_s,
                       u"<a href=\"a2\" >A2</a><br>"_s,
                       u"</p>"_s,
                       u"</div>"_s,
                       u"<p><a href=\"z\" ><strong>Z</strong></a></p>"_s};
    // One name appears in four forms: with \\\" in the hide line, with &quot; in the togglediv
    // call and in the id, and as typed between the strong tags. Addresses and targets follow the
    // attribute rule, so <t"> becomes <t&quot;>.
    QTest::newRow("quotes escaped inside the page's quotes, visible texts as typed")
        << u"Sag \"hi\" <b>;;;0(Tom's & <i>;x.htm?a=1&b=\"2\";<t\">;0),P'q\";<l>;'t';0"_s << -1
        << QStringList{u"document.all[\"Sag \\\"hi\\\" <b>\"].style.display = \"none\";"_s}
        << QStringList{u"<p><a href=\"javascript:togglediv('Sag &quot;hi&quot; <b>')\" ><strong>Sag \"hi\" "_s
                       u"<b></strong></a></p>"_s,
                       u"<div class=\"subpoints\" style=\"display:none\" id=\"Sag &quot;hi&quot; <b>\">"_s,
                       u"<p class=\"subpoints\">"_s,
                       u"<a href=\"x.htm?a=1&b=&quot;2&quot;\" target=\"<t&quot;>\">Tom's & <i></a><br>"_s,
                       u"</p>"_s,
                       u"</div>"_s,
                       u"<p><a href=\"<l>\" target=\"'t'\"><strong>P'q\"</strong></a></p>"_s};
    // The three spellings have to mean the same id once the browser has read them. The hide line
    // doubles the backslash and splits "</", the call doubles the backslash and escapes the
    // apostrophe, and the id keeps the text unchanged.
    QTest::newRow("backslash, apostrophe and end tag in a block's name")
        << u"a\\b'</x>;;;0(c;c\\d'e;;0)"_s << -1
        << QStringList{u"document.all[\"a\\\\b'<\\/x>\"].style.display = \"none\";"_s}
        << QStringList{u"<p><a href=\"javascript:togglediv('a\\\\b\\'</x>')\" ><strong>a\\b'</x></strong></a></p>"_s,
                       u"<div class=\"subpoints\" style=\"display:none\" id=\"a\\b'</x>\">"_s,
                       u"<p class=\"subpoints\">"_s,
                       u"<a href=\"c\\d'e\" >c</a><br>"_s,
                       u"</p>"_s,
                       u"</div>"_s};
    // Two records cover A and B. B's block is opened, but B1 has no record, so neither its link
    // nor the closing lines follow, and D gets no hide line. The page still ends with body and
    // html and counts as complete.
    QTest::newRow("fewer records than items: the rest left out, blocks too")
        << u"A;a;;0,B;;;0(B1;b1;;0),C;c;;0,D;;;0(D1;d1;;0)"_s << 2
        << QStringList{u"document.all[\"B\"].style.display = \"none\";"_s}
        << QStringList{u"<p><a href=\"a\" ><strong>A</strong></a></p>"_s,
                       u"<p><a href=\"javascript:togglediv('B')\" ><strong>B</strong></a></p>"_s,
                       u"<div class=\"subpoints\" style=\"display:none\" id=\"B\">"_s, u"<p class=\"subpoints\">"_s};
    QTest::newRow("no records") << u"A;a;;0"_s << 0 << QStringList{} << QStringList{};
}

void TestGenerator::entries() {
    QFETCH(QString, outline);
    QFETCH(int, recordCount);
    QFETCH(QStringList, hides);
    QFETCH(QStringList, entries);
    MenuTree tree;
    // One call fills the tree and returns the matching records, one per item. They have to come
    // from the same outline, since the generator walks both together.
    QStringList records = buildMenu(tree, outline);
    if (recordCount >= 0)
        records = records.mid(0, recordCount);
    QStringList page;
    QVERIFY(appendPage(PageSettings{}, tree, records, page));
    QCOMPARE(hidesOf(page), hides);
    QCOMPARE(entriesOf(page), entries);
    QCOMPARE(page.mid(page.size() - 2), (QStringList{u"</body>"_s, u"</html>"_s}));
    // The 17 fixed lines are 4 up to the end of the style block, 5 that open the script, 5 from
    // the show line to "</head>", the body tag and the 2 closing lines. The sum shows that no
    // further line slipped in between the parts compared above.
    QCOMPARE(page.size(), 17 + hides.size() + entries.size());
}

// Three items against five records. All items are written, then the first record without an item
// stops the generator, which reports false and leaves out the closing body and html lines.
void TestGenerator::moreRecordsThanItems() {
    MenuTree tree;
    QStringList records = buildMenu(tree, u"A;a;;0,B;;;0(B1;b1;;0)"_s);
    records.append(u"X;x;;0"_s);
    records.append(u"Y;y;;0"_s);
    QStringList page;
    QVERIFY(!appendPage(PageSettings{}, tree, records, page));
    QCOMPARE(hidesOf(page), QStringList{u"document.all[\"B\"].style.display = \"none\";"_s});
    QCOMPARE(entriesOf(page),
             (QStringList{u"<p><a href=\"a\" ><strong>A</strong></a></p>"_s,
                          u"<p><a href=\"javascript:togglediv('B')\" ><strong>B</strong></a></p>"_s,
                          u"<div class=\"subpoints\" style=\"display:none\" id=\"B\">"_s, u"<p class=\"subpoints\">"_s,
                          u"<a href=\"b1\" >B1</a><br>"_s, u"</p>"_s, u"</div>"_s}));
    QCOMPARE(page.last(), u"</div>"_s);
}

void TestGenerator::wholePage_data() {
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QStringList>("page");
    // The script is split where the hide lines go, so each expected page is built as start, hide
    // lines, end. An empty menu joins the two halves directly.
    const QStringList scriptStart{u"<script>"_s, u"function togglediv(x)"_s, u"{"_s, kScriptIf, u"{"_s};
    const QStringList scriptEnd{kScriptShow, u"}"_s, u"}"_s, u"</script>"_s, u"</head>"_s};

    QTest::newRow("empty menu") << QString()
                                << QStringList{u"<html>"_s, u"<head>"_s, u"<style>"_s, u"</style>"_s} + scriptStart +
                                       scriptEnd + QStringList{u"<body >"_s, u"</body>"_s, u"</html>"_s};
    QTest::newRow("example of the order")
        << kExampleOutline
        << QStringList{u"<html>"_s, u"<head>"_s, u"<style>"_s, u"</style>"_s} + scriptStart +
               QStringList{u"document.all[\"C\"].style.display = \"none\";"_s,
                           u"document.all[\"B\"].style.display = \"none\";"_s} +
               scriptEnd +
               QStringList{u"<body >"_s,
                           u"<p><a href=\"a.htm\" ><strong>A</strong></a></p>"_s,
                           u"<p><a href=\"javascript:togglediv('B')\" ><strong>B</strong></a></p>"_s,
                           u"<div class=\"subpoints\" style=\"display:none\" id=\"B\">"_s,
                           u"<p class=\"subpoints\">"_s,
                           u"<a href=\"b1.htm\" >B1</a><br>"_s,
                           u"<a href=\"b2.htm\" >B2</a><br>"_s,
                           u"</p>"_s,
                           u"</div>"_s,
                           u"<p><a href=\"javascript:togglediv('C')\" ><strong>C</strong></a></p>"_s,
                           u"<div class=\"subpoints\" style=\"display:none\" id=\"C\">"_s,
                           u"<p class=\"subpoints\">"_s,
                           u"<a href=\"c1.htm\" >C1</a><br>"_s,
                           u"</p>"_s,
                           u"</div>"_s,
                           u"<p><a href=\"d.htm\" ><strong>D</strong></a></p>"_s,
                           u"</body>"_s,
                           u"</html>"_s};
}

// Through the window's command, with the window's initial settings.
void TestGenerator::wholePage() {
    QFETCH(QString, outline);
    QFETCH(QStringList, page);
    Form f(outline);
    f.form.createSourceButton.click();
    QCOMPARE(f.errors(), QStringList());
    const QStringList source = f.source();
    // Compares line by line up to the shorter length, so a failure names the first line that
    // differs. The sizes are compared afterwards to catch missing or extra lines at the end.
    for (qsizetype i = 0; i < std::min(source.size(), page.size()); ++i)
        QVERIFY2(source.at(i) == page.at(i), qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(source.at(i))));
    QCOMPARE(source.size(), page.size());
    // Each line ends in a line break, the last one too, hence the one added after the join.
    QCOMPARE(f.form.sourceText.text(), page.join(u"\r\n"_s) + u"\r\n"_s);
}

// Each control is set to a value no other one has, so a value read from the wrong control shows.
void TestGenerator::everyControlReachesItsPlace() {
    Form f(u"A;a;;0"_s);
    MainForm& w = f.form;
    w.title.setText(u"Titel"_s);
    w.linkUnderlined.setChecked(false);
    w.visitedLinkUnderlined.setChecked(true);
    w.activeLinkUnderlined.setChecked(false);
    w.hoverLinkUnderlined.setChecked(true);
    // The three bytes of each colour differ as well, so a swapped byte order shows too: 0x00010203
    // has to arrive as #030201.
    w.textColor.setColor(0x00010203);
    w.backgroundColor.setColor(0x00040506);
    w.linkColor.setColor(0x00070809);
    w.visitedLinkColor.setColor(0x000A0B0C);
    w.activeLinkColor.setColor(0x000D0E0F);
    w.hoverLinkColor.setColor(0x00101112);
    w.subItemFontSize.setText(u"7"_s);
    w.subItemLeftMargin.setText(u"9"_s);
    w.backgroundPicture.setText(u"bg.gif"_s);
    w.font.setText(u"Arial"_s);
    w.alternativeFont.setText(u"Verdana"_s);
    w.fontSize.setText(u"11"_s);
    // A title, colour or font stays out of the page while its flag is set, so all ten go off here
    // to make each value visible.
    for (CheckBox* flag : {&w.titleStandard, &w.linkStandard, &w.visitedLinkStandard, &w.activeLinkStandard,
                           &w.hoverLinkStandard, &w.subItemStandard, &w.backgroundPictureStandard,
                           &w.backgroundColorStandard, &w.textColorStandard, &w.fontStandard})
        flag->setChecked(false);

    w.createSourceButton.click();
    const QStringList page = f.source();
    QCOMPARE(headOf(page),
             (QStringList{u"<title>Titel</title>"_s, u"<style>"_s, u"a:link {text-decoration: none}"_s,
                          u"a:visited {text-decoration: underline}"_s, u"a:active {text-decoration: none}"_s,
                          u"a:hover {text-decoration: underline;color: #121110;}"_s, u".subpoints"_s, u"{"_s,
                          u"\tfont-size: 7px;"_s, u"\tmargin-left:9px;"_s, u"}"_s, u"</style>"_s}));
    QCOMPARE(bodyOf(page),
             u"<body background=\"bg.gif\" bgcolor=\"#060504\" text=\"#030201\" link=\"#090807\" "_s
             u"vlink=\"#0C0B0A\" alink=\"#0F0E0D\" style=\"font-family: Arial, Verdana;font-size: 11px;\">"_s);
    // The single item makes sure that the settings leave the entries alone: the link carries no
    // style or target of its own.
    QCOMPARE(entriesOf(page), QStringList{u"<p><a href=\"a\" ><strong>A</strong></a></p>"_s});
}

void TestGenerator::createsourceReplacesHandEditsInOnePiece() {
    Form f(kExampleOutline);
    // Leaves both a set line and a typed text behind. The page has to replace them, which the
    // checks of size, first line and ending below confirm.
    f.form.sourceText.setLines({u"alt"_s});
    typeText(f.form.sourceText, QStringLiteral("von Hand"));
    // Declared before the subscription, so it is destroyed after it. Subscribing comes after the
    // edits above, so the counts hold only what the button causes.
    Notifications heard;
    const Subscription listening = f.form.sourceText.announcements().subscribe(heard);
    f.form.createSourceButton.click();
    QCOMPARE(f.source().size(), 34);
    QCOMPARE(f.source().first(), u"<html>"_s);
    QVERIFY(f.form.sourceText.text().endsWith(u"</html>\r\n"_s));
    // Emptied, then the page at once: never line by line.
    QCOMPARE(heard.replaced, 0);
    // One reset for emptying the text and one for putting the page in. A third would mean that the
    // text area is told of a state in between.
    QCOMPARE(heard.resets, 2);
}

void TestGenerator::createsourcecodeAppendsToWhatIsThere() {
    Form f(u"B;;;0(B1;b1;;0)"_s);
    f.form.sourceText.setLines({u"eins"_s, u"zwei"_s});
    // This is the form's own appendPage, not the helper above. It does not empty the text first,
    // which is what the button adds to it.
    f.form.appendPage();
    const QStringList page = f.source();
    QCOMPARE(page.mid(0, 3), (QStringList{u"eins"_s, u"zwei"_s, u"<html>"_s}));
    // The hide line's place counts the lines that were there before.
    QCOMPARE(page.at(11), u"document.all[\"B\"].style.display = \"none\";"_s);
    // The page starts at line index 2 behind "eins" and "zwei". Its ninth line, the brace after
    // the if, is therefore at 10, and the hide line follows at 11. Counting from the start of the
    // page instead of the text would put it two lines too early.
    QCOMPARE(page.at(10), u"{"_s);
    QCOMPARE(page.last(), u"</html>"_s);
}

void TestGenerator::moreRecordsThanItemsLeavesTheLinesSoFar() {
    // The extra record X has no item in the tree, so the generator runs out of items after C1.
    Form f(u"A;a;;0,C;;;0(C1;c1;;0)"_s, {u"X;x;;0"_s});
    f.form.createSourceButton.click();
    QCOMPARE(f.errors(), QStringList{u"Ungültiger Index."_s});
    const QStringList page = f.source();
    // Sixteen lines up to and including the body tag, one of them the hide line for C, plus one
    // entry line for A and six for C's block. The closing body and html lines are missing.
    QCOMPARE(page.size(), 16 + 7);
    QCOMPARE(page.at(9), u"document.all[\"C\"].style.display = \"none\";"_s);
    QCOMPARE(page.mid(page.size() - 3), (QStringList{u"<a href=\"c1\" >C1</a><br>"_s, u"</p>"_s, u"</div>"_s}));
}

void TestGenerator::fileSinkWritesTheWindowsPage_data() {
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QStringList>("extraRecords");
    QTest::newRow("empty menu") << QString() << QStringList{};
    QTest::newRow("example of the order") << kExampleOutline << QStringList{};
    // Omega and the smiley have no place in Windows-1252. Whatever the conversion makes of them,
    // the file sink has to make the same, since its bytes are compared with the converted window
    // text.
    QTest::newRow("Windows-1252 and characters it cannot hold")
        << u"Über € „uns“;ü.htm;_blank;0,Ωmega ☺;o.htm;;0(Kind ß;k.htm;;0)"_s << QStringList{};
    QTest::newRow("quotes, backslashes and script ends")
        << u"a\\b \"c\" </script> 'd';;;0(<i>x</i>;x.htm?a=\"1\";\"t\";0)"_s << QStringList{};
    QTest::newRow("third level") << u"A;;;0(A1;a1;;0(A1x;a1x;;0),A2;a2;;0),Z;z;;0"_s << QStringList{};
    // At 300 characters the name is far longer than the buffers of 2 and 7 bytes used below, so a
    // single text has to be handed on in many pieces. The 70 umlauts do the same with characters
    // beyond ASCII.
    QTest::newRow("name longer than the buffer")
        << QString(300, u'n') + u";;;0("_s + QString(70, u'ä') + u";l.htm;;0)"_s << QStringList{};
    QTest::newRow("more records than items") << kExampleOutline << QStringList{u"X;x;;0"_s, u"Y;y;;0"_s};
}

// The file's sink and the text area's are fed by the one generator; any buffer size gives the same bytes.
void TestGenerator::fileSinkWritesTheWindowsPage() {
    QFETCH(QString, outline);
    QFETCH(QStringList, extraRecords);
    Form f(outline, extraRecords);
    f.form.titleStandard.setChecked(false);
    f.form.title.setText(u"Menü für 5 €"_s);
    f.form.createSourceButton.click();
    // With extra records the window reports the error but keeps the lines so far, so the
    // comparison below still has a text to work with. The file sink has to stop at the same byte.
    QCOMPARE(f.errors(), extraRecords.isEmpty() ? QStringList() : QStringList{u"Ungültiger Index."_s});
    const QByteArray window = toWindows1252(f.form.sourceText.text());

    // Two bytes force a hand-over almost everywhere, seven lets the borders fall at changing
    // places within the tags, and 1 << 20 is large enough to hold each of these pages in one
    // piece.
    for (const qsizetype bufferSize : {qsizetype(2), qsizetype(7), qsizetype(1) << 20}) {
        QByteArray file;
        qsizetype largest = 0;
        Windows1252Sink sink(
            [&](QByteArrayView bytes) {
                file += bytes;
                largest = std::max(largest, bytes.size());
            },
            bufferSize);
        const bool complete = f.form.writePage(sink);
        // Needed even when the page stopped short: the last bytes still sit in the buffer, and
        // with the largest size that is the whole page.
        sink.flush();
        QCOMPARE(complete, extraRecords.isEmpty());
        // pageStopsShort answers from tree and records without writing anything. It has to agree
        // with what writing really did, since a caller may decide by it beforehand.
        QCOMPARE(complete, !pageStopsShort(f.form.menuTree(), f.form.records()));
        QCOMPARE(file, window);
        // Shows that the buffer size is a true upper limit for one hand-over, also for texts
        // longer than the buffer.
        QVERIFY(largest <= bufferSize);
    }
}

// Takes only the settings from the shared table and pairs them with the example menu, so the
// settings are read back from a page that also has entries and hide lines. The -1 keeps all
// records.
void TestGenerator::settingsReadBack() {
    QFETCH(PageSettings, settings);
    checkOutlineReadsBack(settings, kExampleOutline, -1, false);
}

// Passes the record count on, so the rows with fewer records than items are read back as well.
void TestGenerator::entriesReadBack() {
    QFETCH(QString, outline);
    QFETCH(int, recordCount);
    checkOutlineReadsBack(PageSettings{}, outline, recordCount, false);
}

void TestGenerator::wholePageReadBack() {
    QFETCH(QString, outline);
    checkOutlineReadsBack(PageSettings{}, outline, -1, false);
}

// Builds the title setting directly instead of through the form's controls. It is the same title
// as in the file sink test, with an umlaut and the euro sign to carry through the encoding and
// back.
void TestGenerator::fileSinkReadBack() {
    QFETCH(QString, outline);
    QFETCH(QStringList, extraRecords);
    PageSettings settings;
    settings.titleStandard = false;
    settings.title = u"Menü für 5 €"_s;
    checkOutlineReadsBack(settings, outline, -1, false, extraRecords);
}

void TestGenerator::saveWithoutFileName() {
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // A save without a name would most likely land in the current folder, so that is made an empty
    // temporary one, in which a stray file would show.
    QDir::setCurrent(dir.path());
    Form f(kExampleOutline);
    f.form.createSourceButton.click();
    f.form.saveSourceButton.click();
    // Has to come before the checks: a failing QCOMPARE leaves the function at once, and later
    // tests would then start in a folder that has been deleted.
    QDir::setCurrent(before);
    QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
    QCOMPARE(f.dialogs.shown[0].kind, u"message"_s);
    QCOMPARE(f.dialogs.shown[0].caption, u"Vintrel"_s);
    QCOMPARE(f.dialogs.shown[0].text, u"Dateiname wurde nicht angegeben."_s);
    // Hidden entries are listed too, so a temporary file left behind would be noticed as well.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// The text area as the user left it, line ends as the widget reports them ("\n").
void TestGenerator::saveWritesTheTextAsItStands_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("final line break removed") << "<html>\n</html>" << QByteArray("<html>\r\n</html>");
    QTest::newRow("final line break kept") << "<html>\n</html>\n" << QByteArray("<html>\r\n</html>\r\n");
    QTest::newRow("empty lines kept") << "a\n\n\nb\n\n" << QByteArray("a\r\n\r\n\r\nb\r\n\r\n");
    QTest::newRow("only a line break") << "\n" << QByteArray("\r\n");
    QTest::newRow("everything deleted") << "" << QByteArray();
    // The byte string is split after \xDF because a hex escape takes in all hex digits that
    // follow, and the "e" of the next letters is one.
    QTest::newRow("Windows-1252 characters as single bytes") << "Grüße für 5 € – „so“"
                                                             << QByteArray("Gr\xFC\xDF"
                                                                           "e f\xFCr 5 \x80 \x96 \x84so\x93");
}

void TestGenerator::saveWritesTheTextAsItStands() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    Form f(kExampleOutline);
    // A page is generated first and then typed over, so the saved bytes show that the text area is
    // what gets written, not a page made afresh from the menu.
    f.form.createSourceButton.click();
    f.form.outputFile.setText(dir.filePath(u"seite.htm"_s));
    typeText(f.form.sourceText, typed);
    f.form.saveSourceButton.click();
    // No dialog may appear at all: a new file in an existing folder needs neither a question nor a
    // message.
    QCOMPARE(f.dialogs.shown.size(), std::size_t(0));
    QCOMPARE(fileBytes(dir.filePath(u"seite.htm"_s)), bytes);
    // A second save reads the same text again.
    f.form.saveSourceButton.click();
    QCOMPARE(fileBytes(dir.filePath(u"seite.htm"_s)), bytes);
}

void TestGenerator::saveGeneratedPage() {
    QTemporaryDir dir;
    Form f(kExampleOutline);
    f.form.outputFile.setText(dir.filePath(u"leer.htm"_s));
    // Nothing has been generated yet, so the text area is empty and the file has no bytes, not
    // even a line break. The same file is then saved over with the real page.
    f.form.saveSourceButton.click();
    QCOMPARE(fileBytes(dir.filePath(u"leer.htm"_s)), QByteArray());

    f.form.titleStandard.setChecked(false);
    f.form.title.setText(u"Menü für 10 €"_s);
    f.form.createSourceButton.click();
    f.form.saveSourceButton.click();
    const QByteArray bytes = fileBytes(dir.filePath(u"leer.htm"_s));
    QVERIFY(bytes.startsWith("<html>\r\n<head>\r\n<title>Men\xFC f\xFCr 10 \x80</title>\r\n"));
    QVERIFY(bytes.endsWith("</body>\r\n</html>\r\n"));
    // The 34 lines of the example plus the title line. The next check counts bare "\n" bytes and
    // gets the same number, so no line break lacks its "\r".
    QCOMPARE(bytes.count("\r\n"), 35);
    QCOMPARE(bytes.count('\n'), 35);
    QCOMPARE(fromWindows1252(bytes), f.source().join(u"\r\n"_s) + u"\r\n"_s);
}

void TestGenerator::saveReplacesAnExistingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"alt.html"_s);
    // The old file, at 5000 bytes, is longer than the page of an empty menu. If it were
    // overwritten in place without being cut, its tail would still be there.
    QVERIFY(putFile(path, QByteArray(5000, 'x')));
    Form f;
    f.form.createSourceButton.click();
    f.form.outputFile.setText(path);
    // A page this project did not write is let go at the question.
    f.dialogs.questionAnswers.append(u"Ersetzen"_s);
    f.form.saveSourceButton.click();
    QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
    QCOMPARE(fileBytes(path), toWindows1252(f.form.sourceText.text()));
    // The folder must hold the one file and nothing else, hidden files included, so nothing used
    // on the way to the new file stays behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"alt.html"_s});
}

void TestGenerator::saveRelativeNameFromCurrentFolder() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"unter"_s));
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Form f;
    f.form.createSourceButton.click();
    // The name is relative and has no extension. It is resolved against the current folder, and
    // the check below expects exactly "seite", with nothing appended.
    f.form.outputFile.setText(u"unter/seite"_s);
    f.form.saveSourceButton.click();
    // Put back before the comparisons for the same reason as above: a failed check returns early.
    QDir::setCurrent(before);
    QCOMPARE(QDir(dir.filePath(u"unter"_s)).entryList(QDir::Files), QStringList{u"seite"_s});
    QVERIFY(fileBytes(dir.filePath(u"unter/seite"_s)).startsWith("<html>\r\n"));
}

void TestGenerator::saveCannotCreate_data() {
    // The three names fail for different reasons: the parent folder is missing, the parent is a
    // file, or the name itself belongs to a folder.
    QTest::addColumn<QString>("name"); // relative to a fresh folder holding the file "datei"
    QTest::newRow("missing folder") << "fehlt/seite.htm";
    QTest::newRow("a file as folder") << "datei/seite.htm";
    QTest::newRow("a folder as file") << "ordner";
}

void TestGenerator::saveCannotCreate() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(putFile(dir.filePath(u"datei"_s), "alt"));
    QVERIFY(QDir(dir.path()).mkdir(u"ordner"_s));
    Form f;
    f.form.createSourceButton.click();
    const QString path = dir.filePath(name);
    f.form.outputFile.setText(path);
    f.form.saveSourceButton.click();
    // One message with the full path, whatever the reason. A second message, for instance from a
    // follow-up step after the failure, would break the comparison.
    QCOMPARE(f.errors(), QStringList{u"Datei "_s + path + u" kann nicht erstellt werden."_s});
    QCOMPARE(fileBytes(dir.filePath(u"datei"_s)), QByteArray("alt"));
    QVERIFY(QFileInfo(dir.filePath(u"ordner"_s)).isDir());
    // A failed save must not cost the user the text: the page of the empty menu still has its 17
    // lines.
    QCOMPARE(f.source().size(), 17);
}

void TestGenerator::saveIntoUnwritableFolderKeepsOldFile() {
    QTemporaryDir dir;
    // QTemporaryDir makes its folder accessible to the owner alone. The ordinary user needs to
    // read and enter it, or the save would fail at the outer folder instead of at the one without
    // write permission.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    const QString folder = dir.filePath(u"nurlesen"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"nurlesen"_s));
    const QString path = folder + u"/seite.htm"_s;
    QVERIFY(putFile(path, "alte Seite\r\n"));
    // Write permission goes only after the old page has been put in. The folder can still be read
    // and entered, so the old file can be found while no new one can be created beside it.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    Form f(kExampleOutline);
    f.form.createSourceButton.click();
    f.form.outputFile.setText(path);
    {
        // The block ends the change of user before the permissions are restored and the results
        // are checked. Everything that does not belong to the save itself runs with the original
        // rights.
        WithoutRootRights user;
        if (!user.denied())
            QSKIP("cannot leave the root user here, so no folder is unwritable");
        f.form.saveSourceButton.click();
    }
    // Gives the owner write permission back so that the temporary folder can be removed with its
    // contents at the end.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(f.errors(), QStringList{u"Datei "_s + path + u" kann nicht erstellt werden."_s});
    QCOMPARE(fileBytes(path), QByteArray("alte Seite\r\n"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"seite.htm"_s});
}

// A file size limit makes the write fail half way, as a full disk would.
void TestGenerator::saveFailingPartWayKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"seite.htm"_s);
    QVERIFY(putFile(path, "alte Seite\r\n"));
    QStringList outline;
    // Each item makes a page line of more than 50 bytes, so 2000 of them give over 100,000 bytes,
    // well beyond the limit of 4096 set below.
    for (int i = 0; i < 2000; ++i)
        outline.append(QStringLiteral("Punkt %1;seite%1.htm;;0").arg(i));
    Form f(outline.join(u','));
    f.form.createSourceButton.click();
    f.form.outputFile.setText(path);

    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process when a write passes the limit. Once it is ignored,
    // the write call reports an error instead, which is what the save has to handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copied from the old limits so that the hard limit stays as it was. Only the soft limit is
    // lowered, and an ordinary user may raise that again up to the hard one.
    rlimit small = old;
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    f.dialogs.questionAnswers.append(u"Ersetzen"_s);
    f.form.saveSourceButton.click();
    // Limit and signal handler are restored before the checks, since a failed check would return
    // and leave both in force for the rest of the run.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // Differs from the message for a file that cannot be created: here creating worked and the
    // writing broke off.
    QCOMPARE(f.errors(), QStringList{u"Stream-Write-Fehler."_s});
    // The old page survives complete, so the new bytes cannot have been written over it directly.
    // The listing below shows that the part written before the failure is gone too.
    QCOMPARE(fileBytes(path), QByteArray("alte Seite\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"seite.htm"_s});
}

// Runs the tests with a core application and without a window system, so they also work on a
// machine that has no display.
QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
