// SPDX-License-Identifier: GPL-3.0-or-later
// The window's button "Website übernehmen", through the scripted dialogs: each answer, undo, an error, a cancel.
#include "formfixture.h"
#include "testsites.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace sites;

// Runs the window's take-over and insert commands against a small site written to a temporary
// directory, with the folder, the answer and the point of cancelling queued in the fixture's
// dialogs before the click. Each test snapshots the pages first and afterwards compares menu,
// output file field, dialogs shown or page bytes with what the outcome allows. The take-over tests
// start from a menu the site does not have, so a replaced menu cannot be mistaken for a kept one.
// The insert tests need pages that already carry the menu marks, and put them in before writing
// the site.
class TestSiteTakeOver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowTakesOverSite_data();
    void windowTakesOverSite();
    void windowErrorChangesNothing();
    void insertShowsProgress_data();
    void insertShowsProgress();
};

void TestSiteTakeOver::windowTakesOverSite_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("marked");
    // Marking goes with taking over, so no row has marked without taken.
    QTest::newRow("take over and mark") << u"Übernehmen und markieren"_s << true << true;
    QTest::newRow("take over only") << u"Nur übernehmen"_s << true << false;
    QTest::newRow("cancel") << u"Abbrechen"_s << false << false;
}

void TestSiteTakeOver::windowTakesOverSite() {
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
    // Queued before the click, because the dialogs ask while click() is still running.
    f.dialogs.questionAnswers.append(answer);
    f.form.takeOverSiteButton.click();
    QVERIFY(!f.dialogs.progressShown.isEmpty());
    QCOMPARE(f.dialogs.progressShown.last(), u"5/5"_s);
    QVERIFY(!f.dialogs.shown.empty());
    QCOMPARE(f.dialogs.shown.front().kind, u"question"_s);
    // The five items are the three top-level ones named in the brackets plus Vorstand and Jugend
    // below Unser Verein.
    QVERIFY2(f.dialogs.shown.front().text.startsWith(
                 u"Menü: 5 Punkte (Start, Unser Verein, Kontakt)\nAus 5 von 5 Seiten; 0 weichen ab, 0 ohne Menü"_s),
             qPrintable(f.dialogs.shown.front().text));
    // The expected path is canonical, so a temporary directory reached through a symbolic link
    // still compares equal.
    const QString start = QDir(dir.path()).canonicalPath() + u"/index.html"_s;
    QCOMPARE(f.menu(), taken ? u"Start,Unser Verein(Vorstand,Jugend),Kontakt"_s : u"X(Y),Z"_s);
    QCOMPARE(f.form.outputFile.text(), taken ? start : u"alt.htm"_s);
    // Reads both ways: without marking the pages must equal the snapshot, with marking they must
    // differ from it.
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

void TestSiteTakeOver::windowErrorChangesNothing() {
    QTemporaryDir dir;
    const Pages pages = navSite();
    writeSite(dir.path(), pages);
    // Only after writeSite, which has to write this page; it stays readable, so the take-over gets
    // as far as the question and fails on this page.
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
    // Either there is no step at all, or undoing the one there is still leaves the old menu; the
    // comma expression runs undo only in the second case.
    QVERIFY(!f.form.project().canUndo() || (f.form.undo(), f.menu() == u"X(Y),Z"_s));

    // A cancel while reading: nothing asked, nothing changed.
    FormFixture g;
    g.setMenu(u"X"_s);
    g.dialogs.folderAnswers.push_back(dir.path());
    g.dialogs.cancelProgressAt = 0;
    g.form.takeOverSiteButton.click();
    // The complete list of dialogs, so a question asked before the error would fail here too.
    QCOMPARE(g.shown(), QStringList(u"error: Das Lesen der Website wurde abgebrochen."_s));
    QCOMPARE(g.menu(), u"X"_s);
}

void TestSiteTakeOver::insertShowsProgress_data() {
    QTest::addColumn<int>("cancelAt");
    // A negative value means no cancel, and the test takes its success branch on it.
    QTest::newRow("to the end") << -1;
    QTest::newRow("cancel before the first page") << 0;
    QTest::newRow("cancel after three pages") << 3;
}

void TestSiteTakeOver::insertShowsProgress() {
    QFETCH(int, cancelAt);
    QTemporaryDir dir;
    Pages pages = navSite();
    for (auto& [path, bytes] : pages)
        bytes.replace("<nav", "<!-- vintrel-menu --><nav").replace("</nav>", "</nav><!-- /vintrel-menu -->");
    writeSite(dir.path(), pages);
    const Snapshot before = snapshot(dir.path(), pages);
    FormFixture f;
    f.setMenu(u"X(Y),Z"_s);
    f.form.outputFile.setText(dir.path() + u"/index.html"_s);
    f.dialogs.folderAnswers.push_back(dir.path());
    f.dialogs.cancelProgressAt = cancelAt;
    f.form.insertIntoPagesButton.click();
    if (cancelAt < 0) {
        // Six reports for five pages, since the count starts at 0 before the first.
        QCOMPARE(f.dialogs.progressShown, QStringList({u"0/5"_s, u"1/5"_s, u"2/5"_s, u"3/5"_s, u"4/5"_s, u"5/5"_s}));
        QVERIFY(snapshot(dir.path(), pages).bytes != before.bytes);
        return;
    }
    // The display ends, and no page is written, nor any staged copy left beside one.
    QCOMPARE(f.dialogs.progressShown.last(), u"5/5"_s);
    QCOMPARE(f.shown(), QStringList(u"error: Das Einsetzen des Menüs wurde abgebrochen."_s));
    QCOMPARE(snapshot(dir.path(), pages), before);
    // Two files here and three in verein make up the five pages. entryList does not descend, hence
    // two checks, and Hidden makes a leftover dot file count as well.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    QCOMPARE(QDir(dir.path() + u"/verein"_s).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

QTEST_GUILESS_MAIN(TestSiteTakeOver)
#include "tst_sitetakeover.moc"
