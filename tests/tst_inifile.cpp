// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp1252.h"
#include "core/error.h"
#include "core/project/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vintrel;

// Checks how IniFile reads settings bytes, writes values back and deals with files on disk. The
// reading rows look up one key in section Main of a fixed piece of text, and the metatype
// declaration lets their optional result travel as a table column. The writing tests compare the
// whole byte output, so a change to a neighbouring line or its line end shows up as well. The last
// test goes through a temporary folder and covers an absent file, an unreadable path and a failing
// write. Each test builds its own IniFile objects, so no state passes between them.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestIniFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds the data function by its name: it runs reading_data() first, then calls
    // reading() once per row. Both names have to change together.
    void reading_data();
    void reading();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();
    void lineBreaksNeverStartALine();
    void writingKeepsEveryOtherLine_data();
    void writingKeepsEveryOtherLine();
    void severalWrites_data();
    void severalWrites();
    void files();
};

void TestIniFile::reading_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::optional<QString>>("expected");

    // An empty optional means the key was not found. That differs from the rows expecting an empty
    // text, where the key exists with nothing after its equals sign.
    const std::optional<QString> missing;
    QTest::newRow("plain") << QByteArray("[Main]\r\nkey=value\r\n") << u"key"_s << std::optional<QString>(u"value"_s);
    QTest::newRow("case of section and key")
        << QByteArray("[mAIN]\r\nKey=v\r\n") << u"kEY"_s << std::optional<QString>(u"v"_s);
    // Blanks and tabs are trimmed around both key and value, while the blank inside "a b" stays.
    QTest::newRow("blanks around") << QByteArray("[Main]\r\n \tkey \t=  a b \t\r\n") << u"key"_s
                                   << std::optional<QString>(u"a b"_s);
    // The order matters here: the outer blanks go first, then the quotes, and the blanks inside
    // the quotes survive. Trimming again after unquoting would give "a" instead of "  a  ".
    QTest::newRow("double quotes") << QByteArray("[Main]\r\nkey= \"  a  \" \r\n") << u"key"_s
                                   << std::optional<QString>(u"  a  "_s);
    QTest::newRow("single quotes") << QByteArray("[Main]\r\nkey='x'\r\n") << u"key"_s << std::optional<QString>(u"x"_s);
    QTest::newRow("one pair only") << QByteArray("[Main]\r\nkey=\"\"x\"\"\r\n") << u"key"_s
                                   << std::optional<QString>(u"\"x\""_s);
    // A pair needs the same character at both ends, so a double quote closed by a single one stays
    // in the value.
    QTest::newRow("unmatched quotes") << QByteArray("[Main]\r\nkey=\"x'\r\n") << u"key"_s
                                      << std::optional<QString>(u"\"x'"_s);
    // A lone quote is both the first and the last character, so unquoting has to ask for at least
    // two characters before it takes a pair off.
    QTest::newRow("lone quote") << QByteArray("[Main]\r\nkey=\"\r\n") << u"key"_s << std::optional<QString>(u"\""_s);
    QTest::newRow("empty quotes") << QByteArray("[Main]\r\nkey=\"\"\r\n") << u"key"_s << std::optional<QString>(u""_s);
    QTest::newRow("empty value") << QByteArray("[Main]\r\nkey=\r\n") << u"key"_s << std::optional<QString>(u""_s);
    QTest::newRow("equals in value") << QByteArray("[Main]\r\nkey=a=b\r\n") << u"key"_s
                                     << std::optional<QString>(u"a=b"_s);
    QTest::newRow("first duplicate key") << QByteArray("[Main]\r\nkey=1\r\nKEY=2\r\n") << u"key"_s
                                         << std::optional<QString>(u"1"_s);
    // The search ends with the first Main section even though the key is not there. A second
    // section of the same name is not merged in, so key=2 stays out of reach.
    QTest::newRow("first duplicate section") << QByteArray("[Main]\r\na=1\r\n[main]\r\nkey=2\r\n") << "key" << missing;
    QTest::newRow("other section") << QByteArray("[Other]\r\nkey=1\r\n[Main]\r\n") << "key" << missing;
    QTest::newRow("before any section") << QByteArray("key=1\r\n[Main]\r\n") << "key" << missing;
    QTest::newRow("comment") << QByteArray("[Main]\r\n;key=1\r\n") << "key" << missing;
    QTest::newRow("no equals sign") << QByteArray("[Main]\r\nkey\r\n") << "key" << missing;
    QTest::newRow("missing key") << QByteArray("[Main]\r\na=1\r\n") << "key" << missing;
    QTest::newRow("header with blanks") << QByteArray("  [ Main ]  \r\nkey=1\r\n") << u"key"_s
                                        << std::optional<QString>(u"1"_s);
    QTest::newRow("LF only") << QByteArray("[Main]\na=1\nkey=2\n") << u"key"_s << std::optional<QString>(u"2"_s);
    // A lone CR ends a line too; otherwise the whole file would be one line and the header would
    // not be recognised.
    QTest::newRow("CR only") << QByteArray("[Main]\ra=1\rkey=2\r") << u"key"_s << std::optional<QString>(u"2"_s);
    QTest::newRow("no final line end") << QByteArray("[Main]\r\nkey=2") << u"key"_s << std::optional<QString>(u"2"_s);
    // 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this row tells
    // the two decodings apart.
    QTest::newRow("Windows-1252") << QByteArray("[Main]\r\nkey=\xC4\x80\xFC\r\n") << "key"
                                  << std::optional<QString>(u"Ä€ü"_s);
    QTest::newRow("cut to 1023") << "[Main]\r\nkey=" + QByteArray(1100, 'x') + "\r\n"
                                 << "key" << std::optional<QString>(QString(1023, u'x'));
    // Between the equals sign and the line end stand 1025 characters. Cutting to 1023 before
    // unquoting would lose the closing quote and leave the opening one in the value, so the quotes
    // have to come off first.
    QTest::newRow("cut after the quotes") << "[Main]\r\nkey=\"" + QByteArray(1023, 'x') + "\"\r\n"
                                          << "key" << std::optional<QString>(QString(1023, u'x'));
}

void TestIniFile::reading() {
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(std::optional<QString>, expected);
    QCOMPARE(IniFile(file).value(u"Main", key), expected);
}

void TestIniFile::writtenValuesReadBack_data() {
    QTest::addColumn<QString>("value");

    QTest::newRow("empty") << "";
    QTest::newRow("plain") << "Arial";
    // Reading trims blanks outside quotes, so a value with blanks at its ends comes back whole
    // only if it is written in a form that shields them.
    QTest::newRow("leading blanks") << "  x";
    QTest::newRow("trailing blank") << "x ";
    QTest::newRow("tab") << "\t";
    // Reading takes off one pair of quotes, so a value that carries its own pair must be written
    // with something more around it.
    QTest::newRow("double quoted") << "\"x\"";
    QTest::newRow("single quoted") << "'x'";
    QTest::newRow("quote alone") << "\"";
    QTest::newRow("quote at one end") << "\"x";
    QTest::newRow("blank and quote") << " a\"";
    QTest::newRow("equals and brackets") << "[Main]=1";
    QTest::newRow("semicolon") << ";x";
    QTest::newRow("Windows-1252") << u"Grüße €"_s;
    // This is the longest value that reading returns in full; one more character would come back
    // cut.
    QTest::newRow("1023 characters") << QString(1023, u'y');
}

void TestIniFile::writtenValuesReadBack() {
    QFETCH(QString, value);
    // The empty start makes setValue() add both section and key, the second start makes it replace
    // an existing line.
    for (const QByteArray& before : {QByteArray(), QByteArray("[Main]\r\nkey=old\r\n")}) {
        IniFile ini(before);
        ini.setValue(u"Main"_s, u"key"_s, value);
        QCOMPARE(ini.value(u"Main", u"key"), value);
        // The value is read from the object itself first and then from its bytes parsed anew,
        // because only the second way goes through quoting and encoding.
        QCOMPARE(IniFile(ini.toBytes()).value(u"Main", u"key"), value);
    }
}

// CR and LF are dropped from a written value. Kept as they are, "[Other]" would open a new section
// here and b=1 would become a key in it.
void TestIniFile::lineBreaksNeverStartALine() {
    IniFile ini;
    ini.setValue(u"Main"_s, u"key"_s, u"a\r\n[Other]\nb=1\rc"_s);
    QCOMPARE(ini.toBytes(), QByteArray("[Main]\r\nkey=a[Other]b=1c\r\n"));
    QCOMPARE(IniFile(ini.toBytes()).value(u"Other", u"b"), std::nullopt);
}

void TestIniFile::writingKeepsEveryOtherLine_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("replaced where it stands")
        << QByteArray("[A]\r\nk=1\r\n[Main]\r\n  K = old \r\nother=2\n\r\n; note\r\n") << "k"
        << QByteArray("[A]\r\nk=1\r\n[Main]\r\nk=new\r\nother=2\n\r\n; note\r\n");
    // The new line takes over the LF of the line it replaces, and the last line stays without a
    // line end because it was not touched.
    QTest::newRow("line end of the line kept")
        << QByteArray("[Main]\nk=1\nx=2") << "k" << QByteArray("[Main]\nk=new\nx=2");
    // The new key goes directly after a=1, in front of the blank line that separates the sections,
    // not directly in front of [B].
    QTest::newRow("appended after the section's last key")
        << QByteArray("[Main]\r\na=1\r\n\r\n[B]\r\nb=2\r\n") << "c"
        << QByteArray("[Main]\r\na=1\r\nc=new\r\n\r\n[B]\r\nb=2\r\n");
    QTest::newRow("section without keys")
        << QByteArray("[Main]\r\n[B]\r\n") << "c" << QByteArray("[Main]\r\nc=new\r\n[B]\r\n");
    // The open last line has to be closed with CR LF first, or the new key would run on as
    // "a=1c=new".
    QTest::newRow("after a last line without line end")
        << QByteArray("[Main]\r\na=1") << "c" << QByteArray("[Main]\r\na=1\r\nc=new\r\n");
    QTest::newRow("section appended") << QByteArray("junk\r\n[B]\r\nb=2") << "c"
                                      << QByteArray("junk\r\n[B]\r\nb=2\r\n[Main]\r\nc=new\r\n");
    QTest::newRow("empty file") << QByteArray() << "c" << QByteArray("[Main]\r\nc=new\r\n");
    // Reading takes the first duplicate, so the first one must be replaced for the new value to be
    // seen.
    QTest::newRow("first duplicate replaced")
        << QByteArray("[Main]\r\nk=1\r\nk=2\r\n") << "k" << QByteArray("[Main]\r\nk=new\r\nk=2\r\n");
    // The first section gets the key although the second already has c, since a lookup does not go
    // beyond the first.
    QTest::newRow("first duplicate section") << QByteArray("[Main]\r\na=1\r\n[MAIN]\r\nc=0\r\n") << "c"
                                             << QByteArray("[Main]\r\na=1\r\nc=new\r\n[MAIN]\r\nc=0\r\n");
}

void TestIniFile::writingKeepsEveryOtherLine() {
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);
    IniFile ini(before);
    ini.setValue(u"Main"_s, key, u"new"_s);
    QCOMPARE(ini.toBytes(), after);
    QCOMPARE(IniFile(after).value(u"Main", key), QString(u"new"_s));
}

void TestIniFile::severalWrites_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("writes"); // section, key, value, section, key, value, ...
    QTest::addColumn<QByteArray>("after");

    // Four writes end in two lines, and each line keeps the key spelling of its first write: b=1
    // and then B=2 give b=2, a=1 and then A=2 give a=2.
    QTest::newRow("last write of a key wins")
        << QByteArray("[Main]\r\na=0\r\n") << QStringList{u"Main"_s, u"b"_s, u"1"_s, u"Main"_s, u"a"_s, u"1"_s,
                                                          u"main"_s, u"B"_s, u"2"_s, u"Main"_s, u"A"_s, u"2"_s}
        << QByteArray("[Main]\r\na=2\r\nb=2\r\n");
    // Replacements and additions in three sections, one of them ending the file without a line end, and a new
    // section: each lands in its place and the lines between them stay as they were.
    QTest::newRow("several sections")
        << QByteArray("; top\n[A]\r\nx=1\r\n\r\n[Main]\r\nk=1\r\n;c\r[B]\r\ny=2")
        << QStringList{u"B"_s,    u"z"_s, u"3"_s, u"Main"_s, u"m"_s, u"2"_s, u"C"_s, u"c"_s, u"4"_s,
                       u"Main"_s, u"k"_s, u"5"_s, u"A"_s,    u"x"_s, u"6"_s, u"B"_s, u"y"_s, u"7"_s}
        << QByteArray("; top\n[A]\r\nx=6\r\n\r\n[Main]\r\nk=5\r\nm=2\r\n;c\r[B]\r\ny=7\r\nz=3\r\n[C]\r\nc=4\r\n");
}

void TestIniFile::severalWrites() {
    QFETCH(QByteArray, before);
    QFETCH(QStringList, writes);
    QFETCH(QByteArray, after);
    IniFile ini(before);
    // Three entries make one write; the bound stops the loop before an incomplete group at the
    // end.
    for (qsizetype i = 0; i + 2 < writes.size(); i += 3)
        ini.setValue(writes[i], writes[i + 1], writes[i + 2]);
    QCOMPARE(ini.toBytes(), after);
}

void TestIniFile::files() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // A file that does not exist counts as empty settings, not as unreadable, so a first start
    // without a file is no error.
    const IniFile missing = IniFile::fromFile(dir.filePath(u"none.vts"_s));
    QVERIFY(!missing.isUnreadable());
    QCOMPARE(missing.value(u"Main", u"a"), std::nullopt);
    // A folder exists but cannot be read as a file, which separates this case from the absent file
    // above.
    QVERIFY(IniFile::fromFile(dir.path()).isUnreadable());

    const QString path = dir.filePath(u"s.vts"_s);
    IniFile ini;
    ini.setValue(u"Main"_s, u"a"_s, u"ä"_s);
    ini.write(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw bytes are compared because a read through IniFile would also succeed if writing and
    // reading shared the same wrong encoding. In Windows-1252 the letter is the single byte 0xE4.
    QCOMPARE(file.readAll(), QByteArray("[Main]\r\na=\xE4\r\n"));
    QCOMPARE(IniFile::fromFile(path).value(u"Main", u"a"), u"ä"_s);

    // A folder that is a regular file cannot hold anything, whoever runs the test.
    const QString blocked = path + u"/x.vts"_s;
    // If write() returns normally, QFAIL records the failure and leaves the test, so the
    // comparison in the handler runs just for a thrown Error.
    try {
        ini.write(blocked);
        QFAIL("no error");
    } catch (const Error& error) {
        QCOMPARE(error.message(), u"nach "_s + blocked + u" kann nicht geschrieben werden"_s);
    }
}

// This main function creates a QCoreApplication and needs no window system. The moc include below
// it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
