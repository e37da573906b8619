// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy: written shortly after a change, offered after a window was killed, never taken from a window
// that still runs, kept when it cannot be read.
#include "form/recovery.h"
#include "formfixture.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// Everything a restored project must bring back.
QString stateOf(FormFixture& f) {
    QStringList parts{f.menu(), f.form.records().lines().join(u'|')};
    for (std::size_t row = 0; row < pageSettingTable().size(); ++row) {
        const SettingValue value = f.form.project().setting(row);
        if (const auto* text = std::get_if<QString>(&value))
            parts.append(*text);
        else if (const auto* number = std::get_if<std::int32_t>(&value))
            parts.append(QString::number(*number));
        else
            parts.append(std::get<bool>(value) ? u"ja"_s : u"nein"_s);
    }
    return parts.join(u'\n');
}

// The changes a user makes after loading.
void change(FormFixture& f) {
    f.form.title.setText(u"Nicht gesichert"_s);
    f.form.linkUnderlined.click();
    f.form.itemName.setText(u"Neu"_s);
    f.form.itemLink.setText(u"neu.htm"_s);
    f.form.addItemButton.click();
}

QStringList copiesIn(const QString& folder) { return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

bool waitForCopy(FormFixture& f) {
    return QTest::qWaitFor([&] { return !f.form.isRecoveryCopyDue(); }, 5000);
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void copyFollowsChangesAndGoesWithTheSave();
    void killedWindowIsRestoredExactly();
    void discardedOrPostponed_data();
    void discardedOrPostponed();
    void runningWindowKeepsItsCopy();
    void damagedCopyIsReportedAndKept();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_project;
};

void TestRecovery::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_folder = m_dir->filePath(u"state/vintrel"_s);
    m_project = m_dir->filePath(u"p.vtf"_s);
    FormFixture f;
    f.setMenu(u"A(A1),B"_s);
    f.save(m_project);
}

void TestRecovery::copyFollowsChangesAndGoesWithTheSave() {
    FormFixture f;
    f.form.enableRecovery(m_folder);
    QCOMPARE(copiesIn(m_folder).size(), 1);
    const QString copy = m_folder + u'/' + copiesIn(m_folder).front();
    f.load(m_project);
    QVERIFY(!f.form.isRecoveryCopyDue());
    QVERIFY(!QFile::exists(copy + u"/projekt.vtf"_s));

    f.form.title.setText(u"x"_s);
    QVERIFY(f.form.isRecoveryCopyDue());
    QVERIFY(waitForCopy(f));
    QVERIFY(QFile::exists(copy + u"/projekt.vtf"_s));
    QCOMPARE(fileBytes(copy + u"/name"_s), m_project.toUtf8());

    // Undone to the saved state, the copy has nothing to keep; saved, neither.
    f.form.undo();
    QVERIFY(!QFile::exists(copy + u"/projekt.vtf"_s));
    f.form.title.setText(u"y"_s);
    QVERIFY(waitForCopy(f));
    f.save(m_project);
    QVERIFY(!QFile::exists(copy + u"/projekt.vtf"_s));
    // A clean close takes the copy's folder with it.
    f.form.title.setText(u"z"_s);
    f.dialogs.questionAnswers.append(u"Verwerfen"_s);
    f.form.exitButton.click();
    QVERIFY(f.form.isCloseRequested());
}

void TestRecovery::killedWindowIsRestoredExactly() {
    FormFixture expected;
    expected.load(m_project);
    change(expected);
    const QString state = stateOf(expected);

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The window that crashes: it changes the project, waits for its copy, and is killed.
        FormFixture f;
        f.form.enableRecovery(m_folder);
        f.load(m_project);
        change(f);
        waitForCopy(f);
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    FormFixture f;
    f.dialogs.questionAnswers.append(u"Wiederherstellen"_s);
    f.form.enableRecovery(m_folder);
    QCOMPARE(f.shown(),
             QStringList{u"question: Vintrel wurde nicht ordnungsgemäß beendet. Sollen die nicht gespeicherten "
                         u"Änderungen an %1 wiederhergestellt werden? [Wiederherstellen|Verwerfen]"_s.arg(m_project)});
    QCOMPARE(stateOf(f), state);
    QVERIFY(f.form.isModified());
    QVERIFY(f.form.windowTitle().startsWith(u"p.vtf[*]"_s));
    // The restored project is where undo stops.
    f.form.undo();
    QCOMPARE(stateOf(f), state);
    QVERIFY(f.form.isModified());
    // The old copy is gone; the window's own holds the project now, and a save goes to the project's file.
    QCOMPARE(copiesIn(m_folder).size(), 1);
    f.dialogs.questionAnswers.append(u"Speichern"_s);
    f.form.exitButton.click();
    QVERIFY(f.form.isCloseRequested());
    FormFixture reloaded;
    reloaded.load(m_project);
    QCOMPARE(stateOf(reloaded), state);
}

void TestRecovery::discardedOrPostponed_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Verwerfen removes it") << u"Verwerfen"_s << false;
    QTest::newRow("Escape keeps it for the next start") << QString() << true;
}

void TestRecovery::discardedOrPostponed() {
    QFETCH(QString, answer);
    QFETCH(bool, kept);
    {
        // A window that goes without being asked, with unsaved work: its copy stays behind, unlocked.
        FormFixture gone;
        gone.form.enableRecovery(m_folder);
        gone.form.title.setText(u"verloren?"_s);
        gone.form.writeRecoveryCopy();
    }
    QCOMPARE(copiesIn(m_folder).size(), 1);
    const QString left = copiesIn(m_folder).front();
    FormFixture f;
    if (!answer.isEmpty())
        f.dialogs.questionAnswers.append(answer);
    f.form.enableRecovery(m_folder);
    QCOMPARE(f.shown().size(), 1);
    QVERIFY(f.shown().front().contains(u"an einem neuen Projekt"_s));
    QVERIFY(!f.form.isModified());
    QCOMPARE(copiesIn(m_folder).contains(left), kept);
}

void TestRecovery::runningWindowKeepsItsCopy() {
    FormFixture first;
    first.form.enableRecovery(m_folder);
    first.form.title.setText(u"in Arbeit"_s);
    first.form.writeRecoveryCopy();
    FormFixture second;
    second.form.enableRecovery(m_folder);
    QCOMPARE(second.shown(), QStringList());
    QCOMPARE(copiesIn(m_folder).size(), 2);
}

void TestRecovery::damagedCopyIsReportedAndKept() {
    const QString copy = m_folder + u"/fenster-1-kaputt"_s;
    QVERIFY(QDir().mkpath(copy));
    // A second level under nothing: the outline cannot be read.
    QVERIFY(putFile(copy + u"/projekt.vtf"_s, "A\r\n\t\t\tB\r\n"));
    QVERIFY(putFile(copy + u"/projekt.vtr"_s, "A;a;;no\r\nB;b;;no\r\n"));
    FormFixture f;
    f.dialogs.questionAnswers.append(u"Wiederherstellen"_s);
    f.form.enableRecovery(m_folder);
    QCOMPARE(f.errors().size(), 1);
    QVERIFY(QFile::exists(copy + u"/projekt.vtf"_s));
    // Offered again at the next start.
    FormFixture next;
    next.form.enableRecovery(m_folder);
    QCOMPARE(next.shown().filter(u"question"_s).size(), 1);
}

QTEST_GUILESS_MAIN(TestRecovery)
#include "tst_recovery.moc"
