// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp1252.h"
#include "core/error.h"
#include "core/menu/fields.h"
#include "core/messages.h"
#include "core/page/accessiblepage.h"
#include "core/page/pagesink.h"
#include "core/project/colornames.h"
#include "form/inputrule.h"
#include "form/mainform.h"
#include "formfixture.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// The names are neither sorted nor in uniform case, so a list that reads arial, Courier, Default,
// Zapf can only have been put in order by the form. Form passes the result of this function,
// formCreateSetsCaptionAndFontLists the function itself.
QStringList fonts() { return {QStringLiteral("Zapf"), QStringLiteral("arial"), QStringLiteral("Courier")}; }

// The window's model with the fonts above on the system.
struct Form : FormFixture {
    explicit Form(QStringList arguments = {}) : FormFixture(std::move(arguments), fonts()) {}
};

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of their
// declaration. The class has no data members: each test builds its own controls or form, so tests
// neither depend on that order nor see what another has changed.
class TestForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus _data: the latter fills a table, and
    // the former runs once for each row, reading its columns by name with QFETCH. Renaming one of
    // the pair without the other breaks the link.
    void fieldInput_data();
    void fieldInput();
    void editFieldFiresOnRealChangeOnly_data();
    void editFieldFiresOnRealChangeOnly();
    void spinValue_data();
    void spinValue();
    void spinSetValueClampsThenFollowsTheTextRule_data();
    void spinSetValueClampsThenFollowsTheTextRule();
    void spinFocusLostClampsOnlyNumbersOutOfRange_data();
    void spinFocusLostClampsOnlyNumbersOutOfRange();
    void spinKeyFilter_data();
    void spinKeyFilter();
    void checkBoxFiresAfterTheStateIsInPlace();
    void comboBoxPickReplacesTextThenFires();
    void disabledButtonRunsNothing();
    void treeViewSelectionRunsNoHandlerClickDoes();
    void bindingHearsEveryChange();

    void initialStates();
    void debugSwitch_data();
    void debugSwitch();
    void formCreateSetsCaptionAndFontLists();
    void screenFontListSortsWithoutCaseAndOnce();
    void errorDisplayText_data();
    void errorDisplayText();
    void errorInHandlerReachesErrorBoxAndKeepsChanges();
    void errorInNestedHandlerEndsTheOuterOneToo();
    void applicationendRequestsClose();
    void fileDialogsAsConfigured_data();
    void fileDialogsAsConfigured();
    void fileDialogRemembersAndRefusesUnstorablePaths();
    void browseButtonsRefuseWhatTheirFieldCannotKeep_data();
    void browseButtonsRefuseWhatTheirFieldCannotKeep();
    void colorDialogKeepsCustomColoursOnlyOnOk();
    void sourceIsSavedInItsPagesEncoding_data();
    void sourceIsSavedInItsPagesEncoding();
    void menuIntoTheSitesPages();
    void closingAsksOnlyWithUnsavedChanges_data();
    void closingAsksOnlyWithUnsavedChanges();
};

void TestForm::fieldInput_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("posAfter");

    // The link field refuses ";", the record line's separator; the name field refuses nothing but what the files
    // cannot hold.
    QTest::newRow("typed letter") << u"ab"_s << u"abc"_s << 3 << true << u"abc"_s << 3;
    // Both characters beyond ASCII have a place in Windows-1252, where the euro sign is the single
    // byte 0x80. The text is six characters long, so position 6 is its end.
    QTest::newRow("Windows-1252 beyond ASCII")
        << u""_s << u"Men\u00FC \u20AC"_s << 6 << true << u"Men\u00FC \u20AC"_s << 6;
    // U+0416 is Cyrillic and has no byte in Windows-1252. A refusal shows in the result alone:
    // text and cursor are expected back as they went in, not put back to the state before.
    QTest::newRow("outside Windows-1252") << u"a"_s << u"a\u0416"_s << 2 << false << u"a\u0416"_s << 2;
    // The cursor has to move with the text. It stands behind all five characters of the input, two
    // of which are dropped in front of it, so it ends at 3.
    QTest::newRow("pasted line breaks dropped") << u"a"_s << u"ab\r\nc"_s << 5 << true << u"abc"_s << 3;
    QTest::newRow("separator typed into the link") << u"a.htm"_s << u"a;.htm"_s << 2 << false << u"a;.htm"_s << 2;
    // The separator was in the field before this edit, and the edit adds none. Refusing it here
    // would leave a field that already holds one impossible to edit, so the text before the edit
    // has to be part of the decision.
    QTest::newRow("separator already there, letter typed") << u"a;b"_s << u"a;bc"_s << 4 << true << u"a;bc"_s << 4;
    QTest::newRow("separator already there, deleted next to it") << u"a;bc"_s << u"a;c"_s << 2 << true << u"a;c"_s << 2;
}

void TestForm::fieldInput() {
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(int, pos);
    QFETCH(bool, accepted);
    QFETCH(QString, after);
    QFETCH(int, posAfter);
    const QString refused = QString(QLatin1Char(kRecordSeparator));
    // The call changes input and pos in place, so it has to run before the two comparisons below.
    // The variables are this row's own copies of the table's values, and writing to them does not
    // touch the table.
    QCOMPARE(acceptFieldInput(input, pos, before, refused), accepted);
    QCOMPARE(input, after);
    QCOMPARE(pos, posAfter);
}

void TestForm::editFieldFiresOnRealChangeOnly_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("changes");
    QTest::newRow("same text") << "Home"
                               << "Home" << 0;
    // The changes column does double duty: it is the expected number of calls, and as a condition
    // it tells the test whether the handler has seen a text to compare.
    QTest::newRow("other text") << "Home"
                                << "Hom" << 1;
    QTest::newRow("empty to empty") << ""
                                    << "" << 0;
    QTest::newRow("emptied") << "x"
                             << "" << 1;
}

void TestForm::editFieldFiresOnRealChangeOnly() {
    QFETCH(QString, start);
    QFETCH(QString, set);
    QFETCH(int, changes);
    EditField field(QStringLiteral("e"));
    field.setText(start);
    int fired = 0;
    QString seen;
    // The handler is attached after the starting text is in place, so that first setText is not
    // counted. Reading the text inside the handler shows that the new text is already stored when
    // the handler runs.
    field.onChange = [&] {
        ++fired;
        seen = field.text();
    };
    field.setText(set);
    QCOMPARE(fired, changes);
    QCOMPARE(field.text(), set);
    if (changes)
        QCOMPARE(seen, set);
}

void TestForm::spinValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "abc" << 0;
    // The range of the box under test is 0 to 100. Reading the value does not apply it, so a typed
    // 150 is reported as 150 until something else clamps it.
    QTest::newRow("above range, not clamped") << "150" << 150;
    QTest::newRow("leading blank") << " 7" << 7;
    // A dollar sign marks hexadecimal digits: 1F is 1 times 16 plus 15, so the value is 31.
    QTest::newRow("hex") << "$1F" << 31;
    QTest::newRow("negative, not clamped") << "-5" << -5;
    // Blanks count differently at the two ends: one in front is skipped, while one behind makes
    // the whole text no number, and a text that is no number reads as 0.
    QTest::newRow("trailing blank") << "7 " << 0;
    QTest::newRow("decimal separator") << "1,5" << 0;
    // This is 2 to the 31st, one more than the largest 32-bit int, 2147483647. The value falls to
    // 0 like any text that is no number; it neither wraps round nor stops at the maximum.
    QTest::newRow("too large") << "2147483648" << 0;
}

void TestForm::spinValue() {
    QFETCH(QString, text);
    QFETCH(int, value);
    SpinBox spin(QStringLiteral("s"), 0, 100);
    spin.setText(text);
    QCOMPARE(spin.value(), value);
    // Reading the value must leave the text as typed. Rewriting it to the number would, for
    // example, turn a half-typed entry into 0 under the user's hands.
    QCOMPARE(spin.text(), text);
}

void TestForm::spinSetValueClampsThenFollowsTheTextRule_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");
    // The number of changes follows the text. 150 is brought down to 100, which differs from "5",
    // so there is one call; in the next row -5 becomes 0, the text is "0" already, and nothing
    // fires.
    QTest::newRow("value above range") << "5"
                                       << "set 150"
                                       << "100" << 1;
    QTest::newRow("value below range, already 0") << "0"
                                                  << "set -5"
                                                  << "0" << 0;
    QTest::newRow("same value") << "42"
                                << "set 42"
                                << "42" << 0;
    // Letters read as 0, so one step up from them gives 1. Stepping needs no valid number to start
    // from.
    QTest::newRow("up from no number") << "abc"
                                       << "up"
                                       << "1" << 1;
    QTest::newRow("up at the top") << "100"
                                   << "up"
                                   << "100" << 0;
    QTest::newRow("down at the bottom") << "0"
                                        << "down"
                                        << "0" << 0;
    // A typed number out of range is still the starting point, and the result is clamped: from 150
    // a step up gives 100, and since the text changes from "150" to "100" the handler runs once.
    QTest::newRow("up from typed 150") << "150"
                                       << "up"
                                       << "100" << 1;
    QTest::newRow("down from typed -5") << "-5"
                                        << "down"
                                        << "0" << 1;
    // The value is 31 before and after, yet the handler runs, because setting a value writes it in
    // decimal and "31" is not the text "$1F". Comparing values instead of texts would lose this
    // change.
    QTest::newRow("set writes plain decimal") << "$1F"
                                              << "set 31"
                                              << "31" << 1;
}

void TestForm::spinSetValueClampsThenFollowsTheTextRule() {
    QFETCH(QString, start);
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(int, changes);
    SpinBox spin(QStringLiteral("s"), 0, 100);
    spin.setText(start);
    int fired = 0;
    spin.onChange = [&] { ++fired; };
    if (action == u"up")
        spin.step(1);
    else if (action == u"down")
        spin.step(-1);
    else
        spin.setValue(action.mid(4).toInt());
    QCOMPARE(spin.text(), text);
    QCOMPARE(fired, changes);
}

void TestForm::spinFocusLostClampsOnlyNumbersOutOfRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("changes");
    QTest::newRow("150") << "150"
                         << "100" << 1;
    QTest::newRow("-5") << "-5"
                        << "0" << 1;
    QTest::newRow("in range") << "50"
                              << "50" << 0;
    // Texts that are no number read as 0, but losing the focus does not write that 0 into the
    // field. They stay as typed and nothing fires, unlike a step, which replaces them.
    QTest::newRow("no number stays") << "abc"
                                     << "abc" << 0;
    QTest::newRow("empty stays") << ""
                                 << "" << 0;
    // FF is 255, so the hexadecimal text counts as a number above the range and is replaced by the
    // decimal limit "100".
    QTest::newRow("hex above range") << "$FF"
                                     << "100" << 1;
}

void TestForm::spinFocusLostClampsOnlyNumbersOutOfRange() {
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, changes);
    SpinBox spin(QStringLiteral("s"), 0, 100);
    spin.setText(typed);
    int fired = 0;
    spin.onChange = [&] { ++fired; };
    spin.focusLost();
    QCOMPARE(spin.text(), after);
    QCOMPARE(fired, changes);
}

void TestForm::spinKeyFilter_data() {
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digit") << QChar(u'7') << true;
    QTest::newRow("plus") << QChar(u'+') << true;
    QTest::newRow("minus") << QChar(u'-') << true;
    // The separator passes as a key although "1,5" reads as 0: the filter judges a single
    // character and not the text it would lead to.
    QTest::newRow("decimal separator") << QChar(u',') << true;
    QTest::newRow("other separator") << QChar(u'.') << false;
    QTest::newRow("letter") << QChar(u'a') << false;
    // The dollar sign is refused as a key even though "$1F" is read as 31. The filter covers typed
    // characters; a text set by code does not pass through it in these tests.
    QTest::newRow("dollar") << QChar(u'$') << false;
    QTest::newRow("blank") << QChar(u' ') << false;
}

void TestForm::spinKeyFilter() {
    QFETCH(QChar, key);
    QFETCH(bool, accepted);
    // The decimal separator is handed in instead of being read from the system, which makes the
    // rows for comma and full stop give the same result under any locale.
    QCOMPARE(SpinBox::acceptsTypedChar(key, QChar(u',')), accepted);
}

void TestForm::checkBoxFiresAfterTheStateIsInPlace() {
    CheckBox box(QStringLiteral("c"), true);
    QList<bool> statesSeen;
    // Recording the state from within the handler, rather than counting calls, shows both how
    // often it ran and that the box already had its new state at that moment.
    box.onClick = [&] { statesSeen.append(box.isChecked()); };

    box.setChecked(true);
    QVERIFY(statesSeen.isEmpty());
    box.setChecked(false);
    QCOMPARE(statesSeen, QList<bool>{false});
    box.click();
    box.click();
    // Starting from unchecked, the two clicks toggle to checked and back, which appends true and
    // false. The list is in parentheses because the macro would otherwise split its arguments at
    // the commas between the braces.
    QCOMPARE(statesSeen, (QList<bool>{false, true, false}));
}

void TestForm::comboBoxPickReplacesTextThenFires() {
    ComboBox combo(QStringLiteral("c"));
    int fired = 0;
    combo.onChange = [&] { ++fired; };
    // Filling the list is not a change of the text, so the handler stays silent. The form relies
    // on this when it fills its font lists at the start.
    combo.setItems({QStringLiteral("Arial"), QStringLiteral("Default")});
    QCOMPARE(fired, 0);
    QString seen;
    combo.onChange = [&] {
        ++fired;
        seen = combo.text();
    };
    combo.pick(1);
    QCOMPARE(combo.text(), QStringLiteral("Default"));
    QCOMPARE(seen, QStringLiteral("Default"));
    // Picking the entry that is already shown fires again, unlike setText in an edit field, where
    // the same text is no change. That makes two calls in all.
    combo.pick(1);
    QCOMPARE(fired, 2);
    // The list has two entries, so the valid indexes are 0 and 1. An index beyond them is ignored:
    // no call, and no read past the end.
    combo.pick(5);
    QCOMPARE(fired, 2);
}

void TestForm::disabledButtonRunsNothing() {
    // The second argument is the enabled state. A click on a disabled button returns without
    // calling the handler, and it is not made up for later: after enabling, the count goes to 1
    // and not to 2.
    Button button(QStringLiteral("b"), false);
    int fired = 0;
    button.onClick = [&] { ++fired; };
    button.click();
    QCOMPARE(fired, 0);
    button.setEnabled(true);
    button.click();
    QCOMPARE(fired, 1);
}

void TestForm::treeViewSelectionRunsNoHandlerClickDoes() {
    MenuTree tree;
    MenuNode* a = tree.addChild(nullptr, QStringLiteral("A"));
    // The view works on the tree passed to it, so the tree is declared first and thereby destroyed
    // last.
    TreeView view(QStringLiteral("TreeView1"), tree, tree.announcements());
    int fired = 0;
    view.onClick = [&] { ++fired; };
    // Code that selects a node must call click() as well if it wants the handler to run. The
    // separation lets the selection be moved without setting off what a user's click does.
    view.select(a);
    QCOMPARE(view.selected(), a);
    QCOMPARE(fired, 0);
    view.click();
    QCOMPARE(fired, 1);
}

void TestForm::bindingHearsEveryChange() {
    CheckBox box(QStringLiteral("c"), true);
    int heard = 0;
    // The binding is separate from the handler. It hears a changed state from code, a click and a
    // change of the enabled state, which makes three; setting the box to the state it already has
    // is not heard.
    box.setBinding([&] { ++heard; });
    box.setChecked(true);
    box.setChecked(false);
    box.click();
    box.setEnabled(false);
    QCOMPARE(heard, 3);
}

void TestForm::initialStates() {
    Form f;
    MainForm& form = f.form;
    // The lookup result is used without a null check, so every name in this list and the next must
    // belong to a control of the form. The name is also the failure message, since the line number
    // is the same for all of them.
    for (const char16_t* name :
         {u"ToolButton2", u"ToolButton3", u"ToolButton10", u"ToolButton5", u"ToolButton7", u"ToolButton8"})
        QVERIFY2(!form.findControl(QString::fromUtf16(name))->isEnabled(), qUtf8Printable(QString::fromUtf16(name)));
    for (const char16_t* name :
         {u"ToolButton17", u"ToolButton15", u"ToolButton16", u"ToolButton9", u"ToolButton1", u"ToolButton13",
          u"ToolButtonAccessible", u"ToolButtonIntoPages", u"Button1", u"Button2", u"Button3"})
        QVERIFY2(form.findControl(QString::fromUtf16(name))->isEnabled(), qUtf8Printable(QString::fromUtf16(name)));
    for (CheckBox* box :
         {&form.fontStandard, &form.textColorStandard, &form.backgroundColorStandard, &form.linkStandard,
          &form.visitedLinkStandard, &form.activeLinkStandard, &form.hoverLinkStandard, &form.subItemStandard,
          &form.backgroundPictureStandard, &form.titleStandard, &form.linkUnderlined, &form.visitedLinkUnderlined,
          &form.activeLinkUnderlined, &form.hoverLinkUnderlined})
        QVERIFY2(box->isChecked(), qUtf8Printable(box->name()));
    for (SpinBox* spin : {&form.fontSize, &form.subItemFontSize, &form.subItemLeftMargin}) {
        QCOMPARE(spin->text(), QStringLiteral("0"));
        QCOMPARE(spin->minValue(), 0);
        QCOMPARE(spin->maxValue(), 100);
    }
    QCOMPARE(form.textColor.color(), kBlack);
    QCOMPARE(form.backgroundColor.color(), kWhite);
    QCOMPARE(form.linkColor.color(), kBlue);
    QCOMPARE(form.visitedLinkColor.color(), kPurple);
    QCOMPARE(form.activeLinkColor.color(), kRed);
    QCOMPARE(form.hoverLinkColor.color(), kRed);
    // The element type has to be spelled out: a range loop deduces it from a braced list only if
    // all pointers have exactly the same type. Here the two font fields, which have item lists,
    // stand next to plain edit fields.
    for (EditField* field :
         std::initializer_list<EditField*>{&form.font, &form.alternativeFont, &form.itemName, &form.itemLink,
                                           &form.itemTarget, &form.backgroundPicture, &form.title, &form.outputFile})
        QVERIFY2(field->text().isEmpty(), qUtf8Printable(field->name()));
    QCOMPARE(form.pages.activePage(), &form.sourcePage);
    QCOMPARE(form.menuTree().count(), 0);
    QCOMPARE(form.records().count(), 0);
    QCOMPARE(form.sourceText.lines().count(), 0);
}

void TestForm::debugSwitch_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no argument") << QStringList{} << false;
    QTest::newRow("small letters") << QStringList{QStringLiteral("/debug")} << true;
    QTest::newRow("capitals") << QStringList{QStringLiteral("/DEBUG")} << true;
    QTest::newRow("mixed") << QStringList{QStringLiteral("/DeBuG")} << true;
    // Only the first argument counts. The list starts after the program's name, as the empty list
    // for a start without arguments shows.
    QTest::newRow("second argument only") << QStringList{QStringLiteral("x"), QStringLiteral("/debug")} << false;
    QTest::newRow("without slash") << QStringList{QStringLiteral("debug")} << false;
    QTest::newRow("other character for the slash") << QStringList{QStringLiteral("-debug")} << false;
    QTest::newRow("one character more") << QStringList{QStringLiteral("/debugx")} << false;
    // The argument is compared as a whole and not trimmed, so a trailing blank makes it a
    // different word, just as one more letter does.
    QTest::newRow("blank after") << QStringList{QStringLiteral("/debug ")} << false;
    QTest::newRow("only A to Z are lowered") << QStringList{QStringLiteral("/DEBUĠ")} << false;
}

void TestForm::debugSwitch() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, shown);
    Form f(arguments);
    QCOMPARE(f.form.debugPage.isTabVisible(), shown);
    QVERIFY(f.form.menuPage.isTabVisible());
    QVERIFY(f.form.settingsPage.isTabVisible());
    QVERIFY(f.form.sourcePage.isTabVisible());
    // The source page stays in front in both cases; making the debug page's tab visible does not
    // bring it forward.
    QCOMPARE(f.form.pages.activePage(), &f.form.sourcePage);
}

void TestForm::formCreateSetsCaptionAndFontLists() {
    ScriptedDialogs dialogs;
    // The form is built directly here so that its state can be looked at before start(): the
    // caption is still empty then. The dialogs object is declared first because the form uses it
    // and must not outlive it.
    MainForm form(dialogs, {}, fonts);
    QVERIFY(form.caption().isEmpty());
    int changes = 0;
    // Set before start(), so that a change caused by filling the lists would be counted. The count
    // has to stay 0, and the text has to stay empty although the list now offers entries.
    form.font.onChange = [&] { ++changes; };
    form.start();
    QCOMPARE(form.caption(), QStringLiteral("Vintrel"));
    // "Default" is not among the system's fonts; the form adds it and sorts it in with them, here
    // between Courier and Zapf, instead of putting it at the top.
    const QStringList expected{QStringLiteral("arial"), QStringLiteral("Courier"), QStringLiteral("Default"),
                               QStringLiteral("Zapf")};
    QCOMPARE(form.font.items(), expected);
    QCOMPARE(form.alternativeFont.items(), expected);
    QVERIFY(form.font.text().isEmpty());
    QCOMPARE(changes, 0);
    QVERIFY(form.fontStandard.isChecked());
    QVERIFY(dialogs.shown.empty());
}

void TestForm::screenFontListSortsWithoutCaseAndOnce() {
    const QStringList list = MainForm::screenFontList(
        {QStringLiteral("Zapf"), QStringLiteral("arial"), QStringLiteral("Courier"), QStringLiteral("Courier"),
         QStringLiteral("Arial Black"), QStringLiteral("default sans"), QStringLiteral("DejaVu Sans")});
    // Seven names go in, the second Courier is dropped and Default is added, so seven come out.
    // Without regard to case a name comes before a longer one that begins with it, and "default
    // sans" comes before "DejaVu Sans" because f comes before j. Sorting by character code would
    // put all capitals first.
    QCOMPARE(list, (QStringList{QStringLiteral("arial"), QStringLiteral("Arial Black"), QStringLiteral("Courier"),
                                QStringLiteral("Default"), QStringLiteral("default sans"),
                                QStringLiteral("DejaVu Sans"), QStringLiteral("Zapf")}));
}

void TestForm::errorDisplayText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Ungültiger Index"
                            << "Ungültiger Index.";
    QTest::newRow("full stop already") << "Fehler."
                                       << "Fehler.";
    // The full stop is added when the last character has a higher code than the stop itself, 0x2E.
    // The exclamation mark is 0x21, so the text stays as it is; the slash further down is 0x2F and
    // therefore gets one, odd as it looks.
    QTest::newRow("exclamation sorts before the stop") << "Fehler!"
                                                       << "Fehler!";
    QTest::newRow("closing parenthesis sorts before") << "Ebene (3)"
                                                      << "Ebene (3)";
    QTest::newRow("quote sorts before") << "Eintrag \"x\""
                                        << "Eintrag \"x\"";
    QTest::newRow("slash sorts after") << "C:/web/"
                                       << "C:/web/.";
    QTest::newRow("digit sorts after") << "Ebene 3"
                                       << "Ebene 3.";
    QTest::newRow("conversion error") << "'x' ist kein gültiger Integerwert"
                                      << "'x' ist kein gültiger Integerwert.";
    // An empty message has no last character to look at and stays empty instead of becoming a lone
    // full stop.
    QTest::newRow("empty") << ""
                           << "";
}

void TestForm::errorDisplayText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // The namespace is needed: inside this class the plain name finds the test slot of the same
    // name, which hides the function under test and takes no arguments.
    QCOMPARE(vintrel::errorDisplayText(message), shown);
}

void TestForm::errorInHandlerReachesErrorBoxAndKeepsChanges() {
    Form f;
    f.form.createSourceButton.onClick = [&] {
        // An error has to be thrown inside dispatch() to reach the error box; dispatch is what
        // catches it and shows it. The title is set before the throw, because the test also checks
        // that nothing done up to then is undone.
        f.form.dispatch([&] {
            f.form.title.setText(QStringLiteral("vorher"));
            throw Error(messages::invalidIndex());
        });
    };
    f.form.createSourceButton.click();
    // The size is checked before the first element is read. A failed comparison returns from the
    // test, so the index below cannot run past the end of the list.
    QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
    QCOMPARE(f.dialogs.shown[0].kind, QStringLiteral("error"));
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Vintrel"));
    QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("Ungültiger Index."));
    QCOMPARE(f.form.title.text(), QStringLiteral("vorher"));

    // The program goes on: the next event runs normally, and the change the handler made is one to save.
    f.dialogs.questionAnswers = QStringList{QStringLiteral("Verwerfen")};
    // The changed title makes the form ask before it closes, and the answer has to be queued
    // before the click. An empty queue would count as Escape, and the form would stay open.
    f.form.exitButton.click();
    QVERIFY(f.form.isCloseRequested());
    QCOMPARE(f.dialogs.shown.size(), std::size_t(2));
    QCOMPARE(f.dialogs.shown[1].kind, QStringLiteral("question"));
}

void TestForm::errorInNestedHandlerEndsTheOuterOneToo() {
    Form f;
    bool outerWentOn = false;
    // Setting the name runs this handler inside the outer dispatch. The inner dispatch must let
    // the error pass instead of showing it: otherwise the outer handler would go on, and the user
    // could get a box for each level.
    f.form.itemName.onChange = [&] { f.form.dispatch([] { throw Error(QStringLiteral("innen")); }); };
    // A click on a disabled button runs nothing, so without this the test would not reach its
    // handlers.
    f.form.addItemButton.setEnabled(true);
    f.form.addItemButton.onClick = [&] {
        f.form.dispatch([&] {
            f.form.itemName.setText(QStringLiteral("x"));
            outerWentOn = true;
        });
    };
    f.form.addItemButton.click();
    QVERIFY(!outerWentOn);
    QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
    QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("innen."));
    // The text is stored before its handler runs, so it stays although the handler failed.
    QCOMPARE(f.form.itemName.text(), QStringLiteral("x"));
}

void TestForm::applicationendRequestsClose() {
    Form f;
    int told = 0;
    f.form.setWindowBinding([&] { ++told; });
    f.form.exitButton.click();
    QVERIFY(f.form.isCloseRequested());
    // The window is told once and learns from isCloseRequested() that it should close. Nothing has
    // been changed in this form, so no question comes first.
    QCOMPARE(told, 1);
    QVERIFY(f.dialogs.shown.empty());
}

void TestForm::fileDialogsAsConfigured_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("picture") << "OpenDialog1" << false
                             << QStringList{QStringLiteral("GIF (*.gif)"), QStringLiteral("JPEG (*.jpg, *.jpeg)")}
                             << QStringList{QStringLiteral("*.gif"), QStringLiteral("*.jpg *.jpeg")} << "";
    QTest::newRow("output file") << "SaveDialog1" << true << QStringList{QStringLiteral("HTML (*.htm, *.html)")}
                                 << QStringList{QStringLiteral("*.htm *.html")} << "htm";
    // The description is the text shown to the user and the patterns are what selects the files;
    // both are compared because one is not derived from the other here. The suffix is set for this
    // dialog although it opens files.
    QTest::newRow("link") << "OpenDialog2" << false << QStringList{QStringLiteral("HTML (*.htm, *html)")}
                          << QStringList{QStringLiteral("*.htm *.html")} << "htm";
    QTest::newRow("load") << "mainopenDialog" << false << QStringList{QStringLiteral("Vintrel File (*.vtf)")}
                          << QStringList{QStringLiteral("*.vtf")} << "";
    QTest::newRow("save") << "mainSaveDialog" << true << QStringList{QStringLiteral("Vintrel File (*.vtf)")}
                          << QStringList{QStringLiteral("*.vtf")} << "vtf";
}

void TestForm::fileDialogsAsConfigured() {
    QFETCH(QString, name);
    QFETCH(bool, save);
    QFETCH(QStringList, descriptions);
    QFETCH(QStringList, patterns);
    QFETCH(QString, suffix);
    Form f;
    const FileDialog* dialog = f.form.findDialog(name);
    QVERIFY(dialog);
    QCOMPARE(dialog->kind() == FileDialog::Kind::Save, save);
    QCOMPARE(dialog->defaultSuffix(), suffix);
    QStringList gotDescriptions;
    QStringList gotPatterns;
    // Each filter's patterns are joined with a blank, so one string in the table stands for one
    // filter and the number of filters is checked along with their contents.
    for (const FileFilter& entry : dialog->filterEntries()) {
        gotDescriptions.append(entry.description);
        gotPatterns.append(entry.patterns.join(u' '));
    }
    QCOMPARE(gotDescriptions, descriptions);
    QCOMPARE(gotPatterns, patterns);
}

void TestForm::fileDialogRemembersAndRefusesUnstorablePaths() {
    Form f;
    FileDialog& dialog = f.form.openLinkDialog;
    // The answers are used up in order, one for each execute(): a path, a cancelled dialog, and a
    // path with a character that Windows-1252 does not have.
    f.dialogs.fileAnswers = {QStringLiteral("/web/a.htm"), std::nullopt, QStringLiteral("/web/\u4E2D.htm")};
    QVERIFY(dialog.execute());
    QCOMPARE(dialog.fileName(), QStringLiteral("/web/a.htm"));
    QVERIFY(!dialog.execute());
    QCOMPARE(dialog.fileName(), QStringLiteral("/web/a.htm"));
    // The refusal comes as an error and not as false, since false already means that the user
    // cancelled. The remembered name must not be overwritten before the check, as the next line
    // shows.
    QVERIFY_THROWS_EXCEPTION(Error, dialog.execute());
    QCOMPARE(dialog.fileName(), QStringLiteral("/web/a.htm"));
    // What each call proposed: nothing at first, then the path chosen in the first call. The
    // cancelled call has not cleared it, or the third entry would be empty.
    QCOMPARE(f.dialogs.fileNamesProposed,
             (QStringList{QString(), QStringLiteral("/web/a.htm"), QStringLiteral("/web/a.htm")}));
}

void TestForm::browseButtonsRefuseWhatTheirFieldCannotKeep_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");

    // Button1 fills picfile, Button2 filename (both settings values), Button3 menulink (a record line field).
    for (const char* button : {"Button1", "Button2", "Button3"}) {
        const QByteArray name(button);
        QTest::newRow(name + " plain") << button << "/web/a b.htm" << false;
        // Line feed and carriage return are legal in file names on some systems, but they would
        // end the line that the path is stored in, so all three buttons have to refuse them.
        QTest::newRow(name + " line feed") << button << "/web/a\nb.htm" << true;
        QTest::newRow(name + " carriage return") << button << "/web/a\rb.htm" << true;
        QTest::newRow(name + " not in the code page") << button << "/web/\u4E2D.htm" << true;
    }
    QTest::newRow("Button1 semicolon") << "Button1"
                                       << "/web/a;b.gif" << false;
    QTest::newRow("Button2 semicolon") << "Button2"
                                       << "/web/a;b.htm" << false;
    // A semicolon separates the fields of a record line, so a link that contains one would be read
    // back as two fields. The other two paths are stored as settings values, where the character
    // has no such meaning.
    QTest::newRow("Button3 semicolon") << "Button3"
                                       << "/web/a;b.htm" << true;
}

void TestForm::browseButtonsRefuseWhatTheirFieldCannotKeep() {
    QFETCH(QString, button);
    QFETCH(QString, path);
    QFETCH(bool, refused);
    Form f;
    EditField& field = button == u"Button1"   ? f.form.backgroundPicture
                       : button == u"Button2" ? f.form.outputFile
                                              : f.form.itemLink;
    // The output file is set first because for Button2 it is the tested field itself, and the next
    // line must win. For the link it gives the folder that the chosen path can be related to.
    f.form.outputFile.setText(u"/web/index.htm"_s);
    field.setText(u"before"_s);
    f.dialogs.fileAnswers = {path};
    f.form.find<Button>(button)->click();
    if (refused) {
        QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
        QCOMPARE(f.dialogs.shown[0].text,
                 QStringLiteral("Der Pfad \"%1\" enthält Zeichen, die Vintrel in seinen Dateien nicht "
                                "speichern kann. Bitte wählen Sie einen anderen Namen.")
                     .arg(path));
        QCOMPARE(field.text(), u"before"_s);
    } else {
        QCOMPARE(f.dialogs.shown.size(), std::size_t(0));
        // "/web/" is five characters long, so "/web/a b.htm" is compared by its end "a b.htm".
        // This accepts the full path as well as one relative to the output file's folder, since
        // not all three fields need to store the same form.
        QVERIFY(field.text().endsWith(QStringView(path).mid(5)));
    }
}

void TestForm::colorDialogKeepsCustomColoursOnlyOnOk() {
    Form f;
    ColorDialog& dialog = f.form.colorDialog;
    const auto before = dialog.customColors();
    // The first answer is a cancelled dialog, the second a chosen colour. The order matters,
    // because the checks in between compare with the state before any dialog was confirmed.
    f.dialogs.colorAnswers = {std::nullopt, 0x00112233};
    dialog.setColor(kRed);
    QVERIFY(!dialog.execute());
    QCOMPARE(dialog.customColors(), before);
    QCOMPARE(dialog.color(), kRed);
    QVERIFY(dialog.execute());
    QCOMPARE(dialog.color(), 0x00112233);
    QCOMPARE(dialog.customColors()[0], 0x00123456);
    // Both runs opened with red: the colour set by code is proposed, and cancelling has not
    // changed it.
    QCOMPARE(f.dialogs.colorShownWith, (std::vector<std::int32_t>{kRed, kRed}));
}

void TestForm::sourceIsSavedInItsPagesEncoding_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("extraRecord");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("typed");

    // steps: "classic" and "accessible" are the two buttons, "type" puts `typed` in the text area as the user would.
    QTest::newRow("classic") << QStringList{u"classic"_s} << false << u"windows-1252"_s << QString();
    QTest::newRow("accessible") << QStringList{u"accessible"_s} << false << u"utf-8"_s << QString();
    QTest::newRow("classic after accessible")
        << QStringList{u"accessible"_s, u"classic"_s} << false << u"windows-1252"_s << QString();
    QTest::newRow("accessible after classic")
        << QStringList{u"classic"_s, u"accessible"_s} << false << u"utf-8"_s << QString();
    // The typed text has characters that both encodings can hold but with different bytes: the
    // euro sign is 0x80 in Windows-1252 and three bytes in UTF-8. Saving in the wrong encoding
    // would therefore show, which plain ASCII could not do.
    QTest::newRow("hand edits keep the accessible page's encoding")
        << QStringList{u"accessible"_s, u"type"_s} << false << u"utf-8"_s << u"<p>Grüße für 5 € – „so“</p>"_s;
    QTest::newRow("hand edits keep the classic page's encoding")
        << QStringList{u"classic"_s, u"type"_s} << false << u"windows-1252"_s << u"<p>Grüße für 5 € – „so“</p>"_s;
    // The extra record makes the generation end with an error. What was written up to then is
    // still a page of its kind, so it must be saved as UTF-8 and not in the encoding of a page
    // made earlier.
    QTest::newRow("accessible page that stops short")
        << QStringList{u"accessible"_s} << true << u"utf-8"_s << QString();
}

// The area holds the page its button generated, and saving writes it in the encoding that page declares.
void TestForm::sourceIsSavedInItsPagesEncoding() {
    QFETCH(QStringList, steps);
    QFETCH(bool, extraRecord);
    QFETCH(QString, encoding);
    QFETCH(QString, typed);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"seite.htm"_s);
    Form f;
    f.setMenu(u"Über uns;über.htm;_blank;0(Grüße;grüße.htm;;0),Preise;;;0(5 €;preise.htm;;0)"_s,
              extraRecord ? QStringList{u"Ärger;ärger.htm;;0"_s} : QStringList());
    f.form.titleStandard.setChecked(false);
    f.form.title.setText(u"Menü für 5 €"_s);
    f.form.outputFile.setText(path);

    QByteArray expected;
    // Each step replaces what the area holds, so the expected bytes are built anew each time and
    // after the loop describe the last step alone.
    for (const QString& step : steps) {
        if (step == u"type") {
            typeText(f.form.sourceText, typed);
            expected = encoding == u"utf-8" ? typed.toUtf8() : toWindows1252(typed);
            continue;
        }
        expected.clear();
        const auto gather = [&expected](QByteArrayView bytes) { expected += bytes; };
        if (step == u"accessible") {
            f.form.createAccessibleSourceButton.click();
            Utf8Sink sink(gather);
            // The same page is written a second time, into memory, to compare it with the saved
            // file byte for byte. The writer returns false when it stops short, and the bytes it
            // delivered before that still count.
            QCOMPARE(writeAccessiblePage(f.form.pageSettings(), f.form.menuTree(), f.form.records(), sink),
                     !extraRecord);
            // The expected bytes are complete only after the flush, since a sink may still be
            // holding some back.
            sink.flush();
        } else {
            f.form.createSourceButton.click();
            Windows1252Sink sink(gather);
            QCOMPARE(f.form.writePage(sink), !extraRecord);
            sink.flush();
        }
    }
    QCOMPARE(f.errors(), extraRecord ? QStringList{u"Ungültiger Index."_s} : QStringList());
    if (steps.last() == u"accessible") {
        QVERIFY(f.source().first().startsWith(u"<!DOCTYPE html>"_s));
        QVERIFY(f.source().contains(u"<title>Menü für 5 €</title>"_s));
    }

    // An error from the generation is checked above and removed here, so that the check after
    // saving sees only what saving itself has shown.
    f.dialogs.shown.clear();
    f.form.saveSourceButton.click();
    QCOMPARE(f.shown(), QStringList());
    const QByteArray saved = fileBytes(path);
    QCOMPARE(saved, expected);
    if (encoding == u"utf-8") {
        // The literal is split because a hexadecimal escape takes in all the hexadecimal digits
        // that follow it: with the "e" directly behind, \x9F would become \x9Fe, which does not
        // fit into a char.
        QVERIFY(saved.contains("Gr\xC3\xBC\xC3\x9F"
                               "e"));
        QVERIFY(saved.contains("5 \xE2\x82\xAC"));
    } else {
        QVERIFY(saved.contains("Gr\xFC\xDF"
                               "e"));
        QVERIFY(saved.contains("5 \x80"));
    }
}

void TestForm::menuIntoTheSitesPages() {
    QTemporaryDir dir;
    // The temporary folder can be reached through a symbolic link on some systems. Its canonical
    // path is used so that it equals the one the form reports for the dialog's start.
    const QString site = QDir(dir.path()).canonicalPath() + u"/site"_s;
    const QString other = QDir(dir.path()).canonicalPath() + u"/leer"_s;
    QVERIFY(QDir().mkpath(site + u"/sub"_s) && QDir().mkpath(other));
    const QByteArray marked = "<body><!-- vintrel-menu --><!-- /vintrel-menu --></body>";
    QVERIFY(putFile(site + u"/index.html"_s, marked));
    QVERIFY(putFile(site + u"/sub/kontakt.htm"_s, marked));
    QVERIFY(putFile(site + u"/ohne.htm"_s, "<p></p>"));
    Form f;
    f.setMenu(u"Start;index.html;;0,Kontakt;sub/kontakt.htm;;0"_s);
    // The project's links lead from the folder of its page, where the folder dialog starts at first.
    f.form.outputFile.setText(site + u"/menu.htm"_s);

    // A cancelled folder dialog ends the run quietly: no message, and the marked page keeps its
    // bytes.
    f.dialogs.folderAnswers.push_back(std::nullopt);
    f.form.insertIntoPagesButton.click();
    QCOMPARE(f.dialogs.folderDialogStarts, QStringList{site});
    QCOMPARE(f.shown(), QStringList());
    QCOMPARE(fileBytes(site + u"/index.html"_s), marked);

    f.dialogs.folderAnswers.push_back(site);
    f.form.insertIntoPagesButton.click();
    // The pages without markers by name, so that the author finds one meant to have them.
    QCOMPARE(f.shown(),
             QStringList{u"message: 2 Seiten geändert, 0 unverändert, 1 ohne Marke.\n\nOhne Marke:\nohne.htm"_s});
    // The link is written relative to the page it stands in: the project says sub/kontakt.htm, and
    // within the folder sub that is kontakt.htm. The entry that leads to the page itself is marked
    // as the current one.
    QVERIFY(fileBytes(site + u"/sub/kontakt.htm"_s).contains("<a aria-current=\"page\" href=\"kontakt.htm\">"));

    // The next run starts where the last one went, and finds everything up to date.
    f.dialogs.shown.clear();
    f.dialogs.folderAnswers.push_back(site);
    f.form.insertIntoPagesButton.click();
    QCOMPARE(f.dialogs.folderDialogStarts.last(), site);
    QCOMPARE(f.shown(),
             QStringList{u"message: 0 Seiten geändert, 2 unverändert, 1 ohne Marke.\n\nOhne Marke:\nohne.htm"_s});

    f.dialogs.shown.clear();
    // Two start markers leave it open where the menu belongs, so this page is an error. The menu
    // is changed as well, because index.html must have a pending change to show that one faulty
    // page keeps the whole run from writing anything.
    QVERIFY(putFile(site + u"/sub/kontakt.htm"_s, "<!-- vintrel-menu --><!-- vintrel-menu -->"));
    f.setMenu(u"Neu;index.html;;0"_s);
    const QByteArray index = fileBytes(site + u"/index.html"_s);
    f.dialogs.folderAnswers.push_back(site);
    f.form.insertIntoPagesButton.click();
    // The page the run would have changed is said as not changed, not as up to date.
    QCOMPARE(f.shown(),
             QStringList{u"error: 1 Seiten nicht geändert, 0 unverändert, 1 ohne Marke.\n\nOhne Marke:\n"
                         u"ohne.htm\n\nWegen der Fehler wurde keine Seite geändert:\nsub/kontakt.htm: Fehler: "
                         u"zwei Anfangsmarken"_s});
    QCOMPARE(fileBytes(site + u"/index.html"_s), index);

    f.dialogs.shown.clear();
    f.dialogs.folderAnswers.push_back(other);
    f.form.insertIntoPagesButton.click();
    QCOMPARE(f.shown(),
             QStringList{u"message: In keiner Seite unter %1 steht die Marke <!-- vintrel-menu -->."_s.arg(other)});

    // Another project starts again from its own page's folder; back in the first, the dialog remembers.
    f.save(dir.filePath(u"a.vtf"_s));
    f.dialogs.folderAnswers.push_back(other);
    f.form.insertIntoPagesButton.click();
    f.form.outputFile.setText(other + u"/menu.htm"_s);
    f.save(dir.filePath(u"b.vtf"_s));
    // No folder is queued for this run or the ones after it, as just the folder where the dialog
    // starts matters. Here it is the folder of the new project's page; the next check moves the
    // page and the start follows it, so nothing was remembered for this project.
    f.form.insertIntoPagesButton.click();
    QCOMPARE(f.dialogs.folderDialogStarts.last(), other);
    f.form.outputFile.setText(site + u"/menu.htm"_s);
    f.form.insertIntoPagesButton.click();
    QCOMPARE(f.dialogs.folderDialogStarts.last(), site);
    // Moving the output file has changed the second project, so loading asks first and needs this
    // answer. The first project's page lies in the site folder; that the dialog then starts in the
    // other one shows that it is remembered and not derived.
    f.dialogs.questionAnswers.append(u"Verwerfen"_s);
    f.load(dir.filePath(u"a.vtf"_s));
    f.form.insertIntoPagesButton.click();
    QCOMPARE(f.dialogs.folderDialogStarts.last(), other);
}

void TestForm::closingAsksOnlyWithUnsavedChanges_data() {
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("saved");
    const QStringList none;
    QTest::newRow("unchanged: at once") << true << false << none << true << QString();
    QTest::newRow("Abbrechen") << true << true << QStringList{u"Abbrechen"_s} << false << QString();
    // No queued answer stands for closing the question with Escape, which has to act like
    // Abbrechen: the form stays open and the changes stay unsaved.
    QTest::newRow("Escape") << true << true << none << false << QString();
    QTest::newRow("Verwerfen") << true << true << QStringList{u"Verwerfen"_s} << true << QString();
    QTest::newRow("Speichern under its name") << true << true << QStringList{u"Speichern"_s} << true << u"p.vtf"_s;
    // The first answer is for the question, the second for the save dialog that follows when the
    // project has no file name yet. An empty second answer cancels that dialog, and then the form
    // must not close either.
    QTest::newRow("Speichern without a name asks for one")
        << false << true << QStringList{u"Speichern"_s, u"neu.vtf"_s} << true << u"neu.vtf"_s;
    QTest::newRow("Speichern, the name's dialog cancelled")
        << false << true << QStringList{u"Speichern"_s, u""_s} << false << QString();
    // The folder "fehlt" is not created, so the file cannot be written. Closing now would lose the
    // changes, so the form shows an error and stays open.
    QTest::newRow("Speichern fails") << false << true << QStringList{u"Speichern"_s, u"fehlt/neu.vtf"_s} << false
                                     << QString();
}

void TestForm::closingAsksOnlyWithUnsavedChanges() {
    QFETCH(bool, named);
    QFETCH(bool, changed);
    QFETCH(QStringList, answers);
    QFETCH(bool, closes);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    Form f;
    f.setMenu(u"A(A1),B"_s);
    if (named)
        f.save(dir.filePath(u"p.vtf"_s));
    if (changed)
        f.form.title.setText(u"geändert"_s);
    // Saving must have cleared the mark and the new title must have set it again; otherwise the
    // question below would be missing or come for no reason.
    QCOMPARE(f.form.isModified(), changed);
    // The answer to the question is taken off the list, so what remains are the save dialog's
    // answers alone. The check for the failing path further down relies on that remainder.
    if (!answers.isEmpty())
        f.dialogs.questionAnswers.append(answers.takeFirst());
    // The save dialog's answer: a file in the test folder, or cancelled.
    for (const QString& answer : answers) {
        if (answer.isEmpty())
            f.dialogs.fileAnswers.push_back(std::nullopt);
        else
            f.dialogs.fileAnswers.push_back(dir.filePath(answer));
    }
    f.form.exitButton.click();

    QCOMPARE(f.form.isCloseRequested(), closes);
    const QStringList questions = f.shown().filter(u"question: "_s);
    QCOMPARE(questions, changed
                            ? QStringList{u"question: Das Projekt wurde geändert. Sollen die Änderungen gespeichert "
                                          u"werden? [Speichern|Verwerfen|Abbrechen]"_s}
                            : QStringList());
    QCOMPARE(f.errors().size(), answers.contains(u"fehlt/neu.vtf"_s) ? 1 : 0);
    if (!saved.isEmpty()) {
        // The same three files "Datei speichern" writes.
        QVERIFY(!f.form.isModified());
        // A second form gets the same content and is saved in the ordinary way as the yardstick.
        // Its files have another base name, so equal bytes also mean that the name does not enter
        // into their contents.
        Form other;
        other.setMenu(u"A(A1),B"_s);
        other.form.title.setText(u"geändert"_s);
        other.save(dir.filePath(u"vergleich.vtf"_s));
        for (const QString& extension : {u".vtf"_s, u".vtr"_s, u".vts"_s}) {
            // The last four characters are the extension ".vtf", so "neu.vtf" gives "neu", to
            // which each of the three extensions is added in turn.
            const QString base = saved.chopped(4);
            QCOMPARE(fileBytes(dir.filePath(base + extension)), fileBytes(dir.filePath(u"vergleich"_s + extension)));
        }
    } else if (changed) {
        // Where nothing was saved the project still counts as changed, even after Verwerfen:
        // discarding lets the form close but does not pretend that the changes are on disk.
        QVERIFY(f.form.isModified());
    }
}

// This main function creates a QCoreApplication, so the tests run without a display. The class is
// declared in a source file and not in a header, which is why the moc output has to be included
// below it.
QTEST_GUILESS_MAIN(TestForm)
#include "tst_form.moc"
