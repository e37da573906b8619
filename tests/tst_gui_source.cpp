#include "gui/mainwindow.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace vintrel;

// The page as the user sees and edits it in the window is what lands in the file.
class TestGuiSource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savedBytesFollowTheTextArea_data();
    void savedBytesFollowTheTextArea();
};

void TestGuiSource::savedBytesFollowTheTextArea_data() {
    QTest::addColumn<bool>("deleteFinalBreak");
    QTest::addColumn<QString>("typedAtStart");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("as generated") << false << QString() << QByteArray("<html>\r\n") << QByteArray("</html>\r\n");
    QTest::newRow("final line break deleted")
        << true << QString() << QByteArray("<html>\r\n") << QByteArray("</body>\r\n</html>");
    QTest::newRow("characters typed") << false << QStringLiteral("<!-- \u00E4\u20AC -->\n")
                                      << QByteArray("<!-- \xE4\x80 -->\r\n<html>\r\n") << QByteArray("</html>\r\n");
}

void TestGuiSource::savedBytesFollowTheTextArea() {
    QFETCH(bool, deleteFinalBreak);
    QFETCH(QString, typedAtStart);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, end);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seite.htm"));
    WindowFixture fixture;
    MainWindow& window = fixture.window;
    ScriptedDialogs& dialogs = fixture.dialogs;
    window.form().outputFile.setText(path);
    auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("sourcecodememo"));
    QVERIFY(memo);

    // Hand edits from before are thrown away by the next generation.
    memo->setFocus();
    pressKey(memo, Qt::Key_X, QStringLiteral("x"));
    window.findChild<QToolButton*>(QStringLiteral("ToolButton1"))->click();
    QVERIFY(memo->toPlainText().startsWith(QStringLiteral("<html>\n")));

    if (deleteFinalBreak) {
        memo->moveCursor(QTextCursor::End);
        pressKey(memo, Qt::Key_Backspace);
    }
    memo->moveCursor(QTextCursor::Start);
    typeText(memo, typedAtStart);

    window.findChild<QToolButton*>(QStringLiteral("ToolButton13"))->click();
    QCOMPARE(dialogs.shown.size(), std::size_t(0));
    const QByteArray bytes = fileBytes(path);
    QVERIFY2(bytes.startsWith(start), bytes.left(40).constData());
    QVERIFY2(bytes.endsWith(end), bytes.right(40).constData());
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
}

QTEST_MAIN(TestGuiSource)
#include "tst_gui_source.moc"
