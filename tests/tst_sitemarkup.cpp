// SPDX-License-Identifier: GPL-3.0-or-later
// A site's own markup taken by the page import and written back by the site update: sites written for the test in
// the markups authors and their tools write, each page's menu after the update compared with its old copy.
#include "core/html/htmltree.h"
#include "core/import/blockreader.h"
#include "core/import/pageimport.h"
#include "core/menu/linelist.h"
#include "core/menu/menuitems.h"
#include "core/menu/menutree.h"
#include "core/page/pagesettings.h"
#include "core/project/project.h"
#include "core/project/projectfiles.h"
#include "core/site/markers.h"
#include "core/site/sitemarkupmenu.h"
#include "core/site/siteupdate.h"
#include "menuoutline.h"
#include "testfiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// The ways of writing a menu the sites below use.
enum class Markup { NavLinkClass, EntryClass, AriaCurrent, CurrentAsText, TableRow, Separated, TwoLevels };

// One entry of a test menu, which is also a page of the test site. Level 0 is the top; an entry of
// level 1 belongs to the nearest level 0 entry before it.
struct Page {
    QString file;
    QString name;
    int level;
};

// The order is that of the menu. The umlaut and the ampersand are there on purpose: one tests the
// encoding, the other the escaping on the way in and out. The list is built once, so callers may
// hold the reference.
const QList<Page>& onePages() {
    static const QList<Page> pages{
        {u"index.htm"_s, u"Start"_s, 0}, {u"about.htm"_s, u"Über uns"_s, 0}, {u"news.htm"_s, u"Neues & Altes"_s, 0}};
    return pages;
}

// Team and Geschichte lie under Über uns, and Neues & Altes returns to the top. The sub-list thus
// has to be closed in the middle of the menu and not at its end.
const QList<Page>& twoPages() {
    static const QList<Page> pages{{u"index.htm"_s, u"Start"_s, 0},
                                   {u"about.htm"_s, u"Über uns"_s, 0},
                                   {u"team.htm"_s, u"Team"_s, 1},
                                   {u"history.htm"_s, u"Geschichte"_s, 1},
                                   {u"news.htm"_s, u"Neues & Altes"_s, 0}};
    return pages;
}

// The name is copied because replace works in place. Only the ampersand needs escaping, as the
// names above contain no other character that is special in HTML text.
QString escaped(const QString& name) { return QString(name).replace(u"&"_s, u"&amp;"_s); }

// The menu block as the site wrote it on the page `current`.
QString block(Markup markup, const QString& current) {
    QString out;
    // The two-level menu has its own set of pages; callers that go through the pages make the same
    // choice.
    const auto& pages = markup == Markup::TwoLevels ? twoPages() : onePages();
    switch (markup) {
    // The current link reads class="link active", the others class="link". Passing all values to
    // one arg call fills them in a single pass, so a percent sign in a value could not be taken
    // for a place mark.
    case Markup::NavLinkClass:
        out = u"<nav class=\"site-nav\" id='top'>\n  <ul class=\"navigation-menu-list\">\n"_s;
        for (const Page& p : pages)
            out += u"    <li class=\"item\"><a class=\"link%1\" href=\"%2\">%3</a></li>\n"_s.arg(
                p.file == current ? u" active"_s : QString(), p.file, escaped(p.name));
        return out + u"  </ul>\n</nav>"_s;
    case Markup::EntryClass:
        out = u"<ul id=\"menu\">\n"_s;
        for (const Page& p : pages)
            out += u"<li%1><a href=\"%2\" title=\"Seite\">%3</a></li>\n"_s.arg(
                p.file == current ? u" class=\"current\""_s : QString(), p.file, escaped(p.name));
        return out + u"</ul>"_s;
    case Markup::AriaCurrent:
        out = u"<nav aria-label=\"Hauptmenü\"><ul>"_s;
        for (const Page& p : pages)
            out += u"<li><a href=\"%1\"%2>%3</a></li>"_s.arg(
                p.file, p.file == current ? u" aria-current=\"page\""_s : QString(), escaped(p.name));
        return out + u"</ul></nav>"_s;
    // The current page has no link here, just its name in a strong element. The unquoted attribute
    // and the CR LF line ends are further habits the import has to cope with.
    case Markup::CurrentAsText:
        out = u"<ul class=menu>\r\n"_s;
        for (const Page& p : pages)
            out += p.file == current ? u"  <li><strong class=\"here\">%1</strong></li>\r\n"_s.arg(escaped(p.name))
                                     : u"  <li><a href=\"%1\">%2</a></li>\r\n"_s.arg(p.file, escaped(p.name));
        return out + u"</ul>"_s;
    // `current` is not used: this site marks nothing, so its menu is the same on every page.
    case Markup::TableRow:
        out = u"<table width=\"100%\" bgcolor=\"#EEEEEE\" style=\"border: 0\"><tr>"_s;
        for (const Page& p : pages)
            out += u"<td bgcolor=#CCCCCC width=120><a href=\"%1\"><font face=\"Arial\">%2</font></a></td>"_s.arg(
                p.file, escaped(p.name));
        return out + u"</tr></table>"_s;
    // For about.htm this gives the Start link, the bare text Über uns and the link to Neues &
    // Altes, with " | " between them and the brackets outside. The current entry has no element of
    // its own at all.
    case Markup::Separated: {
        QStringList entries;
        for (const Page& p : pages)
            entries += p.file == current ? escaped(p.name) : u"<a href=\"%1\">%2</a>"_s.arg(p.file, escaped(p.name));
        return u"<p class=\"nav\">[ "_s + entries.join(u" | "_s) + u" ]</p>"_s;
    }
    case Markup::TwoLevels: {
        out = u"<nav id=\"nav\">\n<ul class=\"top\">\n"_s;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const Page& p = pages[i];
            // An entry opens a sub-list when the next one is deeper. Über uns at index 1 does,
            // since Team at index 2 has level 1; Start at index 0 does not, as its neighbour has
            // level 0 too.
            const bool branch = i + 1 < pages.size() && pages[i + 1].level > p.level;
            const QString link = u"<a href=\"%1\"%2>%3</a>"_s.arg(
                p.file, p.file == current ? u" class=\"active\""_s : QString(), escaped(p.name));
            if (p.level == 0)
                out += branch ? u"<li class=\"has-sub\">"_s + link + u"\n  <ul class=\"sub-menu\">\n"_s
                              : u"<li>"_s + link + u"</li>\n"_s;
            else
                out += u"    <li class=\"sub-item\">"_s + link + u"</li>\n"_s;
            // Team is followed by another level 1 entry, so the list stays open; Geschichte at
            // index 3 is followed by level 0 and closes both the list and its parent's entry. The
            // size is tested first, which guards the index and also closes a sub-list at the very
            // end.
            if (p.level == 1 && (i + 1 == pages.size() || pages[i + 1].level == 0))
                out += u"  </ul>\n</li>\n"_s;
        }
        return out + u"</ul>\n</nav>"_s;
    }
    }
    // Every case above returns, so this is reached only by a value outside the enumerators.
    return out;
}

// The markers touch the menu with no blank or line break between, so what lies between them is
// exactly the menu text.
QByteArray pageWith(const QString& menu) {
    return "<!DOCTYPE html>\n<html lang=\"de\">\n<head><meta charset=\"utf-8\"><title>Seite</title></head>\n<body>\n"
           "<h1>Seite</h1>\n<!-- vintrel-menu -->" +
           menu.toUtf8() + "<!-- /vintrel-menu -->\n<p>Text</p>\n</body>\n</html>\n";
}

// The slice runs from the end of the start marker to the beginning of the end marker. These are
// byte offsets, so the text is cut first and decoded after. A page with a marker problem gives an
// empty string, which then fails the comparison with the expected menu.
QString between(const QByteArray& text) {
    const MarkerScan scan = findMenuMarkers(text);
    return scan.problem == MarkerProblem::None
               ? QString::fromUtf8(text.sliced(scan.startEnd, scan.endBegin - scan.startEnd))
               : QString();
}

// What may differ: blanks between tags, line ends, the added aria-current (and the element that carries it where no
// element held the page's own text).
QString comparable(QString menu) {
    menu.replace(u"\r\n"_s, u"\n"_s);
    menu.replace(QRegularExpression(u">\\s+<"_s), u"><"_s);
    // This has to come before the attribute is removed, as the pattern finds the span by it.
    // `<span aria-current="page">Über uns</span>` becomes `Über uns`; in the other order a bare
    // span would be left and the comparison would fail.
    menu.replace(QRegularExpression(u"<span aria-current=\"page\">([^<]*)</span>"_s), u"\\1"_s);
    menu.remove(u" aria-current=\"page\""_s);
    return menu;
}

} // namespace

// Lets the enum travel in the test table's columns, which store their values as QVariant. It
// stands outside the unnamed namespace because the macro must be used at global scope.
Q_DECLARE_METATYPE(Markup)

class TestSiteMarkup final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuComesBackInTheSitesMarkup_data();
    void menuComesBackInTheSitesMarkup();
    void blockReaderFindsStructureAndCurrentEntry_data();
    void blockReaderFindsStructureAndCurrentEntry();
    void levelTheBlockNeverShowedIsNotWritten();
    void itemWithoutLinkAndBranchWithLink();
    void projectKeepsTheMarkupInItsSettingsFile();
    void projectWithoutMarkupWritesNoWebsiteSection_data();
    void projectWithoutMarkupWritesNoWebsiteSection();
    void importReplacesMarkupAndStyleInOneStep();
};

void TestSiteMarkup::menuComesBackInTheSitesMarkup_data() {
    QTest::addColumn<Markup>("markup");
    // The page whose menu is imported. It differs between the rows, so the current entry is met at
    // the start, in the middle, at the end and on the second level.
    QTest::addColumn<QString>("imported");
    QTest::addColumn<int>("mark");
    QTest::newRow("nav of lists, class on the link")
        << Markup::NavLinkClass << u"about.htm"_s << int(CurrentMark::LinkClass);
    QTest::newRow("class on the entry") << Markup::EntryClass << u"news.htm"_s << int(CurrentMark::EntryClass);
    QTest::newRow("aria-current") << Markup::AriaCurrent << u"index.htm"_s << int(CurrentMark::AriaCurrent);
    QTest::newRow("the page's own entry as text, CR LF")
        << Markup::CurrentAsText << u"about.htm"_s << int(CurrentMark::PlainText);
    // The table marks no entry, so the import must report that and not invent a mark.
    QTest::newRow("a table row of cells") << Markup::TableRow << u"about.htm"_s << int(CurrentMark::Nothing);
    QTest::newRow("links separated by |") << Markup::Separated << u"about.htm"_s << int(CurrentMark::PlainText);
    QTest::newRow("two levels, the site's sub-list class")
        << Markup::TwoLevels << u"team.htm"_s << int(CurrentMark::LinkClass);
}

// Each page gets the menu its author would have written for it, a single page is imported, and the
// update then rebuilds the menus of all of them from that one. Every result has to match the
// page's own old block, so the import must have told apart what marks the current entry and what
// belongs to every entry.
void TestSiteMarkup::menuComesBackInTheSitesMarkup() {
    QFETCH(Markup, markup);
    QFETCH(QString, imported);
    QFETCH(int, mark);
    QTemporaryDir dir;
    const auto& pages = markup == Markup::TwoLevels ? twoPages() : onePages();
    for (const Page& p : pages)
        QVERIFY(putFile(dir.filePath(p.file), pageWith(block(markup, p.file))));

    // The import is given the page's file name along with its bytes. The files on disk play no
    // part in it.
    const ImportedPage read = importPage(pageWith(block(markup, imported)), imported);
    QVERIFY(read.warnings.empty());
    // The menu's markup is optional, so it is checked before the next line looks inside.
    QVERIFY(read.markup.menu);
    QCOMPARE(int(read.markup.menu->current), mark);
    // The count comes first because the loop indexes the items by the number of pages.
    QCOMPARE(read.items.size(), std::size_t(pages.size()));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QCOMPARE(read.items[std::size_t(i)].name, pages[i].name);
        QCOMPARE(read.items[std::size_t(i)].link, pages[i].file);
        QCOMPARE(read.items[std::size_t(i)].depth, pages[i].level);
    }
    MenuTree tree;
    LineList records;
    // Turns the flat list of items with depths into the tree and its records, the form updateSite
    // works on.
    appendMenuItems(read.items, tree, records);
    SiteUpdate update;
    update.siteFolder = dir.path();
    update.linkFolder = QDir(dir.path()).canonicalPath();
    update.markup = read.markup;
    update.style = SiteStyle::AsSite;
    const SiteReport report = updateSite(PageSettings(), tree, records, update);
    QVERIFY(!report.failed);
    for (const Page& p : pages) {
        const QByteArray after = fileBytes(dir.filePath(p.file));
        const QString menu = between(after);
        // Both sides go through the same smoothing, since one of the markups has aria-current in
        // the original as well.
        QCOMPARE(comparable(menu), comparable(block(markup, p.file)));
        // The visitor's page, and only it, carries aria-current.
        QCOMPARE(menu.count(u"aria-current=\"page\""_s), 1);
        // With the site's own look the pages must not refer to the shared style sheet, and neither
        // shared file may be created.
        QVERIFY(!after.contains("vintrel-menu.css"));
    }
    QVERIFY(!QFileInfo::exists(dir.filePath(u"vintrel-menu.css"_s)));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"vintrel-menu.js"_s)));
    // A second run finds every page as it should be.
    QCOMPARE(updateSite(PageSettings(), tree, records, update).count(PageOutcome::Changed), 0);
}

// The outline puts sub-entries in parentheses. `current` is the index of the page's own entry
// among the items read, or -1 when the block shows none.
void TestSiteMarkup::blockReaderFindsStructureAndCurrentEntry_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("current");
    // A heading without a link becomes an entry, and the list after it its sub-entries. The list
    // items lack their end tags, which HTML allows.
    QTest::newRow("headings over lists")
        << QByteArray("<div id=b><h3>Verein</h3><ul><li><a href=a.htm>A</a><li><a href=b.htm>B</a></ul>"
                      "<h3>Sport</h3><ul><li><a href=c.htm>C</a></ul></div>")
        << u"Verein(A,B),Sport(C)"_s << -1;
    // The entry is named by its whole text, so the first comma belongs to the name. Of its two
    // links only the second, 2022, shows up as a sub-entry.
    QTest::newRow("an entry's text with several links")
        << QByteArray("<div id=b><ul><li>Berichte: <a href=a.htm>2023</a>, <a href=b.htm>2022</a></li>"
                      "<li><a href=c.htm>C</a></li></ul></div>")
        << u"Berichte: 2023, 2022(2022),C"_s << -1;
    // HTML does not allow a link within a link: the parser ends the outer one where the inner one
    // starts. The outer link is left without text and gives no entry.
    QTest::newRow("a link inside a link")
        << QByteArray("<div id=b><ul><li><a href=x.htm><a href=a.htm>A</a></a></li><li><a href=b.htm>B</a></ul></div>")
        << u"A,B"_s << -1;
    // Nothing in the block marks an entry. S is found at index 1 because its link leads to
    // seite.htm, the file name the test passes to readBlock.
    QTest::newRow("a link to the page itself")
        << QByteArray("<div id=b><a href=a.htm>A</a> - <a href=seite.htm>S</a></div>") << u"A,S"_s << 1;
    // Rows of one cell are entries below each other on one level. The class on the second cell is
    // not enough here to make B the current entry.
    QTest::newRow("rows of one cell each")
        << QByteArray("<div id=b><table><tr><td><a href=a.htm>A</a></td></tr><tr><td class=on><a href=b.htm>B</a>"
                      "</td></tr></table></div>")
        << u"A,B"_s << -1;
}

void TestSiteMarkup::blockReaderFindsStructureAndCurrentEntry() {
    QFETCH(QByteArray, html);
    QFETCH(QString, outline);
    QFETCH(int, current);
    // The nodes belong to the parser's result, and Gumbo's nodes point into the source text as
    // well. Both `parsed` and `html` have to live for as long as `found` is used.
    const ParsedHtml parsed = parseHtml(html);
    const GumboNode* found = nullptr;
    // The test for an empty `found` keeps the first div the walk meets, even if the function is
    // called again afterwards.
    forEachBelow(parsed->document, [&found](const GumboNode* node) {
        if (!found && isElement(node, GUMBO_TAG_DIV))
            found = node;
        return !found;
    });
    // Stops the test here if there was no div, before readBlock is given a null pointer.
    QVERIFY(found);
    const ReadBlock read = readBlock(found, html, u"seite.htm"_s);
    MenuTree tree;
    LineList records;
    std::vector<MenuItem> items;
    // readBlock wraps each menu item in a ReadItem; appendMenuItems wants the bare items, so they
    // are unpacked first.
    for (const ReadItem& item : read.items)
        items.push_back(item.item);
    appendMenuItems(items, tree, records);
    QCOMPARE(outlineOf(tree), outline);
    QCOMPARE(read.current, current);
}

// The block read here has one level, and the menu to be written has an entry on a second. There is
// no pattern for that level, so the entry is left out and its neighbours are written as if it were
// not there.
void TestSiteMarkup::levelTheBlockNeverShowedIsNotWritten() {
    const QByteArray html = "<nav><ul class=x><li><a href=a.htm>A</a></li><li><a href=b.htm>B</a></li></ul></nav>";
    const ParsedHtml parsed = parseHtml(html);
    const GumboNode* nav = nullptr;
    forEachBelow(parsed->document, [&nav](const GumboNode* node) {
        if (!nav && isElement(node, GUMBO_TAG_NAV))
            nav = node;
        return !nav;
    });
    // Called without a file name: only the markup matters here, not which entry is current.
    const ReadBlock read = readBlock(nav, html);
    QCOMPARE(read.markup.levels.size(), std::size_t(1));
    // A1 at depth 1 is the entry without a pattern. B & C also carries a target and the flag for
    // the current page, to show where both end up.
    const QString menu = writeMarkupMenu(read.markup, {{0, u"A"_s, u"a.htm"_s, {}, false},
                                                       {1, u"A1"_s, u"a1.htm"_s, {}, false},
                                                       {0, u"B & C"_s, u"b.htm"_s, u"_top"_s, true}});
    // The list's own tag keeps its unquoted class as it was read, while the attributes written
    // anew are quoted. The ampersand is escaped, and aria-current follows the target.
    QCOMPARE(menu, u"<nav><ul class=x><li><a href=\"a.htm\">A</a></li><li><a href=\"b.htm\" target=\"_top\" "
                   "aria-current=\"page\">B &amp; C</a></li></ul></nav>"_s);
}

// The pattern is taken from a block where the branch A has a link. It must also serve a branch
// without one, whose name then stands directly in the entry's element, before its sub-list.
void TestSiteMarkup::itemWithoutLinkAndBranchWithLink() {
    const QByteArray html = "<div><ul class=top><li class=item><a href=a.htm>A</a><ul class=sub><li><a href=a1.htm>"
                            "A1</a></li></ul></li><li class=item><a href=b.htm>B</a></li></ul></div>";
    const ParsedHtml parsed = parseHtml(html);
    const GumboNode* div = nullptr;
    forEachBelow(parsed->document, [&div](const GumboNode* node) {
        if (!div && isElement(node, GUMBO_TAG_DIV))
            div = node;
        return !div;
    });
    const ReadBlock read = readBlock(div, html);
    // Two levels have to be read, or the sub-entries below would be dropped as in the test before.
    QCOMPARE(read.markup.levels.size(), std::size_t(2));
    // A branch with a link of its own keeps it; one without is its text in the entry's element.
    const QString menu = writeMarkupMenu(read.markup, {{0, u"K"_s, u"k.htm"_s, {}, false},
                                                       {1, u"K1"_s, u"k1.htm"_s, {}, false},
                                                       {0, u"Ohne"_s, std::nullopt, {}, false},
                                                       {1, u"O1"_s, u"o1.htm"_s, {}, true}});
    // K1 and O1 use the pattern of the second level, whose entries have no class, while K and Ohne
    // keep class=item.
    QCOMPARE(menu, u"<div><ul class=top><li class=item><a href=\"k.htm\">K</a><ul class=sub><li><a href=\"k1.htm\">"
                   "K1</a></li></ul></li><li class=item>Ohne<ul class=sub><li><a href=\"o1.htm\" "
                   "aria-current=\"page\">O1</a></li></ul></li></ul></div>"_s);
}

void TestSiteMarkup::projectKeepsTheMarkupInItsSettingsFile() {
    // Every piece of markup comes back: line ends, backslashes, quotes at both ends, blanks at the ends, characters
    // the file cannot hold, and a piece longer than a value may be.
    QString longPiece = u"<nav class=\"x\" "_s + QString(3000, u'a') + u'>';
    const ImportedPage read = importPage(pageWith(block(Markup::TwoLevels, u"team.htm"_s)), u"team.htm"_s);
    SiteMarkup markup = read.markup;
    // One value that gathers the hard cases: more than 3000 characters, a line break followed by
    // blanks, a backslash, a character beyond the basic Unicode plane and a quote at the very end.
    markup.menu->levels[0].open = longPiece + u"\n  \\ \u20AC \U0001F600 \"q\""_s;
    // A piece made of blanks alone would be lost if values were trimmed on reading.
    markup.menu->levels[0].between = u"  "_s;
    // Copied after the changes, so the sub-menu holds the long piece too. Dropping its last level
    // then makes the two differ, and a mix-up between them would show.
    markup.submenu = markup.menu;
    markup.submenu->levels.pop_back();
    QTemporaryDir dir;
    const QString file = dir.filePath(u"p.vtf"_s);
    {
        Project project;
        // Taking over a markup also switches the style to the site's own, as the next line checks.
        project.replaceMenu(read.items, nullptr, markup);
        QCOMPARE(project.siteStyle(), SiteStyle::AsSite);
        project.save(file);
        // A shorter text written over a longer one leaves no piece of it behind.
        SiteMarkup shorter = markup;
        shorter.menu->levels[0].open = u"<nav>"_s;
        // Saved over the same file, so the pieces of the long text are really there to be cleared
        // away. The fresh Project reads what is on disk and nothing from memory.
        project.replaceMenu(read.items, nullptr, shorter);
        project.save(file);
        Project loaded;
        loaded.load(file);
        QVERIFY(loaded.siteMarkup() == shorter);
        project.replaceMenu(read.items, nullptr, markup);
        // Comes after replaceMenu, which can set the style itself. The value 2 is OwnHorizontal:
        // the markup must be kept even while the site's look is not in use.
        project.editSetting(settingRow(&PageSettings::siteStyle), std::int32_t(2));
        project.save(file);
    }
    // ProjectFileNames derives the name of the settings file from the project's; the markup is
    // kept there.
    QVERIFY(fileBytes(ProjectFileNames(file).settings).contains("[Website]"));
    QVERIFY(fileBytes(ProjectFileNames(file).settings).contains("sitestyle=2"));
    Project loaded;
    loaded.load(file);
    QVERIFY(loaded.siteMarkup() == markup);
    QCOMPARE(loaded.siteStyle(), SiteStyle::OwnHorizontal);
}

// `written` holds the exact bytes that setting the style may add to the settings file. For the
// default that is nothing, even though the setting was edited.
void TestSiteMarkup::projectWithoutMarkupWritesNoWebsiteSection_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("the default") << int(SiteStyle::OwnVertical) << QByteArray();
    QTest::newRow("waagerecht") << int(SiteStyle::OwnHorizontal) << QByteArray("[Website]\r\nsitestyle=2\r\n");
}

// A project that does not use the section keeps a file without it, and choosing a style adds that
// one value only.
void TestSiteMarkup::projectWithoutMarkupWritesNoWebsiteSection() {
    QFETCH(int, style);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"p.vtf"_s);
    Project project;
    project.replaceMenu(std::vector<MenuItem>{{{u"A"_s, u"a.htm"_s, {}}, 0}});
    project.save(file);
    // The file as saved before the style is touched, the base for the comparison below.
    const QByteArray before = fileBytes(ProjectFileNames(file).settings);
    QVERIFY(!before.contains("Website"));
    project.editSetting(settingRow(&PageSettings::siteStyle), std::int32_t(style));
    project.save(file);
    const QByteArray after = fileBytes(ProjectFileNames(file).settings);
    // This checks the tail and the next line the head. Together they show that the new section is
    // appended and no earlier byte changes.
    QCOMPARE(after.sliced(before.size()), written);
    QVERIFY(after.startsWith(before));
    Project loaded;
    loaded.load(file);
    QCOMPARE(int(loaded.siteStyle()), style);
    QVERIFY(loaded.siteMarkup().isEmpty());
}

// Menu, markup and style have to change together: a style that follows the site makes no sense
// without its markup. One undo must therefore bring back all three.
void TestSiteMarkup::importReplacesMarkupAndStyleInOneStep() {
    Project project;
    const ImportedPage site = importPage(pageWith(block(Markup::NavLinkClass, u"about.htm"_s)), u"about.htm"_s);
    project.replaceMenu(site.items, nullptr, site.markup);
    QVERIFY(project.siteMarkup().menu);
    QCOMPARE(project.siteStyle(), SiteStyle::AsSite);
    // Another page's menu without a markup of its own: the markup goes, and the style can no longer be the site's.
    const ImportedPage other = importPage(pageWith(block(Markup::TableRow, u"about.htm"_s)), u"about.htm"_s);
    // An empty markup is passed on purpose in place of the one the import may have found.
    project.replaceMenu(other.items, nullptr, SiteMarkup());
    QVERIFY(project.siteMarkup().isEmpty());
    QCOMPARE(project.siteStyle(), SiteStyle::OwnVertical);
    // Takes back the second import alone: the markup of the first is there again, and with it the
    // style.
    project.undo();
    QVERIFY(project.siteMarkup() == site.markup);
    QCOMPARE(project.siteStyle(), SiteStyle::AsSite);
    QCOMPARE(project.menu().count(), 3);
    // The second undo leads to the state before any import, with no markup and the default style.
    project.undo();
    QVERIFY(project.siteMarkup().isEmpty());
    QCOMPARE(project.siteStyle(), SiteStyle::OwnVertical);
}

// Runs the tests with a QCoreApplication, so no display is needed. The include below brings in the
// meta-object code, which a class with Q_OBJECT in a source file requires.
QTEST_GUILESS_MAIN(TestSiteMarkup)
#include "tst_sitemarkup.moc"
