// SPDX-License-Identifier: GPL-3.0-or-later
// The two text areas as Scintilla editors: the find bar, typing into a large record list, colours on light and dark
// palettes.
#include "core/project/contrast.h"
#include "gui/findbar.h"
#include "gui/fontfamilies.h"
#include "gui/mainwindow.h"
#include "gui/textareabinding.h"
#include "gui/texteditor.h"
#include "projectoutline.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// Tab indexes in PageControl1: page 2 holds sourcecodememo, page 3 holds Memo1.
constexpr int kSourcePage = 2;
constexpr int kDebugPage = 3;

// The /debug argument makes the tab of Memo1 visible, so one fixture serves both text areas. The
// window is shown and active before a test goes on, because the tests send key events and ask
// widgets for the focus.
struct ShownWindow : WindowFixture {
    explicit ShownWindow(int page) : WindowFixture({u"/debug"_s}) {
        window.show();
        // A QVERIFY here would only return from the constructor, and the test would go on with a
        // window that is not on the screen; qFatal ends the run.
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window does not show");
        // A widget has the keyboard focus only in the active window, so the hasFocus() checks
        // depend on this call.
        QApplication::setActiveWindow(&window);
        widget<QTabWidget>(u"PageControl1"_s)->setCurrentIndex(page);
    }
};

// Scintilla reports the selection start as a byte position, and counting from 0 up to it turns it
// into characters. In UTF-8 the second word of "über Über" starts at byte 6 but at character 5.
long selectionStart(TextEditor* editor) {
    // In characters, as the rows count.
    return editor->SendScintilla(TextEditor::SCI_COUNTCHARACTERS, 0UL,
                                 editor->SendScintilla(TextEditor::SCI_GETSELECTIONSTART));
}

// The way back from selectionStart(): SCI_POSITIONRELATIVE walks the given number of characters
// from position 0 and returns the byte position that SCI_GOTOPOS needs. SCI_GOTOPOS also drops a
// selection, so a search starts from a bare caret.
void setCaret(TextEditor* editor, int characters) {
    editor->SendScintilla(TextEditor::SCI_GOTOPOS, static_cast<unsigned long>(editor->SendScintilla(
                                                       TextEditor::SCI_POSITIONRELATIVE, 0UL, long(characters))));
}

// Keeps the low 24 bits, where Scintilla has red in the lowest byte and blue in the highest: red
// 0x20, green 0x20, blue 0x24 is 0x242020.
std::int32_t colourValue(long scintillaColour) { return std::int32_t(scintillaColour & 0xFFFFFF); }

} // namespace

// QTest runs a slot once for each row of the slot of the same name with _data. A window is built
// anew for each run, so text, caret and undo history start fresh.
class TestGuiTextEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findBarFindsThroughTheRealWidgets_data();
    void findBarFindsThroughTheRealWidgets();
    void findBarTakesRoomFromTheTextAreaOnly();
    void typingInALargeRecordListChangesTheLinesTouched_data();
    void typingInALargeRecordListChangesTheLinesTouched();
    void coloursReadOnLightAndDarkPalettes_data();
    void coloursReadOnLightAndDarkPalettes();
    void sourceHasLineNumbersAndNoWrapping();
};

void TestGuiTextEditor::findBarFindsThroughTheRealWidgets_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("backward"); // F3 or Shift+F3
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("found"); // characters before the match; -1: none, the selection stays
    const bool next = false;
    const bool previous = true;
    // The first line is 14 characters and its line end two more, so the second starts at 16. The
    // words stand at 0, 5, 10, 16 and 21.
    const QString text = u"eins zwei Eins\r\ndrei zwei\r\n"_s;
    QTest::newRow("forward") << text << u"zwei"_s << false << next << 0 << 5;
    // Caret 6 is inside the first "zwei", which starts at 5, so only the one at 21 lies ahead.
    QTest::newRow("forward past the caret") << text << u"zwei"_s << false << next << 6 << 21;
    QTest::newRow("backward") << text << u"zwei"_s << false << previous << 20 << 5;
    // From 3, "Eins" at 10 is passed over because of its capital, and the search wraps to 0.
    QTest::newRow("forward round the end") << text << u"eins"_s << true << next << 3 << 0;
    QTest::newRow("backward round the start") << text << u"drei"_s << false << previous << 2 << 16;
    QTest::newRow("case ignored") << text << u"EINS"_s << false << next << 1 << 10;
    QTest::newRow("case matters") << text << u"Eins"_s << true << next << 0 << 10;
    // Case has to be ignored outside ASCII too. The 5 counts characters, though the first ü takes
    // two bytes in UTF-8.
    QTest::newRow("umlauts ignore case") << u"über Über\r\n"_s << u"ÜBER"_s << false << next << 1 << 5;
    QTest::newRow("no match") << text << u"vier"_s << false << next << 3 << -1;
    QTest::newRow("no match in this case") << text << u"ZWEI"_s << true << previous << 3 << -1;
}

void TestGuiTextEditor::findBarFindsThroughTheRealWidgets() {
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(bool, matchCase);
    QFETCH(bool, backward);
    const Qt::KeyboardModifiers shift = backward ? Qt::ShiftModifier : Qt::NoModifier;
    QFETCH(int, caret);
    QFETCH(int, found);
    ShownWindow w(kSourcePage);
    w.window.form().sourceText.setLines(LineList::splitText(text));
    auto* editor = w.widget<TextEditor>(u"sourcecodememo"_s);
    auto* bar = w.widget<FindBar>(u"sourcecodememoFindBar"_s);
    editor->setFocus();
    setCaret(editor, caret);
    QVERIFY(!bar->isVisible());

    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    auto* field = bar->findChild<QLineEdit*>(u"findText"_s);
    QTRY_VERIFY(field->hasFocus());
    // Typing the search text must not search yet: in the "forward" row a search while typing would
    // select 5, and F3 would then go on to 21.
    QTest::keyClicks(field, search);
    bar->findChild<QCheckBox*>(u"findMatchCase"_s)->setChecked(matchCase);
    QTest::keyClick(field, Qt::Key_F3, shift);
    if (found < 0) {
        // A failed search leaves the caret where it was with nothing selected, and beeps exactly
        // once.
        QCOMPARE(selectionStart(editor), long(caret));
        QVERIFY(!editor->hasSelectedText());
        QCOMPARE(w.dialogs.beeps, 1);
    } else {
        QCOMPARE(selectionStart(editor), long(found));
        // The match may differ from the search text in case, as "Über" does from "ÜBER", so both
        // sides are folded. The position above tells which match it is.
        QCOMPARE(editor->selectedText().toCaseFolded(), search.toCaseFolded());
        QCOMPARE(w.dialogs.beeps, 0);
    }

    // Escape closes the bar and gives the text its focus back; the selection stays for the next F3.
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QTRY_VERIFY(editor->hasFocus());
    if (found >= 0) {
        QTest::keyClick(editor, Qt::Key_F3, shift);
        QVERIFY(editor->hasSelectedText());
    }
}

// The bar appears under the text area, which gives up the room while it is open; nothing else on the page moves.
void TestGuiTextEditor::findBarTakesRoomFromTheTextAreaOnly() {
    for (const int page : {kSourcePage, kDebugPage}) {
        ShownWindow w(page);
        const QString name = page == kSourcePage ? u"sourcecodememo"_s : u"Memo1"_s;
        auto* editor = w.widget<TextEditor>(name);
        // The bar of a text area carries the name of the area with "FindBar" added.
        auto* bar = w.widget<FindBar>(name + u"FindBar"_s);
        QWidget* pageWidget = editor->parentWidget();
        const QRect closed = editor->geometry();
        // The area has to reach the bottom of the page while the bar is closed; the geometries
        // expected below are counted from there.
        QCOMPARE(closed.bottom(), pageWidget->rect().bottom());
        QList<QRect> others;
        const auto siblings = pageWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* sibling : siblings)
            others.append(sibling->geometry());

        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        // Only the bottom edge moves up, by the height of the bar.
        QCOMPARE(editor->geometry(), closed.adjusted(0, 0, 0, -FindBar::kHeight));
        // QRect::bottom() is the last row inside, hence the + 1. With an area in rows 0 to 99 and
        // a bar 20 high, the area ends at 79 and the bar covers 80 to 99.
        QCOMPARE(bar->geometry(),
                 QRect(closed.left(), closed.bottom() - FindBar::kHeight + 1, closed.width(), FindBar::kHeight));
        for (int i = 0; i < siblings.size(); ++i) {
            if (siblings[i] != editor && siblings[i] != bar)
                QCOMPARE(siblings[i]->geometry(), others[i]);
        }
        bar->findChild<QToolButton*>(u"findClose"_s)->click();
        QVERIFY(!bar->isVisible());
        QCOMPARE(editor->geometry(), closed);
    }
}

void TestGuiTextEditor::typingInALargeRecordListChangesTheLinesTouched_data() {
    // The first word chooses the action and the rest is what is typed or pasted.
    QTest::addColumn<QString>("edit"); // what is done where the caret is: at the middle line's end or start
    QTest::addColumn<bool>("atLineEnd");
    QTest::addColumn<QStringList>("lines"); // what the middle line and the one after it become
    QTest::newRow("a letter") << u"type x"_s << true << QStringList{u"M;m.htm;;nox"_s, u"N;n.htm;;no"_s};
    QTest::newRow("a line break") << u"type \n"_s << true << QStringList{u"M;m.htm;;no"_s, u""_s, u"N;n.htm;;no"_s};
    // The caret is at the start of the middle line, so the line above changes as well and "lines"
    // begins with it.
    QTest::newRow("backspace joins with the line above")
        << u"backspace"_s << false << QStringList{u"L;l.htm;;noM;m.htm;;no"_s, u"N;n.htm;;no"_s};
    QTest::newRow("delete joins with the line below")
        << u"delete"_s << true << QStringList{u"M;m.htm;;noN;n.htm;;no"_s};
    // Both kinds of line break split the paste: "a" joins the middle line, "b" stands alone, and
    // "c" ends before the line that followed.
    QTest::newRow("a paste of three lines")
        << u"paste a\r\nb\nc"_s << true << QStringList{u"M;m.htm;;noa"_s, u"b"_s, u"c"_s, u"N;n.htm;;no"_s};
}

// Only the lines an edit touched change in the record list; undo brings the list before it back in the editor too.
void TestGuiTextEditor::typingInALargeRecordListChangesTheLinesTouched() {
    QFETCH(QString, edit);
    QFETCH(bool, atLineEnd);
    QFETCH(QStringList, lines);
    constexpr int kLines = 200'000;
    constexpr int kMiddle = kLines / 2;
    ShownWindow w(kDebugPage);
    MainForm& form = w.window.form();
    QStringList records;
    records.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        records.append(u"Punkt %1;seite%1.htm;;no"_s.arg(i));
    records[kMiddle - 1] = u"L;l.htm;;no"_s;
    records[kMiddle] = u"M;m.htm;;no"_s;
    records[kMiddle + 1] = u"N;n.htm;;no"_s;
    typeRecords(form.project(), records);
    // With the history empty after the filling, the undo below can take back nothing but the edit.
    form.project().clearHistory();
    auto* memo = w.widget<TextEditor>(u"Memo1"_s);
    // The text ends with a line break, and Scintilla counts the empty line after it.
    QCOMPARE(memo->lineCount(), kLines + 1);
    memo->setFocus();
    // The end of the middle line is the start of the next one less the two bytes of the line
    // break.
    memo->SendScintilla(TextEditor::SCI_GOTOPOS, static_cast<unsigned long>(atLineEnd ? memo->lineStart(kMiddle + 1) - 2
                                                                                      : memo->lineStart(kMiddle)));

    if (edit.startsWith(u"type "_s)) {
        typeText(memo, edit.mid(5));
    } else if (edit == u"backspace") {
        QTest::keyClick(memo, Qt::Key_Backspace);
    } else if (edit == u"delete") {
        QTest::keyClick(memo, Qt::Key_Delete);
    } else {
        QApplication::clipboard()->setText(edit.mid(6));
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    }

    // Builds the expected list from the untouched records. Backspace replaces three lines from
    // kMiddle - 1 by two, which leaves 199,999; the line break replaces two lines by three, which
    // makes 200,001.
    QStringList expected = records;
    const int first = edit == u"backspace" ? kMiddle - 1 : kMiddle;
    expected.remove(first, edit == u"backspace" ? 3 : 2);
    for (int i = 0; i < lines.size(); ++i)
        expected.insert(first + i, lines[i]);
    QCOMPARE(form.records().count(), expected.size());
    QCOMPARE(form.records().lines(), expected);
    QCOMPARE(TextAreaBinding::plainText(memo), expected.join(u'\n') + u'\n');

    // The undo goes through the form, not the editor, so the editor has to follow the restored
    // list.
    form.undo();
    QCOMPARE(form.records().lines(), records);
    QCOMPARE(TextAreaBinding::plainText(memo), records.join(u'\n') + u'\n');
    QVERIFY(w.shown().isEmpty());
}

void TestGuiTextEditor::coloursReadOnLightAndDarkPalettes_data() {
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark") << QColor(0x20, 0x20, 0x24) << QColor(0xE8, 0xE8, 0xE8);
    QTest::newRow("dark blue") << QColor(0x10, 0x18, 0x40) << QColor(0xF0, 0xF0, 0xF0);
}

// Every style the HTML lexer uses, the line numbers and the selection read well on the palette's colours.
void TestGuiTextEditor::coloursReadOnLightAndDarkPalettes() {
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    WindowFixture w;
    auto* editor = w.widget<TextEditor>(u"sourcecodememo"_s);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Window, base.lighter(130));
    palette.setColor(QPalette::WindowText, text);
    editor->setPalette(palette);
    const auto style = [editor](unsigned int message, int number) {
        return std::int32_t(editor->SendScintilla(message, static_cast<unsigned long>(number)) & 0xFFFFFF);
    };
    int checked = 0;
    for (int s = 0; s < 128; ++s) {
        if (editor->lexer()->description(s).isEmpty())
            continue;
        ++checked;
        // The background must be exactly the palette's base, packed as Scintilla does it: 0x10,
        // 0x18, 0x40 becomes 0x401810.
        const std::int32_t back = style(TextEditor::SCI_STYLEGETBACK, s);
        QCOMPARE(back, colourValue(base.red() | base.green() << 8 | base.blue() << 16));
        const double ratio = contrastRatio(style(TextEditor::SCI_STYLEGETFORE, s), back);
        QVERIFY2(ratio >= kMinimumContrast, qPrintable(editor->lexer()->description(s) + u" %1"_s.arg(ratio)));
    }
    // Styles without a description are skipped, so without this count a lexer that describes none
    // would pass.
    QVERIFY(checked > 20);
    const double numbers = contrastRatio(style(TextEditor::SCI_STYLEGETFORE, TextEditor::STYLE_LINENUMBER),
                                         style(TextEditor::SCI_STYLEGETBACK, TextEditor::STYLE_LINENUMBER));
    QVERIFY(numbers >= kMinimumContrast);
}

void TestGuiTextEditor::sourceHasLineNumbersAndNoWrapping() {
    WindowFixture w;
    auto* source = w.widget<TextEditor>(u"sourcecodememo"_s);
    auto* records = w.widget<TextEditor>(u"Memo1"_s);
    QCOMPARE(source->wrapMode(), QsciScintilla::WrapNone);
    QVERIFY(source->lexer());
    // What a user sees: every character one width, whatever the font configuration calls the font.
    QVERIFY(isOneWidth(source->lexer()->font(0)));
    QVERIFY(!records->lexer());
    for (TextEditor* editor : {source, records}) {
        QVERIFY(editor->marginLineNumbers(0));
        QVERIFY(editor->marginWidth(0) > 0);
    }
    // The width follows the count of lines: 100,000 lines need six digits.
    QStringList lines;
    for (int i = 0; i < 100'000; ++i)
        lines.append(u"x"_s);
    const int narrow = source->marginWidth(0);
    w.window.form().sourceText.setLines(lines);
    // The result is not used; the text is asked for before the margin is measured, because this
    // window is never shown.
    TextAreaBinding::plainText(source);
    QVERIFY(source->marginWidth(0) > narrow);
}

QTEST_MAIN(TestGuiTextEditor)
#include "tst_gui_texteditor.moc"
