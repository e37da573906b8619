// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/project/colornames.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// The message parseColorSetting raised, or a null string when it raised nothing.
QString conversionError(const QString& text) {
    // The converted value is discarded because only the throw matters here. An exception of
    // another type is not caught, so it cannot pass for a conversion message.
    try {
        (void)parseColorSetting(text);
    } catch (const Error& error) {
        return error.message();
    }
    // A text that converts after all yields this null string, which differs from each expected
    // message, so the comparison in invalidTextsRaiseConversionError fails instead of passing
    // unnoticed.
    return {};
}

} // namespace

// Checks colour settings in both directions: parseColorSetting turns a text into a 32-bit value,
// colorSettingText turns the value back into a name or a hex text. Qt Test calls a slot ending in
// _data first and then runs the slot of the same name once per row, so the column names there must
// agree with the QFETCH names.
class TestColorNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tableNamesRoundTrip_data();
    void tableNamesRoundTrip();
    void namesIgnoreAsciiCaseOnly_data();
    void namesIgnoreAsciiCaseOnly();
    void unnamedValuesWrittenAsHex_data();
    void unnamedValuesWrittenAsHex();
    void integerTextsReadAsColors_data();
    void integerTextsReadAsColors();
    void invalidTextsRaiseConversionError_data();
    void invalidTextsRaiseConversionError();
    void swatchConstantsMatchTable();

private:
    // Kept out of the slots because Qt Test would run it as a test of its own, and without a data
    // table its QFETCH calls would have nothing to fetch.
    void textReadsAndWritesBack();
};

// The rows carry their position too, so the order of colorNameTable is fixed as well as its
// contents.
void TestColorNames::tableNamesRoundTrip_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("pattern");

    // Sixteen plain colours, 25 system colours and clNone make up the 42 entries. The plain ones
    // hold red in the lowest byte: clRed is 0x000000FF and clBlue 0x00FF0000. The system ones run
    // without a gap from 0x80000000 to 0x80000018.
    const QList<QPair<QString, quint32>> expected{
        {u"clBlack"_s, 0x00000000u},         {u"clMaroon"_s, 0x00000080u},
        {u"clGreen"_s, 0x00008000u},         {u"clOlive"_s, 0x00008080u},
        {u"clNavy"_s, 0x00800000u},          {u"clPurple"_s, 0x00800080u},
        {u"clTeal"_s, 0x00808000u},          {u"clGray"_s, 0x00808080u},
        {u"clSilver"_s, 0x00C0C0C0u},        {u"clRed"_s, 0x000000FFu},
        {u"clLime"_s, 0x0000FF00u},          {u"clYellow"_s, 0x0000FFFFu},
        {u"clBlue"_s, 0x00FF0000u},          {u"clFuchsia"_s, 0x00FF00FFu},
        {u"clAqua"_s, 0x00FFFF00u},          {u"clWhite"_s, 0x00FFFFFFu},
        {u"clScrollBar"_s, 0x80000000u},     {u"clBackground"_s, 0x80000001u},
        {u"clActiveCaption"_s, 0x80000002u}, {u"clInactiveCaption"_s, 0x80000003u},
        {u"clMenu"_s, 0x80000004u},          {u"clWindow"_s, 0x80000005u},
        {u"clWindowFrame"_s, 0x80000006u},   {u"clMenuText"_s, 0x80000007u},
        {u"clWindowText"_s, 0x80000008u},    {u"clCaptionText"_s, 0x80000009u},
        {u"clActiveBorder"_s, 0x8000000Au},  {u"clInactiveBorder"_s, 0x8000000Bu},
        {u"clAppWorkSpace"_s, 0x8000000Cu},  {u"clHighlight"_s, 0x8000000Du},
        {u"clHighlightText"_s, 0x8000000Eu}, {u"clBtnFace"_s, 0x8000000Fu},
        {u"clBtnShadow"_s, 0x80000010u},     {u"clGrayText"_s, 0x80000011u},
        {u"clBtnText"_s, 0x80000012u},       {u"clInactiveCaptionText"_s, 0x80000013u},
        {u"clBtnHighlight"_s, 0x80000014u},  {u"cl3DDkShadow"_s, 0x80000015u},
        {u"cl3DLight"_s, 0x80000016u},       {u"clInfoText"_s, 0x80000017u},
        {u"clInfoBk"_s, 0x80000018u},        {u"clNone"_s, 0x1FFFFFFFu},
    };
    // The rows reach positions 0 to 41 only, so an entry added at the end of the table would go
    // unseen without this check. On a mismatch the macro returns before a row is added, and a
    // shorter table is not indexed past its end.
    QCOMPARE(colorNameTable().size(), std::size_t(42));
    for (int i = 0; i < expected.size(); ++i)
        QTest::newRow(qPrintable(expected[i].first)) << i << expected[i].first << expected[i].second;
}

void TestColorNames::tableNamesRoundTrip() {
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(quint32, pattern);
    // The same 32 bits read as signed: 0x80000005 becomes -2147483643.
    const auto value = static_cast<std::int32_t>(pattern);

    const ColorName& entry = colorNameTable()[static_cast<std::size_t>(position)];
    QCOMPARE(entry.name.toString(), name);
    QCOMPARE(entry.value, value);

    QCOMPARE(parseColorSetting(name), value);
    QCOMPARE(colorSettingText(value), name);
    // Reading ignores case but writing restores the table's spelling: CLBTNFACE reads as
    // 0x8000000F and comes back as clBtnFace.
    QCOMPARE(colorSettingText(parseColorSetting(name.toLower())), name);
    QCOMPARE(colorSettingText(parseColorSetting(name.toUpper())), name);
}

void TestColorNames::namesIgnoreAsciiCaseOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("pattern");
    QTest::addColumn<QString>("written");

    QTest::newRow("lower white") << u"clwhite"_s << 0x00FFFFFFu << u"clWhite"_s;
    QTest::newRow("mixed red") << u"cLrEd"_s << 0x000000FFu << u"clRed"_s;
    QTest::newRow("digits in name") << u"CL3DDKSHADOW"_s << 0x80000015u << u"cl3DDkShadow"_s;
    QTest::newRow("lower none") << u"clnone"_s << 0x1FFFFFFFu << u"clNone"_s;
}

void TestColorNames::namesIgnoreAsciiCaseOnly() { textReadsAndWritesBack(); }

// Values without a name are written as a dollar sign and eight upper-case hex digits, whatever
// their size.
void TestColorNames::unnamedValuesWrittenAsHex_data() {
    QTest::addColumn<quint32>("pattern");
    QTest::addColumn<QString>("written");

    QTest::newRow("rgb 12 34 56") << 0x00563412u << u"$00563412"_s;
    QTest::newRow("upper-case digits") << 0x00ABCDEFu << u"$00ABCDEF"_s;
    QTest::newRow("zero padded") << 0x00000001u << u"$00000001"_s;
    // All bits set is -1 as a signed value, yet the hex text shows the bit pattern and no minus
    // sign.
    QTest::newRow("minus one") << 0xFFFFFFFFu << u"$FFFFFFFF"_s;
    // One past clInfoBk (0x80000018), the last system colour in the table.
    QTest::newRow("past system colours") << 0x80000019u << u"$80000019"_s;
    QTest::newRow("int32 max") << 0x7FFFFFFFu << u"$7FFFFFFF"_s;
    // The lower three bytes equal those of clBlack. The name must still not be used, since the
    // lookup has to compare the full 32 bits.
    QTest::newRow("top byte set") << 0x01000000u << u"$01000000"_s;
}

void TestColorNames::unnamedValuesWrittenAsHex() {
    QFETCH(quint32, pattern);
    QFETCH(QString, written);
    const auto color = static_cast<std::int32_t>(pattern);

    QCOMPARE(colorSettingText(color), written);
    QCOMPARE(parseColorSetting(written), color);
}

// The written form depends on the value and not on how it was typed: $FF, 255 and +255 all come
// back as clRed.
void TestColorNames::integerTextsReadAsColors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("pattern");
    QTest::addColumn<QString>("written");

    QTest::newRow("hex rgb") << u"$00563412"_s << 0x00563412u << u"$00563412"_s;
    QTest::newRow("hex rgb short") << u"$563412"_s << 0x00563412u << u"$00563412"_s;
    QTest::newRow("$FF") << u"$FF"_s << 0x000000FFu << u"clRed"_s;
    QTest::newRow("255") << u"255"_s << 0x000000FFu << u"clRed"_s;
    QTest::newRow("+255") << u"+255"_s << 0x000000FFu << u"clRed"_s;
    QTest::newRow("blanks 255") << u"   255"_s << 0x000000FFu << u"clRed"_s;
    QTest::newRow("$000000ff") << u"$000000ff"_s << 0x000000FFu << u"clRed"_s;
    QTest::newRow("-1") << u"-1"_s << 0xFFFFFFFFu << u"$FFFFFFFF"_s;
    // The smallest signed value has the bits 0x80000000, which is clScrollBar.
    QTest::newRow("int32 min") << u"-2147483648"_s << 0x80000000u << u"clScrollBar"_s;
    QTest::newRow("decimal white") << u"16777215"_s << 0x00FFFFFFu << u"clWhite"_s;
}

void TestColorNames::integerTextsReadAsColors() { textReadsAndWritesBack(); }

// Shared by the name and the integer tables: a text read as a colour, and that colour written back.
void TestColorNames::textReadsAndWritesBack() {
    QFETCH(QString, text);
    QFETCH(quint32, pattern);
    QFETCH(QString, written);

    const std::int32_t color = parseColorSetting(text);
    QCOMPARE(color, static_cast<std::int32_t>(pattern));
    QCOMPARE(colorSettingText(color), written);
}

void TestColorNames::invalidTextsRaiseConversionError_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // One above the largest signed 32-bit value, 2147483647. As hex the same bits would be
    // accepted, as $80000019 is in the unnamed values.
    QTest::newRow("too large") << u"2147483648"_s << u"'2147483648' ist kein gültiger Integerwert"_s;
    QTest::newRow("nine hex digits") << u"$123456789"_s << u"'$123456789' ist kein gültiger Integerwert"_s;
    QTest::newRow("minus before $") << u"-$1"_s << u"'-$1' ist kein gültiger Integerwert"_s;
    QTest::newRow("minus after $") << u"$-1"_s << u"'$-1' ist kein gültiger Integerwert"_s;
    QTest::newRow("0x prefix") << u"0x1F"_s << u"'0x1F' ist kein gültiger Integerwert"_s;
    QTest::newRow("trailing blank") << u"255 "_s << u"'255 ' ist kein gültiger Integerwert"_s;
    // Leading blanks are skipped before a number, but a tab is not a blank in this rule.
    QTest::newRow("leading tab") << u"\t255"_s << u"'\t255' ist kein gültiger Integerwert"_s;
    QTest::newRow("empty") << QString() << u"'' ist kein gültiger Integerwert"_s;
    QTest::newRow("blanks only") << u"   "_s << u"'   ' ist kein gültiger Integerwert"_s;
    QTest::newRow("$ alone") << u"$"_s << u"'$' ist kein gültiger Integerwert"_s;
    QTest::newRow("minus alone") << u"-"_s << u"'-' ist kein gültiger Integerwert"_s;
    // Names get no such leniency: a leading blank is accepted before 255 but not before clRed.
    QTest::newRow("name after blank") << u" clRed"_s << u"' clRed' ist kein gültiger Integerwert"_s;
    QTest::newRow("name before blank") << u"clRed "_s << u"'clRed ' ist kein gültiger Integerwert"_s;
    QTest::newRow("name prefix") << u"clWhit"_s << u"'clWhit' ist kein gültiger Integerwert"_s;
    QTest::newRow("name with more") << u"clRedd"_s << u"'clRedd' ist kein gültiger Integerwert"_s;
    // Unicode case folding would turn the Kelvin sign into "k".
    QTest::newRow("kelvin sign") << u"clBlac\u212A"_s << u"'clBlac\u212A' ist kein gültiger Integerwert"_s;
    // The text is itself a placeholder for QString::arg, so it must reach the message unreplaced.
    QTest::newRow("percent kept") << u"%1"_s << u"'%1' ist kein gültiger Integerwert"_s;
}

void TestColorNames::invalidTextsRaiseConversionError() {
    QFETCH(QString, text);
    QFETCH(QString, message);

    QCOMPARE(conversionError(text), message);
}

// Compares through the written name, so a constant with a wrong value shows up in the failure as
// another colour's name or as hex.
void TestColorNames::swatchConstantsMatchTable() {
    QCOMPARE(colorSettingText(kBlack), u"clBlack"_s);
    QCOMPARE(colorSettingText(kWhite), u"clWhite"_s);
    QCOMPARE(colorSettingText(kBlue), u"clBlue"_s);
    QCOMPARE(colorSettingText(kPurple), u"clPurple"_s);
    QCOMPARE(colorSettingText(kRed), u"clRed"_s);
}

QTEST_APPLESS_MAIN(TestColorNames)
#include "tst_colornames.moc"
