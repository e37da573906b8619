// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/html/bodyplace.h"

#include <QTest>

using namespace vintrel;

class TestHtml : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commentsInBody_data();
    void commentsInBody();
};

void TestHtml::commentsInBody_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("inBody");

    // "[" and "]" stand for the two comments.
    QTest::newRow("body") << QByteArray("<!DOCTYPE html><html><head><title>T</title></head><body><nav>[x]</nav>")
                          << true;
    QTest::newRow("upper-case body with attributes")
        << QByteArray("<HTML><HEAD></HEAD><BODY BGCOLOR=\"#FFFFFF\" onload=\"a>b\">\r\n[\r\n]</BODY></HTML>") << true;
    QTest::newRow("body implied by text") << QByteArray("<html><head></head>Hallo [x]") << true;
    QTest::newRow("body implied by a paragraph") << QByteArray("<title>T</title><p>[x]") << true;
    QTest::newRow("in the head") << QByteArray("<html><head>[x]</head><body></body>") << false;
    QTest::newRow("before everything") << QByteArray("[x]<html><body>") << false;
    QTest::newRow("in a frameset")
        << QByteArray("<html><head></head><frameset cols=\"20%,*\">[<frame src=\"a.htm\">]</frameset>") << false;
    QTest::newRow("in the title") << QByteArray("<html><head><title>[x]</title></head><body>") << false;
    // The content of a script is raw text to an HTML parser, so the markers here are no comments
    // at all.
    QTest::newRow("in a script in the body") << QByteArray("<body><script>var a = '[x]';</script>") << false;
    QTest::newRow("in a textarea") << QByteArray("<body><textarea>[x]</textarea>") << false;
    QTest::newRow("a script before them") << QByteArray("<body><script>if (a<b) x();</script>[x]") << true;
    QTest::newRow("a comment over both") << QByteArray("<body><!-- old: [x] -->") << false;
    QTest::newRow("a tag's value names a body")
        << QByteArray("<head><meta content=\"<body>\">[x]</head><body>") << false;
    QTest::newRow("after the body's end") << QByteArray("<body><p>Text</p></body>[x]</html>") << false;
    QTest::newRow("after the page's end") << QByteArray("<body><p>Text</p></body></html>[x]") << false;
    // One marker in the body is not enough: both must stand there.
    QTest::newRow("second in the body, first in the head") << QByteArray("<html><head>[</head><body>x]") << false;
}

void TestHtml::commentsInBody() {
    QFETCH(QByteArray, page);
    QFETCH(bool, inBody);
    const qsizetype first = page.indexOf('[');
    page.replace(first, 1, "<!-- vintrel-menu -->");
    // Searched after the first swap, which lengthens the page. With "[x]" at the start, first is
    // 0, the opening comment takes 21 bytes, second is 22 and end is 44.
    const qsizetype second = page.indexOf(']');
    page.replace(second, 1, "<!-- /vintrel-menu -->");
    const qsizetype end = second + qsizetype(sizeof("<!-- /vintrel-menu -->") - 1);
    QCOMPARE(vintrel::commentsInBody(page, first, second, end), inBody);
}

QTEST_GUILESS_MAIN(TestHtml)
#include "tst_html.moc"
