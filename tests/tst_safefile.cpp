// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/menu/menutree.h"
#include "core/safefile.h"
#include "form/mainform.h"
#include "formfixture.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// Below the limit every file of a fresh window fits, the default settings file included.
constexpr rlim_t kFileSizeLimit = 700;

// Runs `action` in a child process whose files may not grow beyond kFileSizeLimit bytes, as on a full
// disk, and gives back what it printed.
QByteArray inFullDiskChild(const std::function<QByteArray()>& action) {
    // The child's result travels back over this pipe, since nothing it changes in memory after the
    // fork reaches the parent.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "<no pipe>";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        // By default SIGXFSZ kills a process that writes past its file size limit. Ignored, it
        // lets the write fail with an error instead, which is what the code under test would see
        // on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // Set after the fork, so the limit binds the child alone and the parent can go on writing
        // files of any size. It counts for regular files, not for the pipe, so a result longer
        // than 700 bytes still gets through.
        const rlimit limit{kFileSizeLimit, kFileSizeLimit};
        QByteArray result = ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? action() : QByteArray("<no limit>");
        const char* data = result.constData();
        // One write may take fewer bytes than it was offered, so the rest is offered again until
        // nothing is left or the pipe fails.
        for (qsizetype left = result.size(); left > 0;) {
            const ssize_t n = ::write(pipeEnds[1], data, static_cast<std::size_t>(left));
            if (n <= 0)
                break;
            data += n;
            left -= n;
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray output;
    char buffer[4096];
    // Reading ends when the last write end is closed, which is why the parent gave up its own just
    // before; kept open, it would make this loop wait forever. Reading also has to come before
    // waitpid: a child whose output fills the pipe cannot exit until somebody empties it.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A crash must not pass for an empty result, so it gets a text of its own that no expected
    // message equals.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<child died>";
    return output;
}

// Joins the dialogs in the order shown, one "kind: text" per line, for example "error:
// Stream-Write-Fehler.". The bytes are UTF-8 because they cross the pipe; the parent decodes them
// the same way.
QByteArray shownTexts(const ScriptedDialogs& dialogs) {
    QStringList texts;
    for (const auto& shown : dialogs.shown)
        texts.append(shown.kind + u": "_s + shown.text);
    return texts.join(u'\n').toUtf8();
}

} // namespace

class TestSafeFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions, so they can rely on the
    // folder being there.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void specialTargets_data();
    void specialTargets();
    void laterFileOfSamePathWins();

private:
    // Shared by all tests and data rows and removed with the test object. What one row makes is
    // still there for the next, so each row derives its own name from its data tag.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

void TestSafeFile::fullDiskKeepsOldFile_data() {
    QTest::addColumn<QString>("writer");
    // Length in characters of the one oversized text. Even the smaller size, 1024, is above
    // kFileSizeLimit, so both sizes must fail.
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("message");

    // Below and above the 16 KiB that Qt keeps in its buffer before it writes anything.
    for (const int size : {1024, 100 * 1024}) {
        const QByteArray kib = QByteArray::number(size / 1024) + " KiB";
        QTest::newRow("page " + kib) << "page" << size << "page.htm"
                                     << "error: Stream-Write-Fehler.";
        QTest::newRow("outline " + kib) << "outline" << size << "p.vtf"
                                        << "error: Stream-Write-Fehler.";
        QTest::newRow("record list " + kib) << "record list" << size << "p.vtr"
                                            << "error: Stream-Write-Fehler.";
        // The one message that names a file: %1 becomes the path of `failing`. The other messages
        // have no placeholder, so there `failing` has no effect on the comparison.
        QTest::newRow("settings " + kib) << "settings" << size << "p.vts"
                                         << "error: nach %1 kann nicht geschrieben werden.";
    }
}

void TestSafeFile::fullDiskKeepsOldFile() {
    QFETCH(QString, writer);
    QFETCH(int, size);
    QFETCH(QString, failing);
    QFETCH(QString, message);
    // The tag "record list 100 KiB" gives the folder "record_list_100_KiB". A folder per row is
    // needed because the listing at the end must find the four files and nothing else.
    const QString folder = path(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    QVERIFY(QDir().mkpath(folder));
    const QStringList names{u"page.htm"_s, u"p.vtf"_s, u"p.vtr"_s, u"p.vts"_s};
    for (const QString& name : names)
        QVERIFY(putFile(folder + u'/' + name, "old " + name.toLatin1()));

    // Runs in the child. It may use the locals by reference because the fork copied them, but only
    // the returned bytes and the files on disk are visible to the checks below.
    const QByteArray shown = inFullDiskChild([&] {
        FormFixture window;
        MainForm& form = window.form;
        // Only the file under test is larger than the limit.
        const QString big = QString(size, u'x');
        if (writer == u"page") {
            form.outputFile.setText(folder + u"/page.htm"_s);
            form.sourceText.setLines({big});
            window.dialogs.questionAnswers.append(u"Ersetzen"_s);
            form.saveSourceButton.click();
        } else {
            if (writer == u"outline") {
                // A single top-level entry with the oversized text, along with one short record
                // for it, so that the outline grows past the limit while the record list stays
                // small.
                MenuTree tree;
                tree.addChild(nullptr, big);
                form.project().replaceMenu(tree.takeContents(), {u"x;;;0"_s});
            } else if (writer == u"record list") {
                typeRecords(form.project(), {big});
            } else
                form.title.setText(big);
            window.dialogs.questionAnswers.append(u"Ersetzen"_s);
            window.save(folder + u"/p.vtf"_s);
        }
        // The old files are let go at the question; what follows it is under test.
        if (!window.dialogs.shown.empty() && window.dialogs.shown.front().text.contains(u" existiert bereits"_s))
            window.dialogs.shown.erase(window.dialogs.shown.begin());
        return shownTexts(window.dialogs);
    });
    // The whole text is compared, so a second dialog after the expected error fails the test as
    // well.
    QCOMPARE(QString::fromUtf8(shown), QString(message).replace(u"%1"_s, folder + u'/' + failing));
    // A failed project save leaves all three files as they were, not only the one that failed.
    for (const QString& name : names)
        QCOMPARE(fileBytes(folder + u'/' + name), "old " + name.toLatin1());
    // No temporary is left behind.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{u"p.vtf"_s, u"p.vtr"_s, u"p.vts"_s, u"page.htm"_s}));
}

namespace {

// Makes `kind` at `target`; false when this machine does not allow it.
bool makeTarget(const QString& kind, const QString& target) {
    const QByteArray name = QFile::encodeName(target);
    if (kind == u"missing")
        return true;
    if (kind == u"regular")
        return putFile(target, "old");
    if (kind == u"symlink to regular")
        return putFile(target + u".real"_s, "old") && QFile::link(target + u".real"_s, target);
    if (kind == u"dangling symlink")
        return QFile::link(target + u".real"_s, target);
    // The two links point at each other, so following either one never arrives at a file.
    if (kind == u"symlink loop")
        return QFile::link(target + u".other"_s, target) && QFile::link(target, target + u".other"_s);
    if (kind == u"directory")
        return QDir().mkpath(target);
    if (kind == u"fifo")
        return ::mkfifo(name.constData(), 0600) == 0;
    // Making a device node usually takes privileges an ordinary user lacks; the false that results
    // makes the caller skip the row rather than fail it.
    if (kind == u"character device")
        return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    return false;
}

// What `target` is now, symlinks not followed.
QString kindOf(const QString& target) {
    // lstat looks at the link itself. With stat, a link to a file would be reported as "regular"
    // and a test could not tell whether the link had been replaced.
    struct stat st {};
    if (::lstat(QFile::encodeName(target).constData(), &st) != 0)
        return u"missing"_s;
    if (S_ISLNK(st.st_mode))
        return u"symlink"_s;
    if (S_ISDIR(st.st_mode))
        return u"directory"_s;
    if (S_ISFIFO(st.st_mode))
        return u"fifo"_s;
    if (S_ISCHR(st.st_mode))
        return u"character device"_s;
    return u"regular"_s;
}

} // namespace

void TestSafeFile::specialTargets_data() {
    QTest::addColumn<bool>("inSet");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("kindAfter");
    QTest::addColumn<QString>("contentAt");

    // contentAt: where the new bytes end up, relative to the target ("" when nothing is written). A single file and a
    // file set (a site's pages) keep one rule.
    for (const bool inSet : {false, true}) {
        // Starts a row with its `inSet` column already filled, so each line below continues with
        // `kind`. In the second pass the tag gets a prefix, as in "set, directory", which keeps
        // tags and the paths made from them distinct.
        const auto row = [inSet](const char* name) -> QTestData& {
            return QTest::addRow("%s%s", inSet ? "set, " : "", name) << inSet;
        };
        row("missing") << u"missing"_s << true << u"regular"_s << QString();
        row("regular") << u"regular"_s << true << u"regular"_s << QString();
        row("symlink to regular") << u"symlink to regular"_s << true << u"symlink"_s << u".real"_s;
        row("dangling symlink") << u"dangling symlink"_s << true << u"symlink"_s << u".real"_s;
        // Nothing can be written through the loop, yet the link itself must survive, hence
        // "symlink" afterwards with no content to be found.
        row("symlink loop") << u"symlink loop"_s << false << u"symlink"_s << QString();
        row("directory") << u"directory"_s << false << u"directory"_s << QString();
        row("fifo with a reader") << u"fifo"_s << true << u"fifo"_s << QString();
        row("character device") << u"character device"_s << true << u"character device"_s << QString();
    }
}

void TestSafeFile::specialTargets() {
    QFETCH(bool, inSet);
    QFETCH(QString, kind);
    QFETCH(bool, written);
    QFETCH(QString, kindAfter);
    QFETCH(QString, contentAt);
    const QString target = path(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    if (!makeTarget(kind, target))
        QSKIP("this machine does not let the test make the target");
    const QByteArray bytes = "<html>\r\n</html>\r\n";

    QByteArray readBack;
    std::thread reader;
    // A fifo needs a reader at the other end before it can be opened for writing: a blocking open
    // waits for one, a non-blocking open fails. The thread therefore starts before the write.
    if (kind == u"fifo")
        reader = readFifoInto(target, readBack);
    QString error;
    try {
        if (inSet) {
            FileSet set;
            // The view and the span only point into `bytes`, which stays alive until after the
            // commit.
            const QByteArrayView piece(bytes);
            set.stage(target, std::span<const QByteArrayView>(&piece, 1), streamMessages(target).cannotCreate);
            set.commit(streamMessages(target).cannotCreate);
        } else {
            writeFileSafely(target, bytes, streamMessages(target));
        }
    } catch (const Error& e) {
        // Caught here so that control reaches the join below; destroying a thread that is still
        // joinable would end the whole program.
        error = e.message();
    }
    // Has to come before the first QCOMPARE, which returns from the function on failure, and
    // before `readBack` is read, since the thread fills it.
    if (reader.joinable())
        reader.join();

    QCOMPARE(error, written ? QString() : u"Datei %1 kann nicht erstellt werden"_s.arg(target));
    QCOMPARE(kindOf(target), kindAfter);
    if (kind == u"fifo")
        QCOMPARE(readBack, bytes);
    else if (kindAfter == u"regular" || kindAfter == u"symlink")
        QCOMPARE(fileBytes(target + contentAt), written ? bytes : QByteArray("<none>"));
    // Here links are followed, unlike in kindOf: a dangling symlink counts as a regular file once
    // the write has created what it points to, while the loop never does.
    QCOMPARE(isRegularFile(target), kindAfter == u"regular" || (kindAfter == u"symlink" && written));
}

void TestSafeFile::laterFileOfSamePathWins() {
    const QString first = path(u"together.vtf"_s);
    const QString second = path(u"together.vtr"_s);
    QVERIFY(putFile(first, "old"));
    // A directory in the place of the second file makes that one fail while the first could be
    // written.
    QVERIFY(QDir().mkpath(second));
    std::vector<StagedFile> files;
    files.emplace_back(first, "first", streamMessages(first));
    files.emplace_back(second, "second", streamMessages(second));
    QString error;
    try {
        writeFilesTogether(std::move(files));
    } catch (const Error& e) {
        error = e.message();
    }
    // The second cannot be created, so the first is not put in place either.
    QCOMPARE(error, u"Datei %1 kann nicht erstellt werden"_s.arg(second));
    QCOMPARE(fileBytes(first), QByteArray("old"));

    // The vector was moved from, so it is cleared to start from a known empty state.
    files.clear();
    files.emplace_back(first, "first", streamMessages(first));
    files.emplace_back(first, "last", streamMessages(first));
    writeFilesTogether(std::move(files));
    QCOMPARE(fileBytes(first), QByteArray("last"));
    // The two are the file and the directory; a leftover whose name begins with "together" would
    // raise the count.
    QCOMPARE(QDir(m_dir.path()).entryList({u"together*"_s}, QDir::AllEntries | QDir::Hidden).size(), 2);
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
