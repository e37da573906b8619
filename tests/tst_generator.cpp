#include "core/cp1252.h"
#include "core/form/tform1.h"
#include "core/menu/fields.h"
#include "core/menu/menutree.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesink.h"
#include "core/page/pagetext.h"
#include "scripteddialogs.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace vintrel;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(vintrel::PageSettings)

namespace {

const QString kScriptIf = QStringLiteral("if (document.all[x].style.display == \"none\")");
const QString kScriptShow = QStringLiteral("document.all[x].style.display = \"block\";");

// Outline entries "depth record", e.g. "1 B1;b1.htm;_blank;0"; the record's name names the node. Nodes come
// in pre-order, so record i describes the node at absolute index i.
void buildMenu(MenuTree& tree, QStringList& records, const QStringList& outline) {
    std::vector<MenuNode*> path;
    for (const QString& entry : outline) {
        const int depth = entry.section(u' ', 0, 0).toInt();
        const QString record = entry.section(u' ', 1);
        path.resize(std::size_t(depth));
        path.push_back(tree.addChild(depth == 0 ? nullptr : path.back(), gettocken(1, record)));
        records.append(record);
    }
}

QStringList headOf(const QStringList& page) { return page.mid(2, page.indexOf("<script>") - 2); }
QString bodyOf(const QStringList& page) { return page.value(page.indexOf("</head>") + 1); }
QStringList hidesOf(const QStringList& page) {
    const qsizetype from = page.indexOf(kScriptIf) + 2;
    return page.mid(from, page.indexOf(kScriptShow) - from);
}
QStringList entriesOf(const QStringList& page) {
    const qsizetype from = page.indexOf("</head>") + 2;
    const qsizetype end = page.lastIndexOf("</body>");
    return page.mid(from, (end < 0 ? page.size() : end) - from);
}

// The page as the window's sink gathers it; false when it stops short.
bool appendPage(const PageSettings& settings, const MenuTree& tree, const QStringList& records, QStringList& page) {
    LineList list;
    list.setLines(records);
    LineSink sink(page);
    return writePage(settings, tree, list, sink);
}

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

// A window model without a window, with a menu built from an outline.
struct Form {
    ScriptedDialogs dialogs;
    TForm1 form{dialogs, {}, [] { return QStringList{"Arial"}; }};

    explicit Form(const QStringList& outline = {}) {
        form.FormCreate();
        QStringList records;
        buildMenu(form.menuTree(), records, outline);
        form.records().setLines(records);
    }
    QStringList source() const { return form.sourcecodememo.lines().lines(); }
    QStringList errors() const {
        QStringList texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == "error")
                texts.append(shown.text);
        return texts;
    }
};

// Root writes into any folder; the unwritable-folder case then runs as an ordinary user for a moment.
class WithoutRootRights final {
public:
    WithoutRootRights() : m_switched(geteuid() == 0 && seteuid(65534) == 0) {}
    ~WithoutRootRights() {
        if (m_switched && seteuid(0) != 0)
            qFatal("cannot return to the root user");
    }
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;
    bool denied() const { return geteuid() != 0; }

private:
    bool m_switched;
};

const QStringList kExampleOutline{"0 A;a.htm;;0", "0 B;b.htm;;0",   "1 B1;b1.htm;;0", "1 B2;b2.htm;;0",
                                  "0 C;c.htm;;0", "1 C1;c1.htm;;0", "0 D;d.htm;;0"};

} // namespace

class TestGenerator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageTexts_data();
    void pageTexts();
    void colortohtml_data();
    void colortohtml();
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
    QTest::newRow("end tag") << "x</script>y"
                             << "x</script>y"
                             << "x<\\/script>y"
                             << "x</script>y";
    QTest::newRow("slash without angle bracket, bracket without slash") << "a/b<c"
                                                                        << "a/b<c"
                                                                        << "a/b<c"
                                                                        << "a/b<c";
    QTest::newRow("end tags in a row") << "<</</"
                                       << "<</</"
                                       << "<<\\/<\\/"
                                       << "<</</";
    QTest::newRow("escaped quote typed by the author") << "\\\"'"
                                                       << "\\&quot;'"
                                                       << "\\\\\\\"'"
                                                       << "\\\\&quot;\\'";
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
}

void TestGenerator::colortohtml_data() {
    QTest::addColumn<std::int32_t>("color");
    QTest::addColumn<QString>("hex");
    QTest::newRow("black") << clBlack << "000000";
    QTest::newRow("white") << clWhite << "FFFFFF";
    QTest::newRow("blue") << clBlue << "0000FF";
    QTest::newRow("purple") << clPurple << "800080";
    QTest::newRow("red") << clRed << "FF0000";
    QTest::newRow("red lowest, leading zeros") << std::int32_t(0x000A0B0C) << "0C0B0A";
    QTest::newRow("highest byte set") << std::int32_t(0xFF123456u) << "563412";
    QTest::newRow("system colour reference") << std::int32_t(0x80000005u) << "050000";
}

void TestGenerator::colortohtml() {
    QFETCH(std::int32_t, color);
    QFETCH(QString, hex);
    QCOMPARE(vintrel::colortohtml(color), hex);
}

// Each row clears what it names; the head between "<head>" and "<script>" and the body line must show exactly
// that and nothing else.
void TestGenerator::settings_data() {
    QTest::addColumn<PageSettings>("settings");
    QTest::addColumn<QStringList>("head");
    QTest::addColumn<QString>("body");
    const QStringList plainHead{"<style>", "</style>"};
    const auto row = [](const char* name, auto change, const QStringList& head, const QString& body) {
        PageSettings s;
        change(s);
        QTest::newRow(name) << s << head << body;
    };

    row(
        "every flag set", [](PageSettings&) {}, plainHead, "<body >");
    row(
        "title with empty text", [](PageSettings& s) { s.titleStandard = false; },
        {"<title></title>", "<style>", "</style>"}, "<body >");
    row(
        "title with quotes and brackets",
        [](PageSettings& s) {
            s.titleStandard = false;
            s.title = "A \"b\" <c> & 'd' ";
        },
        {"<title>A \"b\" <c> & 'd' </title>", "<style>", "</style>"}, "<body >");
    row(
        "title text kept out while flag set", [](PageSettings& s) { s.title = "T"; }, plainHead, "<body >");

    row(
        "link underlined", [](PageSettings& s) { s.linkStandard = false; },
        {"<style>", "a:link {text-decoration: underline}", "</style>"}, "<body link=\"#0000FF\" >");
    row(
        "link not underlined",
        [](PageSettings& s) {
            s.linkStandard = false;
            s.linkUnderlined = false;
        },
        {"<style>", "a:link {text-decoration: none}", "</style>"}, "<body link=\"#0000FF\" >");
    row(
        "visited underlined", [](PageSettings& s) { s.visitedLinkStandard = false; },
        {"<style>", "a:visited {text-decoration: underline}", "</style>"}, "<body vlink=\"#800080\" >");
    row(
        "visited not underlined",
        [](PageSettings& s) {
            s.visitedLinkStandard = false;
            s.visitedLinkUnderlined = false;
        },
        {"<style>", "a:visited {text-decoration: none}", "</style>"}, "<body vlink=\"#800080\" >");
    row(
        "active underlined", [](PageSettings& s) { s.activeLinkStandard = false; },
        {"<style>", "a:active {text-decoration: underline}", "</style>"}, "<body alink=\"#FF0000\" >");
    row(
        "active not underlined",
        [](PageSettings& s) {
            s.activeLinkStandard = false;
            s.activeLinkUnderlined = false;
        },
        {"<style>", "a:active {text-decoration: none}", "</style>"}, "<body alink=\"#FF0000\" >");
    row(
        "hover underlined",
        [](PageSettings& s) {
            s.hoverLinkStandard = false;
            s.hoverLinkColor = 0x00336699;
        },
        {"<style>", "a:hover {text-decoration: underline;color: #996633;}", "</style>"}, "<body >");
    row(
        "hover not underlined",
        [](PageSettings& s) {
            s.hoverLinkStandard = false;
            s.hoverLinkUnderlined = false;
        },
        {"<style>", "a:hover {text-decoration: none;color: #FF0000;}", "</style>"}, "<body >");

    row(
        "sub-item rule, flag clear, no sizes", [](PageSettings& s) { s.subItemStandard = false; },
        {"<style>", ".subpoints", "{", "}", "</style>"}, "<body >");
    row(
        "sub-item rule, flag set, font size", [](PageSettings& s) { s.subItemFontSize = 12; },
        {"<style>", ".subpoints", "{", "\tfont-size: 12px;", "}", "</style>"}, "<body >");
    row(
        "sub-item rule, flag set, margin", [](PageSettings& s) { s.subItemLeftMargin = 30; },
        {"<style>", ".subpoints", "{", "\tmargin-left:30px;", "}", "</style>"}, "<body >");
    row(
        "sub-item rule, flag clear, both sizes",
        [](PageSettings& s) {
            s.subItemStandard = false;
            s.subItemFontSize = 100;
            s.subItemLeftMargin = 5;
        },
        {"<style>", ".subpoints", "{", "\tfont-size: 100px;", "\tmargin-left:5px;", "}", "</style>"}, "<body >");
    row(
        "sub-item sizes below 0 count as none",
        [](PageSettings& s) {
            s.subItemFontSize = -5;
            s.subItemLeftMargin = -1;
        },
        plainHead, "<body >");

    row(
        "picture only",
        [](PageSettings& s) {
            s.backgroundPictureStandard = false;
            s.backgroundPicture = "bilder/grund.gif";
        },
        plainHead, "<body background=\"bilder/grund.gif\" >");
    row(
        "picture with quotes",
        [](PageSettings& s) {
            s.backgroundPictureStandard = false;
            s.backgroundPicture = "a\"b\\'c&d.gif";
        },
        plainHead, "<body background=\"a&quot;b\\'c&d.gif\" >");
    row(
        "background colour, highest byte set",
        [](PageSettings& s) {
            s.backgroundColorStandard = false;
            s.backgroundColor = std::int32_t(0xFF123456u);
        },
        plainHead, "<body bgcolor=\"#563412\" >");
    row(
        "text colour",
        [](PageSettings& s) {
            s.textColorStandard = false;
            s.textColor = 0x00010203;
        },
        plainHead, "<body text=\"#030201\" >");

    row(
        "font: nothing given", [](PageSettings& s) { s.fontStandard = false; }, plainHead, "<body >");
    row(
        "font: size without first font, second ignored",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.alternativeFont = "Verdana";
            s.fontSize = 14;
        },
        plainHead, "<body style=\"font-size: 14px;\">");
    row(
        "font: second alone ignored",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.alternativeFont = "Verdana";
        },
        plainHead, "<body >");
    row(
        "font: first only",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = "Arial";
        },
        plainHead, "<body style=\"font-family: Arial\">");
    row(
        "font: first and second",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = "Arial";
            s.alternativeFont = "Helvetica";
        },
        plainHead, "<body style=\"font-family: Arial, Helvetica\">");
    row(
        "font: first and size",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = "Arial";
            s.fontSize = 9;
        },
        plainHead, "<body style=\"font-family: Arial;font-size: 9px;\">");
    row(
        "font: first, second and size",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = "Times New Roman";
            s.alternativeFont = "serif";
            s.fontSize = 16;
        },
        plainHead, "<body style=\"font-family: Times New Roman, serif;font-size: 16px;\">");
    row(
        "font: quoted family names",
        [](PageSettings& s) {
            s.fontStandard = false;
            s.font = "\"Times New Roman\"";
            s.alternativeFont = "'Sans'";
        },
        plainHead, "<body style=\"font-family: &quot;Times New Roman&quot;, 'Sans'\">");
    row(
        "font values kept out while flag set",
        [](PageSettings& s) {
            s.font = "Arial";
            s.fontSize = 9;
        },
        plainHead, "<body >");

    row(
        "every attribute",
        [](PageSettings& s) {
            s = everySettingClear();
            s.title = "Start";
            s.linkUnderlined = false;
            s.hoverLinkUnderlined = false;
            s.subItemFontSize = 10;
            s.subItemLeftMargin = 20;
            s.backgroundPicture = "p.jpg";
            s.font = "Arial";
            s.alternativeFont = "sans-serif";
            s.fontSize = 12;
        },
        {"<title>Start</title>", "<style>", "a:link {text-decoration: none}", "a:visited {text-decoration: underline}",
         "a:active {text-decoration: underline}", "a:hover {text-decoration: none;color: #FF0000;}", ".subpoints", "{",
         "\tfont-size: 10px;", "\tmargin-left:20px;", "}", "</style>"},
        "<body background=\"p.jpg\" bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#800080\" "
        "alink=\"#FF0000\" style=\"font-family: Arial, sans-serif;font-size: 12px;\">");
}

void TestGenerator::settings() {
    QFETCH(PageSettings, settings);
    QFETCH(QStringList, head);
    QFETCH(QString, body);
    MenuTree tree;
    QStringList page;
    QVERIFY(appendPage(settings, tree, {}, page));
    QCOMPARE(page.mid(0, 2), (QStringList{"<html>", "<head>"}));
    QCOMPARE(headOf(page), head);
    QCOMPARE(bodyOf(page), body);
    QCOMPARE(hidesOf(page), QStringList());
    QCOMPARE(page.mid(page.size() - 2), (QStringList{"</body>", "</html>"}));
}

void TestGenerator::entries_data() {
    QTest::addColumn<QStringList>("outline");
    QTest::addColumn<int>("recordCount"); // -1: one record per item
    QTest::addColumn<QStringList>("hides");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("plain entry without target") << QStringList{"0 A;a.htm;;0"} << -1 << QStringList{}
                                                << QStringList{"<p><a href=\"a.htm\" ><strong>A</strong></a></p>"};
    QTest::newRow("plain entry with target")
        << QStringList{"0 A;a.htm;_top;1"} << -1 << QStringList{}
        << QStringList{"<p><a href=\"a.htm\" target=\"_top\"><strong>A</strong></a></p>"};
    QTest::newRow("toggle entry with sub-items, targets present and empty")
        << QStringList{"0 B;unused.htm;_blank;0", "1 B1;b1.htm;;0", "1 B2;b2.htm;rechts;0"} << -1
        << QStringList{"document.all[\"B\"].style.display = \"none\";"}
        << QStringList{"<p><a href=\"javascript:togglediv('B')\" ><strong>B</strong></a></p>",
                       "<div class=\"subpoints\" style=\"display:none\" id=\"B\">",
                       "<p class=\"subpoints\">",
                       "<a href=\"b1.htm\" >B1</a><br>",
                       "<a href=\"b2.htm\" target=\"rechts\">B2</a><br>",
                       "</p>",
                       "</div>"};
    QTest::newRow("hide lines in reverse order")
        << QStringList{"0 B;;;0", "1 B1;b1;;0", "0 X;x;;0", "0 C;;;0", "1 C1;c1;;0", "0 E;;;0", "1 E1;e1;;0"} << -1
        << QStringList{"document.all[\"E\"].style.display = \"none\";", "document.all[\"C\"].style.display = \"none\";",
                       "document.all[\"B\"].style.display = \"none\";"}
        << QStringList{"<p><a href=\"javascript:togglediv('B')\" ><strong>B</strong></a></p>",
                       "<div class=\"subpoints\" style=\"display:none\" id=\"B\">",
                       "<p class=\"subpoints\">",
                       "<a href=\"b1\" >B1</a><br>",
                       "</p>",
                       "</div>",
                       "<p><a href=\"x\" ><strong>X</strong></a></p>",
                       "<p><a href=\"javascript:togglediv('C')\" ><strong>C</strong></a></p>",
                       "<div class=\"subpoints\" style=\"display:none\" id=\"C\">",
                       "<p class=\"subpoints\">",
                       "<a href=\"c1\" >C1</a><br>",
                       "</p>",
                       "</div>",
                       "<p><a href=\"javascript:togglediv('E')\" ><strong>E</strong></a></p>",
                       "<div class=\"subpoints\" style=\"display:none\" id=\"E\">",
                       "<p class=\"subpoints\">",
                       "<a href=\"e1\" >E1</a><br>",
                       "</p>",
                       "</div>"};
    QTest::newRow("third level under the last child")
        << QStringList{"0 A;;;0", "1 A1;a1;;0", "1 A2;a2;;0", "2 A2a;a2a;;0", "2 A2b;a2b;_self;0"} << -1
        << QStringList{"document.all[\"A\"].style.display = \"none\";"}
        << QStringList{"<p><a href=\"javascript:togglediv('A')\" ><strong>A</strong></a></p>",
                       "<div class=\"subpoints\" style=\"display:none\" id=\"A\">",
                       "<p class=\"subpoints\">",
                       "<a href=\"a1\" >A1</a><br>",
                       "<a href=\"a2\" >A2</a><br>",
                       "</p>",
                       "</div>",
                       "<a href=\"a2a\" >A2a</a><br>",
                       "<a href=\"a2b\" target=\"_self\">A2b</a><br>",
                       "</p>",
                       "</div>"};
    QTest::newRow("third level under a middle child")
        << QStringList{"0 A;;;0", "1 A1;a1;;0", "2 A1x;a1x;;0", "1 A2;a2;;0", "0 Z;z;;0"} << -1
        << QStringList{"document.all[\"A\"].style.display = \"none\";"}
        << QStringList{"<p><a href=\"javascript:togglediv('A')\" ><strong>A</strong></a></p>",
                       "<div class=\"subpoints\" style=\"display:none\" id=\"A\">",
                       "<p class=\"subpoints\">",
                       "<a href=\"a1\" >A1</a><br>",
                       "<a href=\"a1x\" >A1x</a><br>",
                       "</p>",
                       "</div>",
                       "<a href=\"a2\" >A2</a><br>",
                       "</p>",
                       "</div>",
                       "<p><a href=\"z\" ><strong>Z</strong></a></p>"};
    QTest::newRow("quotes escaped inside the page's quotes, visible texts as typed")
        << QStringList{"0 Sag \"hi\" <b>;;;0", "1 Tom's & <i>;x.htm?a=1&b=\"2\";<t\">;0", "0 P'q\";<l>;'t';0"} << -1
        << QStringList{"document.all[\"Sag \\\"hi\\\" <b>\"].style.display = \"none\";"}
        << QStringList{"<p><a href=\"javascript:togglediv('Sag &quot;hi&quot; <b>')\" ><strong>Sag \"hi\" "
                       "<b></strong></a></p>",
                       "<div class=\"subpoints\" style=\"display:none\" id=\"Sag &quot;hi&quot; <b>\">",
                       "<p class=\"subpoints\">",
                       "<a href=\"x.htm?a=1&b=&quot;2&quot;\" target=\"<t&quot;>\">Tom's & <i></a><br>",
                       "</p>",
                       "</div>",
                       "<p><a href=\"<l>\" target=\"'t'\"><strong>P'q\"</strong></a></p>"};
    QTest::newRow("backslash, apostrophe and end tag in a block's name")
        << QStringList{"0 a\\b'</x>;;;0", "1 c;c\\d'e;;0"} << -1
        << QStringList{"document.all[\"a\\\\b'<\\/x>\"].style.display = \"none\";"}
        << QStringList{"<p><a href=\"javascript:togglediv('a\\\\b\\'</x>')\" ><strong>a\\b'</x></strong></a></p>",
                       "<div class=\"subpoints\" style=\"display:none\" id=\"a\\b'</x>\">",
                       "<p class=\"subpoints\">",
                       "<a href=\"c\\d'e\" >c</a><br>",
                       "</p>",
                       "</div>"};
    QTest::newRow("fewer records than items: the rest left out")
        << QStringList{"0 A;a;;0", "0 B;;;0", "1 B1;b1;;0", "0 C;c;;0"} << 2
        << QStringList{"document.all[\"B\"].style.display = \"none\";"}
        << QStringList{"<p><a href=\"a\" ><strong>A</strong></a></p>",
                       "<p><a href=\"javascript:togglediv('B')\" ><strong>B</strong></a></p>",
                       "<div class=\"subpoints\" style=\"display:none\" id=\"B\">", "<p class=\"subpoints\">"};
    QTest::newRow("no records") << QStringList{"0 A;a;;0"} << 0 << QStringList{} << QStringList{};
}

void TestGenerator::entries() {
    QFETCH(QStringList, outline);
    QFETCH(int, recordCount);
    QFETCH(QStringList, hides);
    QFETCH(QStringList, entries);
    MenuTree tree;
    QStringList records;
    buildMenu(tree, records, outline);
    if (recordCount >= 0)
        records = records.mid(0, recordCount);
    QStringList page;
    QVERIFY(appendPage(PageSettings{}, tree, records, page));
    QCOMPARE(hidesOf(page), hides);
    QCOMPARE(entriesOf(page), entries);
    QCOMPARE(page.mid(page.size() - 2), (QStringList{"</body>", "</html>"}));
    QCOMPARE(page.size(), 17 + hides.size() + entries.size());
}

void TestGenerator::moreRecordsThanItems() {
    MenuTree tree;
    QStringList records;
    buildMenu(tree, records, {"0 A;a;;0", "0 B;;;0", "1 B1;b1;;0"});
    records.append("X;x;;0");
    records.append("Y;y;;0");
    QStringList page;
    QVERIFY(!appendPage(PageSettings{}, tree, records, page));
    QCOMPARE(hidesOf(page), QStringList{"document.all[\"B\"].style.display = \"none\";"});
    QCOMPARE(entriesOf(page), (QStringList{"<p><a href=\"a\" ><strong>A</strong></a></p>",
                                           "<p><a href=\"javascript:togglediv('B')\" ><strong>B</strong></a></p>",
                                           "<div class=\"subpoints\" style=\"display:none\" id=\"B\">",
                                           "<p class=\"subpoints\">", "<a href=\"b1\" >B1</a><br>", "</p>", "</div>"}));
    QCOMPARE(page.last(), "</div>");
}

void TestGenerator::wholePage_data() {
    QTest::addColumn<QStringList>("outline");
    QTest::addColumn<QStringList>("page");
    const QStringList scriptStart{"<script>", "function togglediv(x)", "{", kScriptIf, "{"};
    const QStringList scriptEnd{kScriptShow, "}", "}", "</script>", "</head>"};

    QTest::newRow("empty menu") << QStringList{}
                                << QStringList{"<html>", "<head>", "<style>", "</style>"} + scriptStart + scriptEnd +
                                       QStringList{"<body >", "</body>", "</html>"};
    QTest::newRow("example of the order")
        << kExampleOutline
        << QStringList{"<html>", "<head>", "<style>", "</style>"} + scriptStart +
               QStringList{"document.all[\"C\"].style.display = \"none\";",
                           "document.all[\"B\"].style.display = \"none\";"} +
               scriptEnd +
               QStringList{"<body >",
                           "<p><a href=\"a.htm\" ><strong>A</strong></a></p>",
                           "<p><a href=\"javascript:togglediv('B')\" ><strong>B</strong></a></p>",
                           "<div class=\"subpoints\" style=\"display:none\" id=\"B\">",
                           "<p class=\"subpoints\">",
                           "<a href=\"b1.htm\" >B1</a><br>",
                           "<a href=\"b2.htm\" >B2</a><br>",
                           "</p>",
                           "</div>",
                           "<p><a href=\"javascript:togglediv('C')\" ><strong>C</strong></a></p>",
                           "<div class=\"subpoints\" style=\"display:none\" id=\"C\">",
                           "<p class=\"subpoints\">",
                           "<a href=\"c1.htm\" >C1</a><br>",
                           "</p>",
                           "</div>",
                           "<p><a href=\"d.htm\" ><strong>D</strong></a></p>",
                           "</body>",
                           "</html>"};
}

// Through the window's command, with the window's initial settings.
void TestGenerator::wholePage() {
    QFETCH(QStringList, outline);
    QFETCH(QStringList, page);
    Form f(outline);
    f.form.ToolButton1.click();
    QCOMPARE(f.errors(), QStringList());
    const QStringList source = f.source();
    for (qsizetype i = 0; i < std::min(source.size(), page.size()); ++i)
        QVERIFY2(source.at(i) == page.at(i), qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(source.at(i))));
    QCOMPARE(source.size(), page.size());
    QCOMPARE(f.form.sourcecodememo.text(), page.join("\r\n") + "\r\n");
}

// Each control is set to a value no other one has, so a value read from the wrong control shows.
void TestGenerator::everyControlReachesItsPlace() {
    Form f({"0 A;a;;0"});
    TForm1& w = f.form;
    w.titlename.setText("Titel");
    w.linku.setChecked(false);
    w.vlinku.setChecked(true);
    w.alinku.setChecked(false);
    w.hoveru.setChecked(true);
    w.Panel1.setColor(0x00010203);
    w.Panel2.setColor(0x00040506);
    w.Panel3.setColor(0x00070809);
    w.Panel4.setColor(0x000A0B0C);
    w.Panel5.setColor(0x000D0E0F);
    w.Panel6.setColor(0x00101112);
    w.ufontsize.setText("7");
    w.leftmar.setText("9");
    w.picfile.setText("bg.gif");
    w.cbfont.setText("Arial");
    w.cbfont2.setText("Verdana");
    w.fontsize.setText("11");
    for (CheckBox* flag :
         {&w.titlestandard, &w.linkstandard, &w.vlinkstandard, &w.alinkstandard, &w.hoverstandard, &w.upointstandard,
          &w.picstandard, &w.bgroundstandard, &w.fontColorstandard, &w.fontstandard})
        flag->setChecked(false);

    w.ToolButton1.click();
    const QStringList page = f.source();
    QCOMPARE(headOf(page), (QStringList{"<title>Titel</title>", "<style>", "a:link {text-decoration: none}",
                                        "a:visited {text-decoration: underline}", "a:active {text-decoration: none}",
                                        "a:hover {text-decoration: underline;color: #121110;}", ".subpoints", "{",
                                        "\tfont-size: 7px;", "\tmargin-left:9px;", "}", "</style>"}));
    QCOMPARE(bodyOf(page),
             "<body background=\"bg.gif\" bgcolor=\"#060504\" text=\"#030201\" link=\"#090807\" "
             "vlink=\"#0C0B0A\" alink=\"#0F0E0D\" style=\"font-family: Arial, Verdana;font-size: 11px;\">");
    QCOMPARE(entriesOf(page), QStringList{"<p><a href=\"a\" ><strong>A</strong></a></p>"});
}

void TestGenerator::createsourceReplacesHandEditsInOnePiece() {
    Form f(kExampleOutline);
    f.form.sourcecodememo.lines().setLines({"alt"});
    f.form.sourcecodememo.setPendingText([] { return QStringLiteral("von Hand"); });
    Notifications heard;
    f.form.sourcecodememo.lines().setObserver(&heard);
    f.form.ToolButton1.click();
    f.form.sourcecodememo.lines().setObserver(nullptr);
    QCOMPARE(f.source().size(), 34);
    QCOMPARE(f.source().first(), "<html>");
    QVERIFY(f.form.sourcecodememo.text().endsWith("</html>\r\n"));
    // Emptied, then the page at once: never line by line.
    QCOMPARE(heard.replaced, 0);
    QCOMPARE(heard.resets, 2);
}

void TestGenerator::createsourcecodeAppendsToWhatIsThere() {
    Form f({"0 B;;;0", "1 B1;b1;;0"});
    f.form.sourcecodememo.setLines({"eins", "zwei"});
    f.form.createsourcecode();
    const QStringList page = f.source();
    QCOMPARE(page.mid(0, 3), (QStringList{"eins", "zwei", "<html>"}));
    // The hide line's place counts the lines that were there before.
    QCOMPARE(page.at(11), "document.all[\"B\"].style.display = \"none\";");
    QCOMPARE(page.at(10), "{");
    QCOMPARE(page.last(), "</html>");
}

void TestGenerator::moreRecordsThanItemsLeavesTheLinesSoFar() {
    Form f({"0 A;a;;0", "0 C;;;0", "1 C1;c1;;0"});
    f.form.records().append("X;x;;0");
    f.form.ToolButton1.click();
    QCOMPARE(f.errors(), QStringList{"Ungültiger Index."});
    const QStringList page = f.source();
    QCOMPARE(page.size(), 16 + 7);
    QCOMPARE(page.at(9), "document.all[\"C\"].style.display = \"none\";");
    QCOMPARE(page.mid(page.size() - 3), (QStringList{"<a href=\"c1\" >C1</a><br>", "</p>", "</div>"}));
}

void TestGenerator::fileSinkWritesTheWindowsPage_data() {
    QTest::addColumn<QStringList>("outline");
    QTest::addColumn<QStringList>("extraRecords");
    QTest::newRow("empty menu") << QStringList{} << QStringList{};
    QTest::newRow("example of the order") << kExampleOutline << QStringList{};
    QTest::newRow("Windows-1252 and characters it cannot hold")
        << QStringList{u"0 Über € „uns“;ü.htm;_blank;0"_s, u"0 Ωmega ☺;o.htm;;0"_s, u"1 Kind ß;k.htm;;0"_s}
        << QStringList{};
    QTest::newRow("quotes, backslashes and script ends")
        << QStringList{"0 a\\b \"c\" </script> 'd';;;0", "1 <i>x</i>;x.htm?a=\"1\";\"t\";0"} << QStringList{};
    QTest::newRow("third level") << QStringList{"0 A;;;0", "1 A1;a1;;0", "2 A1x;a1x;;0", "1 A2;a2;;0", "0 Z;z;;0"}
                                 << QStringList{};
    QTest::newRow("name longer than the buffer")
        << QStringList{u"0 "_s + QString(300, u'n') + u";;;0"_s, u"1 "_s + QString(70, u'ä') + u";l.htm;;0"_s}
        << QStringList{};
    QTest::newRow("more records than items") << kExampleOutline << QStringList{"X;x;;0", "Y;y;;0"};
}

// The file's sink and the text area's are fed by the one generator; any buffer size gives the same bytes.
void TestGenerator::fileSinkWritesTheWindowsPage() {
    QFETCH(QStringList, outline);
    QFETCH(QStringList, extraRecords);
    Form f(outline);
    for (const QString& record : extraRecords)
        f.form.records().append(record);
    f.form.titlestandard.setChecked(false);
    f.form.titlename.setText(u"Menü für 5 €"_s);
    f.form.ToolButton1.click();
    QCOMPARE(f.errors(), extraRecords.isEmpty() ? QStringList() : QStringList{"Ungültiger Index."});
    const QByteArray window = toWindows1252(f.form.sourcecodememo.text());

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
        sink.flush();
        QCOMPARE(complete, extraRecords.isEmpty());
        QCOMPARE(complete, !pageStopsShort(f.form.menuTree(), f.form.records()));
        QCOMPARE(file, window);
        QVERIFY(largest <= bufferSize);
    }
}

void TestGenerator::saveWithoutFileName() {
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Form f(kExampleOutline);
    f.form.ToolButton1.click();
    f.form.ToolButton13.click();
    QDir::setCurrent(before);
    QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
    QCOMPARE(f.dialogs.shown[0].kind, "message");
    QCOMPARE(f.dialogs.shown[0].caption, "Vintrel");
    QCOMPARE(f.dialogs.shown[0].text, "Dateiname wurde nicht angegeben.");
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
    QTest::newRow("Windows-1252 characters as single bytes") << "Grüße für 5 € – „so“"
                                                             << QByteArray("Gr\xFC\xDF"
                                                                           "e f\xFCr 5 \x80 \x96 \x84so\x93");
}

void TestGenerator::saveWritesTheTextAsItStands() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    Form f(kExampleOutline);
    f.form.ToolButton1.click();
    f.form.filename.setText(dir.filePath("seite.htm"));
    f.form.sourcecodememo.setPendingText([typed] { return typed; });
    f.form.ToolButton13.click();
    QCOMPARE(f.dialogs.shown.size(), std::size_t(0));
    QCOMPARE(fileBytes(dir.filePath("seite.htm")), bytes);
    // A second save reads the same text again.
    f.form.ToolButton13.click();
    QCOMPARE(fileBytes(dir.filePath("seite.htm")), bytes);
}

void TestGenerator::saveGeneratedPage() {
    QTemporaryDir dir;
    Form f(kExampleOutline);
    f.form.filename.setText(dir.filePath("leer.htm"));
    f.form.ToolButton13.click();
    QCOMPARE(fileBytes(dir.filePath("leer.htm")), QByteArray());

    f.form.titlestandard.setChecked(false);
    f.form.titlename.setText("Menü für 10 €");
    f.form.ToolButton1.click();
    f.form.ToolButton13.click();
    const QByteArray bytes = fileBytes(dir.filePath("leer.htm"));
    QVERIFY(bytes.startsWith("<html>\r\n<head>\r\n<title>Men\xFC f\xFCr 10 \x80</title>\r\n"));
    QVERIFY(bytes.endsWith("</body>\r\n</html>\r\n"));
    QCOMPARE(bytes.count("\r\n"), 35);
    QCOMPARE(bytes.count('\n'), 35);
    QCOMPARE(fromWindows1252(bytes), f.source().join("\r\n") + "\r\n");
}

void TestGenerator::saveReplacesAnExistingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("alt.html");
    QVERIFY(putFile(path, QByteArray(5000, 'x')));
    Form f;
    f.form.ToolButton1.click();
    f.form.filename.setText(path);
    f.form.ToolButton13.click();
    QCOMPARE(fileBytes(path), toWindows1252(f.form.sourcecodememo.text()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"alt.html"});
}

void TestGenerator::saveRelativeNameFromCurrentFolder() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("unter"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Form f;
    f.form.ToolButton1.click();
    f.form.filename.setText("unter/seite");
    f.form.ToolButton13.click();
    QDir::setCurrent(before);
    QCOMPARE(QDir(dir.filePath("unter")).entryList(QDir::Files), QStringList{"seite"});
    QVERIFY(fileBytes(dir.filePath("unter/seite")).startsWith("<html>\r\n"));
}

void TestGenerator::saveCannotCreate_data() {
    QTest::addColumn<QString>("name"); // relative to a fresh folder holding the file "datei"
    QTest::newRow("missing folder") << "fehlt/seite.htm";
    QTest::newRow("a file as folder") << "datei/seite.htm";
    QTest::newRow("a folder as file") << "ordner";
}

void TestGenerator::saveCannotCreate() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(putFile(dir.filePath("datei"), "alt"));
    QVERIFY(QDir(dir.path()).mkdir("ordner"));
    Form f;
    f.form.ToolButton1.click();
    const QString path = dir.filePath(name);
    f.form.filename.setText(path);
    f.form.ToolButton13.click();
    QCOMPARE(f.errors(), QStringList{"Datei " + path + " kann nicht erstellt werden."});
    QCOMPARE(fileBytes(dir.filePath("datei")), QByteArray("alt"));
    QVERIFY(QFileInfo(dir.filePath("ordner")).isDir());
    QCOMPARE(f.source().size(), 17);
}

void TestGenerator::saveIntoUnwritableFolderKeepsOldFile() {
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    const QString folder = dir.filePath("nurlesen");
    QVERIFY(QDir(dir.path()).mkdir("nurlesen"));
    const QString path = folder + "/seite.htm";
    QVERIFY(putFile(path, "alte Seite\r\n"));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    Form f(kExampleOutline);
    f.form.ToolButton1.click();
    f.form.filename.setText(path);
    {
        WithoutRootRights user;
        if (!user.denied())
            QSKIP("cannot leave the root user here, so no folder is unwritable");
        f.form.ToolButton13.click();
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(f.errors(), QStringList{"Datei " + path + " kann nicht erstellt werden."});
    QCOMPARE(fileBytes(path), QByteArray("alte Seite\r\n"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"seite.htm"});
}

// A file size limit makes the write fail half way, as a full disk would.
void TestGenerator::saveFailingPartWayKeepsOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("seite.htm");
    QVERIFY(putFile(path, "alte Seite\r\n"));
    QStringList outline;
    for (int i = 0; i < 2000; ++i)
        outline.append(QStringLiteral("0 Punkt %1;seite%1.htm;;0").arg(i));
    Form f(outline);
    f.form.ToolButton1.click();
    f.form.filename.setText(path);

    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    f.form.ToolButton13.click();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(f.errors(), QStringList{"Stream-Write-Fehler."});
    QCOMPARE(fileBytes(path), QByteArray("alte Seite\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"seite.htm"});
}

QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
