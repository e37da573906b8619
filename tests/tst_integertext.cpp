// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/integertext.h"

#include <QTest>

#include <climits>

using namespace Qt::StringLiterals;

// Whole numbers in the settings file and in colour texts: decimal with an optional sign, or "$" and hex.
class TestIntegerText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parseInteger_data();
    void parseInteger();
    void integerText_data();
    void integerText();
};

void TestIntegerText::parseInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Rows marked invalid carry 0 as a filler; the test compares the value just for valid rows.
    QTest::addColumn<int>("value");

    QTest::newRow("zero") << u"0"_s << true << 0;
    QTest::newRow("int32 max") << u"2147483647"_s << true << INT_MAX;
    QTest::newRow("int32 min") << u"-2147483648"_s << true << INT_MIN;
    // One above the range must be refused, not wrapped round to INT_MIN.
    QTest::newRow("int32 max + 1") << u"2147483648"_s << false << 0;
    QTest::newRow("int32 min - 1") << u"-2147483649"_s << false << 0;
    QTest::newRow("eleven digits") << u"21474836470"_s << false << 0;
    // This number does not even fit into 64 bits, so a wider accumulator without a limit would
    // overflow before the range check.
    QTest::newRow("twenty digits") << u"99999999999999999999"_s << false << 0;
    // Leading zeros do not count towards a digit limit.
    QTest::newRow("leading zeros") << u"00012"_s << true << 12;
    QTest::newRow("plus") << u"+7"_s << true << 7;
    QTest::newRow("minus zero") << u"-0"_s << true << 0;
    // Blanks are accepted in front of the number but not behind it, inside it or after a sign, and
    // a tab is not taken for a blank.
    QTest::newRow("leading blank") << u" 7"_s << true << 7;
    QTest::newRow("blanks before $") << u"  $10"_s << true << 16;
    QTest::newRow("trailing blank") << u"7 "_s << false << 0;
    QTest::newRow("inner blank") << u"1 2"_s << false << 0;
    QTest::newRow("blank after sign") << u"- 1"_s << false << 0;
    QTest::newRow("two signs") << u"+-1"_s << false << 0;
    QTest::newRow("minus plus") << u"-+1"_s << false << 0;
    QTest::newRow("tab") << u"\t7"_s << false << 0;
    QTest::newRow("no-break space") << u"\u00A07"_s << false << 0;
    // Unicode counts these characters as digits, so the parser has to compare with '0' to '9'
    // rather than ask for the digit property.
    QTest::newRow("fullwidth digits") << u"\uFF11\uFF12"_s << false << 0;
    QTest::newRow("exponent") << u"1e3"_s << false << 0;
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("blanks only") << u"  "_s << false << 0;
    QTest::newRow("plus alone") << u"+"_s << false << 0;
    QTest::newRow("hex max positive") << u"$7FFFFFFF"_s << true << INT_MAX;
    // Hex gives the 32-bit pattern, so the top bit makes the value negative, although the same
    // number in decimal, 2147483648, is refused.
    QTest::newRow("hex top bit") << u"$80000000"_s << true << INT_MIN;
    QTest::newRow("hex all ones") << u"$FFFFFFFF"_s << true << -1;
    QTest::newRow("hex mixed case") << u"$aBcDeF"_s << true << 0xABCDEF;
    // Thirty digits are fine as long as the significant ones fit: 22 zeros are skipped and eight
    // digits remain.
    QTest::newRow("hex many zeros") << u"$0000000000000000000000FFFFFFFF"_s << true << -1;
    QTest::newRow("hex nine digits") << u"$100000000"_s << false << 0;
    QTest::newRow("hex no digit") << u"$"_s << false << 0;
    QTest::newRow("hex blank") << u"$ 1"_s << false << 0;
    QTest::newRow("hex plus before") << u"+$1"_s << false << 0;
    QTest::newRow("hex plus after") << u"$+1"_s << false << 0;
    QTest::newRow("hex bad digit") << u"$1G"_s << false << 0;
    QTest::newRow("0x prefix") << u"0x1F"_s << false << 0;
}

void TestIntegerText::parseInteger() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    const std::optional<std::int32_t> result = vintrel::parseInteger(text);
    QCOMPARE(result.has_value(), valid);
    // Dereferencing an empty optional is undefined, so the value is looked at just for valid rows.
    if (valid)
        QCOMPARE(*result, value);
}

void TestIntegerText::integerText_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << u"0"_s;
    QTest::newRow("positive") << 4096 << u"4096"_s;
    QTest::newRow("negative") << -5 << u"-5"_s;
    QTest::newRow("int32 max") << INT_MAX << u"2147483647"_s;
    // The positive counterpart of INT_MIN does not fit into an int, so the text cannot come from a
    // plain sign flip.
    QTest::newRow("int32 min") << INT_MIN << u"-2147483648"_s;
}

void TestIntegerText::integerText() {
    QFETCH(int, value);
    QFETCH(QString, text);

    QCOMPARE(vintrel::integerText(value), text);
    // Reading the text back must give the same number, which ties the two functions together.
    QCOMPARE(vintrel::parseInteger(text), std::optional<std::int32_t>(value));
}

QTEST_APPLESS_MAIN(TestIntegerText)
#include "tst_integertext.moc"
