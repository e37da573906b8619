// SPDX-License-Identifier: GPL-3.0-or-later
// The page "Allgemeines" on real widgets: spin boxes, colour swatches and the colour dialog.
#include "core/project/colornames.h"
#include "gui/mainwindow.h"
#include "gui/widgets.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

using namespace vintrel;
using namespace Qt::StringLiterals;

namespace {

// Drives the settings page with real focus changes, keys, clicks, wheel turns and clipboard text,
// and checks that widget, form model and the flag coupled to the value agree afterwards. Rows from
// the data functions feed the tests of the same name, and a new window for each row keeps one
// row's edits out of the next. Swatch clicks take their answers from the fixture's scripted
// dialogs, while the last two tests run Qt's own dialogs through withDialog. Tests that depend on
// focus must call showSettings first, because a widget on a hidden page or in an inactive window
// cannot hold it.
struct Window : WindowFixture {
    QTabWidget* pages() { return widget<QTabWidget>(u"PageControl1"_s); }

    // Shown and active, with the page "Allgemeines" in front, so focus moves as it does for a user.
    bool showSettings() {
        window.show();
        window.activateWindow();
        // Activation is up to the window system and comes later than the call above. On a timeout
        // false is returned, so the caller's QVERIFY ends the test here and not at some later
        // focus check.
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        pages()->setCurrentIndex(1);
        return true;
    }
    // Asks for the focus and then runs the event loop until the widget really has it. The result
    // is false on a timeout, for example when the window is not the active one.
    bool focus(QWidget* target) {
        target->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([target] { return target->hasFocus(); });
    }
};

// QAbstractSpinBox::lineEdit() is protected, so the inner field is looked up as a child widget.
QLineEdit* editOf(QAbstractSpinBox* spin) { return spin->findChild<QLineEdit*>(); }

// Asks the style where it draws the arrow, so that the click hits it under whatever style the test
// runs. The spin box's own option setup is protected, which is why the option is filled in by hand
// from its public properties.
QPoint arrowButtonCentre(QAbstractSpinBox* spin, QStyle::SubControl button) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.frame = spin->hasFrame();
    option.buttonSymbols = spin->buttonSymbols();
    option.subControls =
        QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    // Both directions count as enabled whatever the value is, so the option is the same at 0 and
    // at 100.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, button, spin).center();
}

// Sends one wheel event to the middle of the widget and returns when it has been handled. The
// angle is in eighths of a degree: 120 is one notch away from the user, -120 one notch towards
// them.
void wheel(QWidget* widget, int angle) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Runs `answer` on the dialog once it is up, while `run` waits in it.
template <class Dialog, class Run> auto withDialog(const std::function<void(Dialog*)>& answer, Run run) {
    // The timer fires inside the event loop that the modal dialog runs, which is the only place
    // where test code gets a turn while run() is blocked.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&poll, &answer] {
        // Until a modal dialog of the expected type is up the cast gives null, and the next tick
        // tries again.
        if (auto* box = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs: an answer that processes events could otherwise be
            // entered a second time by the next tick.
            poll.stop();
            answer(box);
            // A dialog the answer did not close would hang the test; closed, the checks after it fail.
            if (box->isVisible()) {
                qWarning("dialog still open after its answer");
                box->reject();
            }
        }
    });
    poll.start();
    // Returns once the dialog is closed, so the timer and the references it captured outlive every
    // tick. If no dialog ever opens, the answer simply never runs; callers notice by the values it
    // should have set.
    return run();
}

// As a user would: a folder, a name typed into the dialog's name field, OK. (selectFile() leaves the
// field alone while it has the focus, which it may or may not have yet.)
void typeFileName(QFileDialog* box, const QString& folder, const QString& name) {
    box->setDirectory(folder);
    auto* field = box->findChild<QLineEdit*>(u"fileNameEdit"_s);
    // A failure here leaves only this helper, with the dialog still open. withDialog then rejects
    // it, so the test goes on to its own checks instead of hanging.
    QVERIFY(field);
    field->setText(name);
    // The call is virtual, so the file dialog's own accept() still runs and handles the typed
    // name.
    static_cast<QDialog*>(box)->accept(); // a file dialog hides it
}

} // namespace

// The tests share no window, so their order does not matter for the form. The clipboard and Qt's
// custom colours belong to the whole process, though, so a test that reads them sets them first.
class TestGuiSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spinClampsWhenFocusMovesOn_data();
    void spinClampsWhenFocusMovesOn();
    void spinKeyFilter_data();
    void spinKeyFilter();
    void spinArrowSteps_data();
    void spinArrowSteps();
    void spinTakesPasteAndCut();
    void swatchClick_data();
    void swatchClick();
    void swatchPaintsItsValue_data();
    void swatchPaintsItsValue();
    void colorDialogOpensAsShownAndKeepsCustomColours();
    void browseThroughTheFileDialogs();
};

// Leaving the box is what limits the number to 0 to 100. The last column is the flag that depends
// on ufontsize and leftmar together: it stays checked as long as both are 0, and rows that edit
// fontsize do not touch it.
void TestGuiSettings::spinClampsWhenFocusMovesOn_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leaveBy"); // "control", "tab", "page", "window"
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("subItemStandard");

    QTest::newRow("150, another control") << "fontsize"
                                          << "150"
                                          << "control"
                                          << "100" << true;
    // The typed -5 becomes 0, so the sub-item values are both 0 again and the flag ends up
    // checked.
    QTest::newRow("-5, tab key") << "ufontsize"
                                 << "-5"
                                 << "tab"
                                 << "0" << true;
    QTest::newRow("150, page change") << "leftmar"
                                      << "150"
                                      << "page"
                                      << "100" << false;
    QTest::newRow("in range") << "leftmar"
                              << "42"
                              << "control"
                              << "42" << false;
    // A text that is not a whole number is left as typed: 4.2 is neither rounded nor replaced by a
    // limit.
    QTest::newRow("no number") << "fontsize"
                               << "4.2"
                               << "control"
                               << "4.2" << true;
    // Another window (a dialog opened from the main tool bar) only borrows the focus.
    QTest::newRow("150, another window") << "ufontsize"
                                         << "150"
                                         << "window"
                                         << "150" << false;
}

// Types over the old text, checks that the model follows at once, then leaves the box in one of
// four ways. Widget and model must show the same text afterwards.
void TestGuiSettings::spinClampsWhenFocusMovesOn() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, leaveBy);
    QFETCH(QString, after);
    QFETCH(bool, subItemStandard);
    Window w;
    QVERIFY(w.showSettings());
    auto* spin = w.widget<QAbstractSpinBox>(box);
    // Fixes the decimal separator to the point. Under a German locale the key filter would refuse
    // the point in "4.2" and the row would test another text.
    spin->setLocale(QLocale::c());
    QVERIFY(w.focus(spin));
    // The typed characters replace the whole old text; without the selection they would be added
    // to it.
    spin->selectAll();
    QTest::keyClicks(spin, typed);
    auto* model = w.window.form().find<SpinBox>(box);
    // No limit applies while typing: 150 must still be 150 here, which shows that the 100 expected
    // later comes from leaving the box.
    QCOMPARE(model->text(), typed);

    // Declared outside the branches so that the second window is still open during the final
    // checks. Destroyed earlier, it could hand the focus back to the spin box.
    QWidget other;
    if (leaveBy == u"control") {
        QVERIFY(w.focus(w.widget(u"titlename"_s)));
    } else if (leaveBy == u"tab") {
        QTest::keyClick(spin, Qt::Key_Tab);
        QVERIFY(!spin->hasFocus());
    } else if (leaveBy == u"page") {
        // The page change hides the spin box, which takes its focus away without any other control
        // being chosen.
        w.pages()->setCurrentIndex(2);
        QVERIFY(!spin->hasFocus());
    } else {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!spin->hasFocus());
    }
    QCOMPARE(model->text(), after);
    QCOMPARE(editOf(spin)->text(), after);
    QCOMPARE(w.window.form().subItemStandard.isChecked(), subItemStandard);
    // The number is corrected silently; the beep is kept for refused keys.
    QCOMPARE(w.dialogs.beeps, 0);
}

// Each row starts from the text "1" with the cursor behind it. For "5x6" the 5 gives "15", the x
// is refused with one beep, and the 6 gives "156".
void TestGuiSettings::spinKeyFilter_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key"); // pressed after the characters, 0 for none; -1: composed by an input method
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const int none = Qt::NoModifier;
    // The filter looks at characters and not at the value, so a number far above 100 can be typed
    // in full.
    QTest::newRow("digits") << english << "0123456789" << none << 0 << "10123456789" << 0;
    QTest::newRow("signs") << english << "+-" << none << 0 << "1+-" << 0;
    QTest::newRow("English separator") << english << "." << none << 0 << "1." << 0;
    QTest::newRow("German separator") << german << "," << none << 0 << "1," << 0;
    // Only the separator of the box's own locale passes. The comma is refused here and accepted in
    // the German row above, and the point the other way round.
    QTest::newRow("other separator, English") << english << "," << none << 0 << "1" << 1;
    QTest::newRow("other separator, German") << german << "." << none << 0 << "1" << 1;
    QTest::newRow("letter between digits") << english << "5x6" << none << 0 << "156" << 1;
    QTest::newRow("blank") << english << " " << none << 0 << "1" << 1;
    QTest::newRow("umlaut") << german << u"ä"_s << none << 0 << "1" << 1;
    QTest::newRow("dollar") << english << "$" << none << 0 << "1" << 1;
    QTest::newRow("keypad digit") << english << "7" << int(Qt::KeypadModifier) << 0 << "17" << 0;
    // AltGr arrives as Ctrl and Alt together. Such a key still produces a character, so it must be
    // filtered and not taken for a shortcut.
    QTest::newRow("AltGr character") << german << "@" << int(Qt::ControlModifier | Qt::AltModifier) << 0 << "1" << 1;
    // Text from an input method comes without key presses, so it has to pass the same filter by
    // another path.
    QTest::newRow("composed digit") << english << "5" << none << -1 << "15" << 0;
    QTest::newRow("composed letter") << german << u"é"_s << none << -1 << "1" << 1;
    // Enter and Return leave the text alone but count as refused keys, hence the one beep.
    QTest::newRow("Enter") << english << "" << none << int(Qt::Key_Enter) << "1" << 1;
    QTest::newRow("Return") << english << "" << none << int(Qt::Key_Return) << "1" << 1;
    QTest::newRow("backspace") << english << "" << none << int(Qt::Key_Backspace) << "" << 0;
    // Page up is not refused, so there is no beep, but it does not step the value either.
    QTest::newRow("page up") << english << "" << none << int(Qt::Key_PageUp) << "1" << 0;
}

// Sends the events straight to the spin box, so the window need not be shown and no focus is
// involved.
void TestGuiSettings::spinKeyFilter() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    Window w;
    auto* spin = w.widget<QAbstractSpinBox>(u"fontsize"_s);
    spin->setLocale(locale);
    w.window.form().fontSize.setText(u"1"_s);
    // Checked after the text is set, so that from here on an unchecked flag means the text was
    // changed by the input under test.
    w.window.form().fontStandard.setChecked(true);
    // Puts the cursor behind the "1" without selecting it. With a selection the first character
    // would replace the "1" and every expected text would be wrong.
    editOf(spin)->end(false);

    // A commit string reaches the widget as one event, the way composed characters do, with no key
    // event around it.
    if (key < 0) {
        QInputMethodEvent composed;
        composed.setCommitString(typed);
        QApplication::sendEvent(spin, &composed);
    } else {
        typeText(spin, typed, Qt::KeyboardModifiers(modifiers));
        // Zero stands for no extra key. The rows for Enter, backspace and the like have empty
        // typed text, so this key is their only input.
        if (key)
            QTest::keyClick(spin, Qt::Key(key));
    }
    QCOMPARE(w.window.form().fontSize.text(), text);
    QCOMPARE(editOf(spin)->text(), text);
    QCOMPARE(w.dialogs.beeps, beeps);
    // A refused key is no change.
    QCOMPARE(w.window.form().fontStandard.isChecked(), text == u"1");
}

// Steps are always by one and the result is kept within 0 to 100. The start texts include some
// that the user could only have typed or pasted and not stepped to.
void TestGuiSettings::spinArrowSteps_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("input"); // "up key", "down key", "up button", "down button", "wheel up", ...
    QTest::addColumn<QString>("after");

    QTest::newRow("up key") << "7"
                            << "up key"
                            << "8";
    QTest::newRow("down key") << "7"
                              << "down key"
                              << "6";
    // Holding Ctrl can make a stock Qt spin box take ten steps at once; here 7 must still go to 8
    // and not to 17.
    QTest::newRow("Ctrl+up steps one too") << "7"
                                           << "ctrl up key"
                                           << "8";
    QTest::newRow("up button") << "7"
                               << "up button"
                               << "8";
    QTest::newRow("down button") << "7"
                                 << "down button"
                                 << "6";
    QTest::newRow("wheel up") << "7"
                              << "wheel up"
                              << "8";
    QTest::newRow("wheel down") << "7"
                                << "wheel down"
                                << "6";
    // A text that is no number counts as 0, so one step up gives 1.
    QTest::newRow("up from no number") << "abc"
                                       << "up key"
                                       << "1";
    // The step is taken first and then limited: 150 becomes 151 and ends at 100.
    QTest::newRow("up from 150 typed") << "150"
                                       << "up button"
                                       << "100";
    // Shows the order of the two operations: -5 plus 1 is -4, which is limited to 0. Limiting
    // first would give 0 and then 1.
    QTest::newRow("up from -5 typed") << "-5"
                                      << "up key"
                                      << "0";
    QTest::newRow("down at 0") << "0"
                               << "down button"
                               << "0";
    QTest::newRow("up at 100") << "100"
                               << "up key"
                               << "100";
}

// Sets the start text, makes one input of the named kind and compares widget and model. An input
// name that no branch knows fails the test, so a misspelt row cannot pass unnoticed.
void TestGuiSettings::spinArrowSteps() {
    QFETCH(QString, start);
    QFETCH(QString, input);
    QFETCH(QString, after);
    Window w;
    QVERIFY(w.showSettings());
    auto* spin = w.widget<QAbstractSpinBox>(u"ufontsize"_s);
    SpinBox& model = w.window.form().subItemFontSize;
    // The start text goes in through the model and not through keys, because letters such as "abc"
    // are refused when typed.
    model.setText(start);
    QVERIFY(w.focus(spin));

    if (input == u"up key")
        QTest::keyClick(spin, Qt::Key_Up);
    else if (input == u"ctrl up key")
        QTest::keyClick(spin, Qt::Key_Up, Qt::ControlModifier);
    else if (input == u"down key")
        QTest::keyClick(spin, Qt::Key_Down);
    else if (input == u"up button")
        QTest::mouseClick(spin, Qt::LeftButton, {}, arrowButtonCentre(spin, QStyle::SC_SpinBoxUp));
    else if (input == u"down button")
        QTest::mouseClick(spin, Qt::LeftButton, {}, arrowButtonCentre(spin, QStyle::SC_SpinBoxDown));
    else if (input == u"wheel up")
        wheel(spin, 120);
    else if (input == u"wheel down")
        wheel(spin, -120);
    else
        QFAIL("unknown input");
    QCOMPARE(model.text(), after);
    QCOMPARE(editOf(spin)->text(), after);
    // The sub-item coupling ran on the stepped value.
    QCOMPARE(w.window.form().subItemStandard.isChecked(), after == u"0");
    // Running into a limit is silent, as in the rows "down at 0" and "up at 100".
    QCOMPARE(w.dialogs.beeps, 0);
}

// Paste and cut change the text without passing the key filter, so letters can get in this way.
// Model and flag must follow them just as they follow typing.
void TestGuiSettings::spinTakesPasteAndCut() {
    Window w;
    QVERIFY(w.showSettings());
    MainForm& form = w.window.form();
    auto* spin = w.widget<QAbstractSpinBox>(u"leftmar"_s);
    QVERIFY(w.focus(spin));
    spin->selectAll();
    QTest::keyClicks(spin, u"7"_s);
    QCOMPARE(form.subItemLeftMargin.text(), u"7"_s);
    // A left margin of 7 is no longer the standard 0, so the coupled flag has been cleared.
    QVERIFY(!form.subItemStandard.isChecked());

    // Letters pasted over the whole text read as 0, so with ufontsize at 0 the flag is checked again.
    QGuiApplication::clipboard()->setText(u"abc"_s);
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.subItemLeftMargin.text(), u"abc"_s);
    QCOMPARE(editOf(spin)->text(), u"abc"_s);
    QVERIFY(form.subItemStandard.isChecked());

    QGuiApplication::clipboard()->setText(u"9"_s);
    // Nothing is selected this time and the cursor stands behind the pasted text, so "9" is
    // appended and gives "abc9".
    QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.subItemLeftMargin.text(), u"abc9"_s);
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(form.subItemLeftMargin.text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), u"abc9"_s);
    // An empty text counts as 0 too, so the flag stays checked after the cut.
    QVERIFY(form.subItemStandard.isChecked());
    QCOMPARE(w.dialogs.beeps, 0);
}

// Colours are stored as 0x00BBGGRR, with red in the lowest byte: 0x00336699 is red 0x99, green
// 0x66, blue 0x33. An empty answer stands for a cancelled dialog.
void TestGuiSettings::swatchClick_data() {
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<int>("button");
    QTest::addColumn<std::optional<std::int32_t>>("answer");
    QTest::addColumn<QColor>("shown");
    QTest::addColumn<bool>("checked");

    const auto ok = [](std::int32_t color) { return std::optional<std::int32_t>(color); };
    const std::optional<std::int32_t> cancel;
    QTest::newRow("Panel1 OK") << "Panel1"
                               << "fontColorstandard" << int(Qt::LeftButton) << ok(0x00336699)
                               << QColor(0x99, 0x66, 0x33) << false;
    QTest::newRow("Panel6 OK") << "Panel6"
                               << "hoverstandard" << int(Qt::LeftButton) << ok(0x0000FF00) << QColor(0, 255, 0)
                               << false;
    // Confirming is what clears the flag, even if the chosen colour is the one already there.
    QTest::newRow("OK without change") << "Panel3"
                                       << "linkstandard" << int(Qt::LeftButton) << ok(kBlue) << QColor(0, 0, 255)
                                       << false;
    QTest::newRow("cancel") << "Panel4"
                            << "vlinkstandard" << int(Qt::LeftButton) << cancel << QColor(128, 0, 128) << true;
    // The black answer is there to be noticed: if the right button opened the dialog, the swatch
    // would turn black instead of staying white.
    QTest::newRow("right button") << "Panel2"
                                  << "bgroundstandard" << int(Qt::RightButton) << ok(0x00000000)
                                  << QColor(255, 255, 255) << true;
}

// Clicks a swatch and checks how often the dialog was asked for, the flag in widget and model, and
// the colour that is really painted.
void TestGuiSettings::swatchClick() {
    QFETCH(QString, swatch);
    QFETCH(QString, flag);
    QFETCH(int, button);
    QFETCH(std::optional<std::int32_t>, answer);
    QFETCH(QColor, shown);
    QFETCH(bool, checked);
    Window w;
    QVERIFY(w.showSettings());
    auto* widget = w.widget(swatch);
    // Without a focus policy a click on the swatch leaves the focus where it is.
    QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    // Queued before the click, because the click is handled, dialog included, before mouseClick
    // returns.
    w.dialogs.colorAnswers.push_back(answer);
    QTest::mouseClick(widget, Qt::MouseButton(button), {}, widget->rect().center());
    QCOMPARE(w.dialogs.colorShownWith.size(), std::size_t(button == Qt::LeftButton ? 1 : 0));
    QCOMPARE(w.widget<QCheckBox>(flag)->isChecked(), checked);
    QCOMPARE(w.window.form().find<CheckBox>(flag)->isChecked(), checked);
    const QImage image = widget->grab().toImage();
    // Compared by name, that is as #rrggbb, so that only the visible colour counts and not how
    // each QColor stores it.
    QCOMPARE(image.pixelColor(image.rect().center()).name(), shown.name());
}

// A valid rgb is the expected colour itself. Otherwise group and role name the palette entry to
// look up in the test, and group -1 means that the value has no colour to show.
void TestGuiSettings::swatchPaintsItsValue_data() {
    QTest::addColumn<std::int32_t>("value");
    QTest::addColumn<int>("group"); // -1: no colour
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("rgb");

    QTest::newRow("RGB") << std::int32_t(0x00336699) << int(QPalette::Active) << 0 << QColor(0x99, 0x66, 0x33);
    QTest::newRow("window") << std::int32_t(0x80000005) << int(QPalette::Active) << int(QPalette::Base) << QColor();
    QTest::newRow("button face") << std::int32_t(0x8000000F) << int(QPalette::Active) << int(QPalette::Button)
                                 << QColor();
    QTest::newRow("grey text") << std::int32_t(0x80000011) << int(QPalette::Disabled) << int(QPalette::Text)
                               << QColor();
    QTest::newRow("info background") << std::int32_t(0x80000018) << int(QPalette::Active) << int(QPalette::ToolTipBase)
                                     << QColor();
    // One above the highest system colour in these rows, 0x80000018, and already without a colour.
    QTest::newRow("past the system colours") << std::int32_t(0x80000019) << -1 << 0 << QColor();
    // The low byte is the 05 of the "window" row. The 01 in the byte above it must keep the value
    // from being read as that system colour.
    QTest::newRow("system colour with middle bytes") << std::int32_t(0x80000105) << -1 << 0 << QColor();
    QTest::newRow("none") << std::int32_t(0x1FFFFFFF) << -1 << 0 << QColor();
    // The lower three bytes are those of the "RGB" row, but a top byte other than 0 makes it no
    // plain colour.
    QTest::newRow("top byte set") << std::int32_t(0x02336699) << -1 << 0 << QColor();
}

// Checks the value twice: first the conversion alone, then the pixels the widget paints for it.
void TestGuiSettings::swatchPaintsItsValue() {
    QFETCH(std::int32_t, value);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, rgb);
    Window w;
    auto* widget = w.widget(u"Panel2"_s);
    const QPalette palette = widget->palette();
    // Palette colours are taken from the widget's own palette at run time, so the test holds under
    // any theme.
    const QColor expected =
        rgb.isValid() ? rgb
                      : (group < 0 ? QColor() : palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
    // No colour comes back as an empty optional and is turned into an invalid QColor, the same as
    // the expected value in those rows.
    QCOMPARE(ColorSwatchWidget::screenColor(value, palette).value_or(QColor()), expected);

    w.window.form().backgroundColor.setColor(value);
    const QImage image = widget->grab().toImage();
    const QPoint centre = image.rect().center();
    if (expected.isValid()) {
        QCOMPARE(image.pixelColor(centre).name(), expected.name());
        // A second point straight above the centre, near the top edge. The diagonals of a
        // crossed-out swatch do not pass there, so the two points together tell a filled swatch
        // from a crossed one.
        QCOMPARE(image.pixelColor(centre.x(), 4).name(), expected.name());
    } else {
        // Crossed out: the diagonals through the centre, the panel's face beside them.
        QCOMPARE(image.pixelColor(centre).name(), palette.color(QPalette::Dark).name());
        QCOMPARE(image.pixelColor(centre.x(), 4).name(), palette.color(QPalette::Button).name());
    }
}

// Runs the real colour dialog twice with the same custom colours: once confirmed with changes,
// once cancelled with changes.
void TestGuiSettings::colorDialogOpensAsShownAndKeepsCustomColours() {
    QtDialogs dialogs;
    std::array<std::int32_t, 16> custom;
    custom.fill(kWhite);
    const QColor buttonFace = QApplication::palette().color(QPalette::Active, QPalette::Button);

    // A system colour opens as what it shows; the user edits a custom colour and confirms.
    QColor opened;
    // Both flags start with the opposite of what is expected, so the checks fail if the answer
    // never runs.
    bool native = true;
    bool alpha = true;
    const auto chosen = withDialog<QColorDialog>(
        [&](QColorDialog* box) {
            opened = box->currentColor();
            native = !box->testOption(QColorDialog::DontUseNativeDialog);
            alpha = box->testOption(QColorDialog::ShowAlphaChannel);
            // Qt keeps custom colours in one static list for the whole process; changing an entry
            // here stands for the user editing it in the open dialog.
            QColorDialog::setCustomColor(3, QColor(1, 2, 3));
            box->setCurrentColor(QColor(10, 20, 30));
            box->accept();
        },
        [&] { return dialogs.runColorDialog(std::int32_t(0x8000000F), custom); });
    QCOMPARE(opened, buttonFace);
    QVERIFY(!native);
    QVERIFY(!alpha);
    // QColor(10, 20, 30) is 0x0A, 0x14, 0x1E; with red in the lowest byte that makes 0x001E140A.
    QCOMPARE(chosen, std::optional<std::int32_t>(0x001E140A));
    QCOMPARE(custom[3], 0x00030201);
    // The neighbouring entry keeps its white, so only the edited slot was written back.
    QCOMPARE(custom[4], kWhite);

    // The next use finds them; a cancelled dialog leaves them as they were, in Qt's dialog too.
    QColor customSeen;
    const auto cancelled = withDialog<QColorDialog>(
        [&](QColorDialog* box) {
            // Read before the slot is overwritten below, so this is what the caller's array put
            // into the dialog.
            customSeen = QColorDialog::customColor(3);
            opened = box->currentColor();
            QColorDialog::setCustomColor(3, QColor(9, 9, 9));
            box->reject();
        },
        [&] { return dialogs.runColorDialog(std::int32_t(0x00FF0000), custom); });
    QCOMPARE(customSeen, QColor(1, 2, 3));
    // 0x00FF0000 has its FF in the blue byte, so the dialog opens with blue and not with red.
    QCOMPARE(opened, QColor(0, 0, 255));
    QVERIFY(!cancelled);
    // The 9, 9, 9 set before the rejection must be gone from both places: the caller's array and
    // Qt's static list.
    QCOMPARE(custom[3], 0x00030201);
    QCOMPARE(QColorDialog::customColor(3), QColor(1, 2, 3));
}

// Chooses an output file and then a picture through Qt's file dialogs. The order matters: the
// picture's path is made relative to the folder of the output file chosen first.
void TestGuiSettings::browseThroughTheFileDialogs() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"img"_s));
    QFile picture(dir.filePath(u"img/a.gif"_s));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    // An empty file is enough, since the open dialog only needs it to exist.
    picture.close();
    MainWindow window({}); // the window's own Qt dialogs
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QTabWidget*>(u"PageControl1"_s)->setCurrentIndex(1);
    MainForm& form = window.form();

    // A name typed without extension gets ".htm"; only the output file changes.
    QStringList types;
    // Starts as false for a save dialog and is still true when the open dialog is due, so either
    // check fails if its answer was never run.
    bool saving = false;
    withDialog<QFileDialog>(
        [&](QFileDialog* box) {
            const auto* combo = box->findChild<QComboBox*>(u"fileTypeCombo"_s);
            // Without the type box the loop does not run, the list stays empty and the comparison
            // of the filters fails.
            for (int i = 0; combo && i < combo->count(); ++i)
                types.append(combo->itemText(i));
            saving = box->acceptMode() == QFileDialog::AcceptSave;
            typeFileName(box, dir.path(), u"index"_s);
        },
        [&] {
            QTest::mouseClick(window.findChild<QWidget*>(u"Button2"_s), Qt::LeftButton);
            return 0;
        });
    QCOMPARE(types, QStringList{u"HTML (*.htm, *.html)"_s});
    QVERIFY(saving);
    QCOMPARE(form.outputFile.text(), QDir::toNativeSeparators(dir.filePath(u"index.htm"_s)));
    // Choosing a name only fills in the field; nothing is written to disk yet.
    QVERIFY(!QFile::exists(dir.filePath(u"index.htm"_s)));
    QVERIFY(form.backgroundPictureStandard.isChecked());

    // The picture, relative to the output file's folder.
    types.clear();
    withDialog<QFileDialog>(
        [&](QFileDialog* box) {
            const auto* combo = box->findChild<QComboBox*>(u"fileTypeCombo"_s);
            for (int i = 0; combo && i < combo->count(); ++i)
                types.append(combo->itemText(i));
            saving = box->acceptMode() == QFileDialog::AcceptSave;
            typeFileName(box, dir.filePath(u"img"_s), u"a.gif"_s);
        },
        [&] {
            QTest::mouseClick(window.findChild<QWidget*>(u"Button1"_s), Qt::LeftButton);
            return 0;
        });
    QCOMPARE(types, (QStringList{u"GIF (*.gif)"_s, u"JPEG (*.jpg, *.jpeg)"_s}));
    QVERIFY(!saving);
    // The picture lies in img below the folder of index.htm, so only img/a.gif is left of its full
    // path.
    QCOMPARE(form.backgroundPicture.text(), QDir::toNativeSeparators(u"img/a.gif"_s));
    QVERIFY(!form.backgroundPictureStandard.isChecked());
}

// The moc include that follows is needed because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestGuiSettings)
#include "tst_gui_settings.moc"
