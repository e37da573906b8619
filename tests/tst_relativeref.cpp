// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/menu/relativeref.h"

#include <QTest>

using namespace Qt::StringLiterals;
using vintrel::PathStyle;
using vintrel::relativeReference;

// Feeds relativeReference an output file and a picked path and compares the answer with the text
// written in the row. Each _data slot fills a table that Qt Test replays row by row through the
// slot of the same name, so the column names and the QFETCH names must agree. The style is passed
// explicitly there, which lets the Windows and the POSIX rules both run on either platform; the
// last slot omits it and checks the default. Rows share no state, so their order is free.
class TestRelativeRef : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowsForm_data();
    void windowsForm();
    void posixForm_data();
    void posixForm();
    void deepFolders_data();
    void deepFolders();
    void nativeFollowsPlatform();
};

namespace {

// Must run before the first newRow of a table, as Qt Test needs the columns first.
// deepFolders_data adds its own columns because its rows begin with the style.
void addColumns() {
    QTest::addColumn<QString>("outputFile");
    QTest::addColumn<QString>("pickedPath");
    QTest::addColumn<QString>("expected");
}

// n folders named d0, d1, ... joined by sep, with a leading and a trailing sep.
QString deepFolder(int n, QChar sep) {
    // Starting from the separator gives the leading one: for n = 2 and "/" the result is
    // "/d0/d1/", for n = 0 just "/".
    QString folder = sep;
    for (int i = 0; i < n; ++i)
        folder += u"d"_s + QString::number(i) + sep;
    return folder;
}

// Builds the expected way up: "../" repeated 3 times gives "../../../", and n = 0 gives an empty
// text.
QString repeated(const QString& text, int n) {
    QString result;
    for (int i = 0; i < n; ++i)
        result += text;
    return result;
}

} // namespace

// Where no relative way exists, the expected text is the picked path itself, unchanged.
void TestRelativeRef::windowsForm_data() {
    addColumns();
    const QString o = u"C:\\web\\index.htm"_s;
    QTest::newRow("same folder") << o << u"C:\\web\\page.htm"_s << u"page.htm"_s;
    QTest::newRow("sub folder") << o << u"C:\\web\\sub\\page.htm"_s << u"sub\\page.htm"_s;
    // Each folder of the output file that the picked path does not share costs one "..": here
    // "web" is left and nothing is entered.
    QTest::newRow("parent") << o << u"C:\\page.htm"_s << u"..\\page.htm"_s;
    // Drive and folders match without regard to case, so "c:\WEB\" equals "C:\web\" and only
    // "img\a.htm" remains.
    QTest::newRow("case of drive and part") << o << u"c:\\WEB\\img\\a.htm"_s << u"img\\a.htm"_s;
    QTest::newRow("other drive") << o << u"D:\\x\\a.htm"_s << u"D:\\x\\a.htm"_s;
    QTest::newRow("sibling folder") << u"C:\\web\\de\\index.htm"_s << u"C:\\web\\img\\a.htm"_s << u"..\\img\\a.htm"_s;
    // "C:\a\" is shared. Leaving "c" and "b" gives two "..", then "x\y\" is entered.
    QTest::newRow("two levels up and down")
        << u"C:\\a\\b\\c\\index.htm"_s << u"C:\\a\\x\\y\\f.htm"_s << u"..\\..\\x\\y\\f.htm"_s;
    // Case is ignored only for comparing; the part that is returned keeps the spelling of the
    // picked path.
    QTest::newRow("file name case kept") << o << u"C:\\Web\\Pics\\P.HTM"_s << u"Pics\\P.HTM"_s;
    QTest::newRow("output without folder") << u"index.htm"_s << u"C:\\web\\a.htm"_s << u"C:\\web\\a.htm"_s;
    QTest::newRow("empty output") << QString() << u"C:\\web\\a.htm"_s << u"C:\\web\\a.htm"_s;
    // ":" ends a folder as "\" does.
    QTest::newRow("drive-relative output") << u"C:index.htm"_s << u"C:\\web\\a.htm"_s << u"web\\a.htm"_s;
    // Only "\" and ":" separate; callers hand over native separators.
    QTest::newRow("forward slash is no separator") << o << u"C:\\web\\img/a.htm"_s << u"img/a.htm"_s;

    // For network paths the server and share together take the place of the drive. A way up can
    // reach the share root, but another share on the same server is as far away as another drive.
    const QString share = u"\\\\srv\\share\\web\\index.htm"_s;
    QTest::newRow("same share") << share << u"\\\\srv\\share\\web\\img\\a.htm"_s << u"img\\a.htm"_s;
    QTest::newRow("same share, case") << share << u"\\\\SRV\\Share\\WEB\\a.htm"_s << u"a.htm"_s;
    QTest::newRow("share root file") << share << u"\\\\srv\\share\\a.htm"_s << u"..\\a.htm"_s;
    QTest::newRow("output in share root")
        << u"\\\\srv\\share\\index.htm"_s << u"\\\\srv\\share\\web\\a.htm"_s << u"web\\a.htm"_s;
    QTest::newRow("other share") << share << u"\\\\srv\\other\\web\\a.htm"_s << u"\\\\srv\\other\\web\\a.htm"_s;
    QTest::newRow("other server") << share << u"\\\\box\\share\\web\\a.htm"_s << u"\\\\box\\share\\web\\a.htm"_s;
    QTest::newRow("share against drive") << share << u"C:\\web\\a.htm"_s << u"C:\\web\\a.htm"_s;
    // "\\srv\" has no backslash after a share name: its drive is "\\srv", not the drive of any share.
    QTest::newRow("server root vs share")
        << u"\\\\srv\\index.htm"_s << u"\\\\srv\\share\\a.htm"_s << u"\\\\srv\\share\\a.htm"_s;
    QTest::newRow("server root, same") << u"\\\\srv\\index.htm"_s << u"\\\\srv\\a.htm"_s << u"a.htm"_s;
}

void TestRelativeRef::windowsForm() {
    QFETCH(QString, outputFile);
    QFETCH(QString, pickedPath);
    QFETCH(QString, expected);
    QCOMPARE(relativeReference(outputFile, pickedPath, PathStyle::Windows), expected);
}

void TestRelativeRef::posixForm_data() {
    addColumns();
    const QString o = u"/web/index.htm"_s;
    QTest::newRow("same folder") << o << u"/web/page.htm"_s << u"page.htm"_s;
    QTest::newRow("sub folder") << o << u"/web/sub/page.htm"_s << u"sub/page.htm"_s;
    QTest::newRow("parent") << o << u"/page.htm"_s << u"../page.htm"_s;
    QTest::newRow("sibling folder") << u"/web/de/index.htm"_s << u"/web/img/a.htm"_s << u"../img/a.htm"_s;
    // Unlike under Windows, "Img" and "img" are two folders here: one is left and the other
    // entered.
    QTest::newRow("case differs") << u"/web/Img/index.htm"_s << u"/web/img/a.htm"_s << u"../img/a.htm"_s;
    QTest::newRow("case differs at top") << o << u"/WEB/a.htm"_s << u"../WEB/a.htm"_s;
    QTest::newRow("empty output") << QString() << u"/web/a.htm"_s << u"/web/a.htm"_s;
    QTest::newRow("output without folder") << u"index.htm"_s << u"/web/a.htm"_s << u"/web/a.htm"_s;
    // An absolute and a relative path have no common start to count from, so in this row and the
    // next the picked path comes back whole.
    QTest::newRow("relative output, absolute file") << u"web/index.htm"_s << u"/web/a.htm"_s << u"/web/a.htm"_s;
    QTest::newRow("absolute output, relative file") << o << u"web/a.htm"_s << u"web/a.htm"_s;
    // Two relative paths are taken to start in the same folder: "site" is shared, "de" is left,
    // "img" is entered.
    QTest::newRow("both relative") << u"site/de/index.htm"_s << u"site/img/a.htm"_s << u"../img/a.htm"_s;
    QTest::newRow("doubled slashes in output") << u"/web//img//index.htm"_s << u"/web/a.htm"_s << u"../a.htm"_s;
    QTest::newRow("doubled slashes in file") << o << u"//web///img//a.htm"_s << u"img/a.htm"_s;
    QTest::newRow("dot parts") << u"/web/./de/index.htm"_s << u"/web/de/./a.htm"_s << u"a.htm"_s;
    QTest::newRow("dot-dot in output") << u"/web/de/../index.htm"_s << u"/web/img/a.htm"_s << u"img/a.htm"_s;
    // Dot-dot parts are resolved before comparing: "/web/x/../../img/" becomes "/img/", which from
    // "/web/" is "../img/".
    QTest::newRow("dot-dot in file") << o << u"/web/x/../../img/a.htm"_s << u"../img/a.htm"_s;
    // Nothing lies above the root, so a ".." there is dropped and "/../web/" equals "/web/".
    QTest::newRow("dot-dot above root") << u"/../web/index.htm"_s << u"/web/a.htm"_s << u"a.htm"_s;
    // From "../site/" the way back to the start needs the start's own name, which the text does not hold.
    QTest::newRow("unresolvable dot-dot") << u"../site/index.htm"_s << u"a.htm"_s << u"a.htm"_s;
    QTest::newRow("shared leading dot-dot") << u"../site/index.htm"_s << u"../site/img/a.htm"_s << u"img/a.htm"_s;
    // One ".." leaves "site"; the file's own leading ".." cannot be resolved and is added, which
    // makes two.
    QTest::newRow("dot-dot left in file") << u"site/index.htm"_s << u"../a.htm"_s << u"../../a.htm"_s;
    // On Linux these are ordinary characters in a name.
    QTest::newRow("colon is no separator") << u"/web/c:index.htm"_s << u"/web/c:a.htm"_s << u"c:a.htm"_s;
    QTest::newRow("backslash is no separator") << o << u"/web/img\\a.htm"_s << u"img\\a.htm"_s;
}

void TestRelativeRef::posixForm() {
    QFETCH(QString, outputFile);
    QFETCH(QString, pickedPath);
    QFETCH(QString, expected);
    QCOMPARE(relativeReference(outputFile, pickedPath, PathStyle::Posix), expected);
}

void TestRelativeRef::deepFolders_data() {
    QTest::addColumn<PathStyle>("style");
    QTest::addColumn<QString>("outputFile");
    QTest::addColumn<QString>("pickedPath");
    QTest::addColumn<QString>("expected");

    // With 200 levels the folder text is 891 characters long, so a fixed buffer or a limit on the
    // depth would show up as a shortened result.
    const int depth = 200;
    const QString win = u"C:"_s + deepFolder(depth, u'\\');
    // mid(1) removes the leading separator: a reference into the folders starts with "d0", not
    // with "\d0".
    QTest::newRow("windows, into deep") << PathStyle::Windows << u"C:\\index.htm"_s << win + u"a.htm"_s
                                        << deepFolder(depth, u'\\').mid(1) + u"a.htm"_s;
    // All 200 folders have to be left, so the expected text holds exactly 200 "..\" before the
    // file name.
    QTest::newRow("windows, out of deep")
        << PathStyle::Windows << win + u"index.htm"_s << u"C:\\a.htm"_s << repeated(u"..\\"_s, depth) + u"a.htm"_s;
    QTest::newRow("windows, same deep") << PathStyle::Windows << win + u"index.htm"_s << win + u"x\\a.htm"_s
                                        << u"x\\a.htm"_s;

    const QString posix = deepFolder(depth, u'/');
    QTest::newRow("posix, into deep") << PathStyle::Posix << u"/index.htm"_s << posix + u"a.htm"_s
                                      << posix.mid(1) + u"a.htm"_s;
    QTest::newRow("posix, out of deep") << PathStyle::Posix << posix + u"index.htm"_s << u"/a.htm"_s
                                        << repeated(u"../"_s, depth) + u"a.htm"_s;
    QTest::newRow("posix, same deep") << PathStyle::Posix << posix + u"index.htm"_s << posix + u"x/a.htm"_s
                                      << u"x/a.htm"_s;
}

void TestRelativeRef::deepFolders() {
    QFETCH(PathStyle, style);
    QFETCH(QString, outputFile);
    QFETCH(QString, pickedPath);
    QFETCH(QString, expected);
    QCOMPARE(relativeReference(outputFile, pickedPath, style), expected);
}

void TestRelativeRef::nativeFollowsPlatform() {
#ifdef Q_OS_WIN
    QCOMPARE(relativeReference(u"C:\\web\\de\\index.htm"_s, u"C:\\web\\img\\a.htm"_s), u"..\\img\\a.htm"_s);
#else
    QCOMPARE(relativeReference(u"/web/de/index.htm"_s, u"/web/img/a.htm"_s), u"../img/a.htm"_s);
    // If case were ignored here, both files would seem to share a folder and the result would be
    // "a.htm".
    QCOMPARE(relativeReference(u"/web/Img/index.htm"_s, u"/web/img/a.htm"_s), u"../img/a.htm"_s);
#endif
}

QTEST_APPLESS_MAIN(TestRelativeRef)
#include "tst_relativeref.moc"
