// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow.h"
#include "gui/textareabinding.h"
#include "gui/texteditor.h"
#include "projectoutline.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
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
    void accessibleButtonSitsInFreeRoom();
    void accessiblePageIsSavedInUtf8();
};

// Each row gives an edit and the bytes expected at both ends of the file. The text area works with
// plain line feeds, the file with CR LF.
void TestGuiSource::savedBytesFollowTheTextArea_data() {
    QTest::addColumn<bool>("deleteFinalBreak");
    QTest::addColumn<QString>("typedAtStart");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("as generated") << false << QString() << QByteArray("<html>\r\n") << QByteArray("</html>\r\n");
    // A single backspace at the end removes the whole line break, so the file ends directly after
    // the closing tag. Saving must not add the break again.
    QTest::newRow("final line break deleted")
        << true << QString() << QByteArray("<html>\r\n") << QByteArray("</body>\r\n</html>");
    // In Windows-1252 ä is the byte E4 and € the byte 80, and the typed line feed is saved as CR
    // LF.
    QTest::newRow("characters typed") << false << QStringLiteral("<!-- \u00E4\u20AC -->\n")
                                      << QByteArray("<!-- \xE4\x80 -->\r\n<html>\r\n") << QByteArray("</html>\r\n");
}

// Generates the page, edits it in the text area as the row says, saves it and reads the file back.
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
    // With the output file already set, saving needs no question; the check for no dialogs further
    // down relies on it.
    window.form().outputFile.setText(path);
    auto* memo = window.findChild<TextEditor*>(QStringLiteral("sourcecodememo"));
    QVERIFY(memo);

    // Hand edits from before are thrown away by the next generation.
    memo->setFocus();
    pressKey(memo, Qt::Key_X, QStringLiteral("x"));
    window.findChild<QToolButton*>(QStringLiteral("ToolButton1"))->click();
    // The typed x is gone: the text starts with the tag again.
    QVERIFY(TextAreaBinding::plainText(memo).startsWith(QStringLiteral("<html>\n")));

    if (deleteFinalBreak) {
        memo->SendScintilla(TextEditor::SCI_DOCUMENTEND);
        pressKey(memo, Qt::Key_Backspace);
    }
    // Moves back to the start in every row, so the typed text always lands before the first tag.
    memo->SendScintilla(TextEditor::SCI_DOCUMENTSTART);
    typeText(memo, typedAtStart);

    window.findChild<QToolButton*>(QStringLiteral("ToolButton13"))->click();
    QCOMPARE(dialogs.shown.size(), std::size_t(0));
    const QByteArray bytes = fileBytes(path);
    // On failure the first 40 bytes are printed, which shows a wrong encoding or line end
    // directly.
    QVERIFY2(bytes.startsWith(start), bytes.left(40).constData());
    QVERIFY2(bytes.endsWith(end), bytes.right(40).constData());
    // Equal counts mean that every line feed has its carriage return, also in the part between the
    // checked ends.
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
}

// Added where the tool bar had room: they cover none of their neighbours and lie inside the bar.
void TestGuiSource::accessibleButtonSitsInFreeRoom() {
    WindowFixture fixture;
    // Geometry is only settled once the window has been shown.
    fixture.window.show();
    for (const auto& [name, tip] : {std::pair{u"ToolButtonAccessible", u"Barrierefreie Seite erstellen"},
                                    std::pair{u"ToolButtonIntoPages", u"Menü in Seiten einsetzen"},
                                    std::pair{u"ToolButtonPreview", u"Vorschau im Browser"}}) {
        auto* button = fixture.widget<QToolButton>(QString::fromUtf16(name));
        QCOMPARE(button->toolTip(), QString::fromUtf16(tip));
        QVERIFY(!button->icon().isNull());
        QWidget* bar = button->parentWidget();
        QCOMPARE(bar->objectName(), QStringLiteral("quelltextToolBar"));
        // Both rectangles are in the bar's coordinates: the button's geometry is relative to its
        // parent, and the bar's rect is its own area.
        QVERIFY(bar->rect().contains(button->geometry()));
        const auto siblings = bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Direct children only, so widgets nested in a button do not count. The number has to be
        // changed along with the bar.
        QCOMPARE(siblings.size(), 6);
        for (const QWidget* other : siblings) {
            if (other != button)
                QVERIFY2(!other->geometry().intersects(button->geometry()), qUtf8Printable(other->objectName()));
        }
    }
}

// The accessible page declares UTF-8 and is saved so; the classic page after it is Windows-1252 again.
void TestGuiSource::accessiblePageIsSavedInUtf8() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seite.htm"));
    WindowFixture fixture;
    vintrel::MainForm& form = fixture.window.form();
    setMenu(form.project(), u"Über uns;über.htm;;0(Grüße;grüße.htm;;0)");
    // The flag is cleared so that the title set next is the one that appears in the page.
    form.titleStandard.setChecked(false);
    form.title.setText(QStringLiteral("Menü für 5 €"));
    form.outputFile.setText(path);
    auto* memo = fixture.widget<TextEditor>(QStringLiteral("sourcecodememo"));
    auto* save = fixture.widget<QToolButton>(QStringLiteral("ToolButton13"));

    fixture.widget<QToolButton>(QStringLiteral("ToolButtonAccessible"))->click();
    const QString shown = TextAreaBinding::plainText(memo);
    QVERIFY(shown.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">\n")));
    QVERIFY(shown.contains(QStringLiteral("<title>Menü für 5 €</title>\n")));
    QVERIFY(shown.contains(QStringLiteral("\">Grüße</a>")));
    save->click();
    QCOMPARE(fixture.shown(), QStringList());
    QByteArray bytes = fileBytes(path);
    // The whole file must be the shown text with CR LF for line feeds. A copy is changed, because
    // replace() works in place and shown is const.
    QCOMPARE(bytes, QString(shown).replace(u'\n', QStringLiteral("\r\n")).toUtf8());
    // In UTF-8 ü takes the two bytes C3 BC and € the three bytes E2 82 AC.
    QVERIFY(bytes.contains("<title>Men\xC3\xBC f\xC3\xBCr 5 \xE2\x82\xAC</title>\r\n"));

    fixture.widget<QToolButton>(QStringLiteral("ToolButton1"))->click();
    QVERIFY(TextAreaBinding::plainText(memo).startsWith(QStringLiteral("<html>\n")));
    save->click();
    bytes = fileBytes(path);
    // The same title is now one byte per character, ü as FC and € as 80: the encoding follows the
    // page generated last and does not stick.
    QVERIFY(bytes.contains("<title>Men\xFC f\xFCr 5 \x80</title>\r\n"));
    // The literal is split after \xDF because the e that follows is a hex digit and would be read
    // as part of the escape.
    QVERIFY(bytes.contains(">Gr\xFC\xDF"
                           "e</a>"));
}

QTEST_MAIN(TestGuiSource)
#include "tst_gui_source.moc"
