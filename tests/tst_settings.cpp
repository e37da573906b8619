// SPDX-License-Identifier: GPL-3.0-or-later
// The page settings: every Standard flag against every way its values change.
#include "core/project/colornames.h"
#include "form/mainform.h"
#include "formfixture.h"

#include <QDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace vintrel;
using namespace Qt::StringLiterals;

// Drives the settings form through a table of actions and checks which Standard flags end up
// unchecked, then checks the table of page settings against the form row by row. A couplings row
// holds two Steps, functions that act on a SettingsForm: the first prepares the form, the second
// is the action under test. Answers to dialogs are queued in the fixture before the click that
// opens the dialog. The result is read back through uncheckedFlags and stateOf and compared as
// text. A new form is built for each data row, so no row depends on an earlier one.
struct SettingsForm : FormFixture {
    SettingsForm() : FormFixture({}, {u"Verdana"_s, u"Arial"_s}) {}
};

// Something the user does, or code does, to the form.
using Step = std::function<void(SettingsForm&)>;
// QTest::addColumn refuses a type that is not declared to the meta type system. The macro
// specialises a template of Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)

namespace {

// uncheckedFlags asks these names only. A Standard flag missing here would never be compared, so a
// new one needs its entry. The order does not matter, since the result is sorted.
const char* const kFlags[] = {"fontstandard",  "fontColorstandard", "bgroundstandard", "linkstandard", "vlinkstandard",
                              "alinkstandard", "hoverstandard",     "upointstandard",  "picstandard",  "titlestandard"};

// The model's text: what typing, pasting, cutting and code all come down to.
Step type(const char* name, const QString& text) {
    // The Step runs in couplings(), long after the row was written, so [=] has to copy the text.
    // The name is copied as a bare pointer, which holds because the callers pass string literals.
    return [=](SettingsForm& f) { f.control<EditField>(name).setText(text); };
}
// A user click: a check box toggles first, a swatch or a button just fires.
Step click(const char* name) {
    // The kind of control is found when the Step runs, so one function serves linku, Panel1 and
    // Button1. A name that is neither check box nor swatch is taken for a button.
    return [=](SettingsForm& f) {
        if (auto* box = f.form.find<CheckBox>(QString::fromLatin1(name)))
            box->click();
        else if (auto* swatch = f.form.find<ColorSwatch>(QString::fromLatin1(name)))
            swatch->click();
        else
            f.control<Button>(name).click();
    };
}
// Sets the state directly instead of through click(). Rows use the pair to show that a change made
// by code and one made by the user have the same effect on the flags.
Step setChecked(const char* name, bool checked) {
    return [=](SettingsForm& f) { f.control<CheckBox>(name).setChecked(checked); };
}
Step arrow(const char* name, int delta) {
    return [=](SettingsForm& f) { f.control<SpinBox>(name).step(delta); };
}
// Stands for the moment the user leaves the field. The rows expect a number outside 0 to 100 to be
// pulled into the range here and not while typing.
Step leave(const char* name) {
    return [=](SettingsForm& f) { f.control<SpinBox>(name).focusLost(); };
}
// Unlike typed text, a value set this way is expected to be clamped at once: 250 reads back as
// 100, while a typed 150 stays 150 until the focus leaves.
Step setValue(const char* name, int value) {
    return [=](SettingsForm& f) { f.control<SpinBox>(name).setValue(value); };
}
Step setColor(const char* name, std::int32_t color) {
    return [=](SettingsForm& f) { f.control<ColorSwatch>(name).setColor(color); };
}
Step pick(const char* name, const QString& item) {
    return [=](SettingsForm& f) {
        ComboBox& box = f.control<ComboBox>(name);
        // The box is picked by position, and indexOf gives -1 for a text that is not in the list,
        // so a row must name an entry the box offers.
        box.pick(int(box.items().indexOf(item)));
    };
}
// The answer of the next colour or file dialog; nothing means Cancel.
Step colorAnswer(std::optional<std::int32_t> answer) {
    // Answers are appended, so a row can queue several, one for each dialog in turn. They must be
    // queued before the click that opens the dialog.
    return [=](SettingsForm& f) { f.dialogs.colorAnswers.push_back(answer); };
}
Step fileAnswer(std::optional<QString> answer) {
    return [=](SettingsForm& f) { f.dialogs.fileAnswers.push_back(answer); };
}
// The custom colour the user leaves in the next colour dialogs.
Step customEdit(std::int32_t color) {
    // This is one value and no queue: it stays in force for later dialogs until another customEdit
    // replaces it.
    return [=](SettingsForm& f) { f.dialogs.customColorEdit = color; };
}
// Runs the steps in order on the same form, so later steps see what earlier ones left. The vector
// is copied into the Step and may hold further all() steps.
Step all(std::vector<Step> steps) {
    return [=](SettingsForm& f) {
        for (const Step& step : steps)
            step(f);
    };
}
// Rows that need no preparation use this. A default-made Step would not do, because calling an
// empty std::function throws.
const Step nothing = [](SettingsForm&) {};

// The cast to quint32 makes a colour with its top bit set print as plain eight digits: 0x8000000F
// gives "$8000000F", and 0x00336699 is padded to "$00336699".
QString hex(std::int32_t color) { return u"$%1"_s.arg(quint32(color), 8, 16, QChar(u'0')).toUpper(); }

// An absolute path of this platform, from one written with "/" below the root.
QString native(const QString& belowRoot) { return QDir::toNativeSeparators(QDir::rootPath() + belowRoot); }

// What a control shows: a field's text, "1" or "0" for a check box, a swatch's colour in hex. "#files"
// lists the file dialogs that ran, "#colors" the colours the colour dialog opened with, "#custom0" its
// first custom colour, "#errors" how many error boxes were shown.
QString stateOf(SettingsForm& f, const QString& name) {
    if (name == u"#files")
        return f.dialogs.fileDialogsRun.join(u',');
    if (name == u"#colors") {
        QStringList colors;
        for (const std::int32_t color : f.dialogs.colorShownWith)
            colors.append(hex(color));
        return colors.join(u',');
    }
    if (name == u"#custom0")
        return hex(f.form.colorDialog.customColors()[0]);
    if (name == u"#errors")
        return QString::number(f.dialogs.shown.size());
    // The names starting with "#" are answered above, before the form is asked, since they stand
    // for records of the dialogs and not for controls.
    Control* control = f.form.findControl(name);
    if (const auto* box = dynamic_cast<CheckBox*>(control))
        return box->isChecked() ? u"1"_s : u"0"_s;
    if (const auto* swatch = dynamic_cast<ColorSwatch*>(control))
        return hex(swatch->color());
    // type() reaches cbfont and fontsize as EditField too, so this cast also covers combo boxes
    // and number fields. The text is returned as it stands, which lets rows tell "+7" from "7".
    if (const auto* field = dynamic_cast<EditField*>(control))
        return field->text();
    // Reached for a control of another kind, such as a button, and for an unknown name, since a
    // dynamic_cast of a null pointer gives null again.
    return u"?"_s;
}

QStringList uncheckedFlags(SettingsForm& f) {
    QStringList unchecked;
    for (const char* flag : kFlags) {
        if (!f.control<CheckBox>(flag).isChecked())
            unchecked.append(QString::fromLatin1(flag));
    }
    // couplings() sorts the expected names the same way, so the two lists compare as sets and a
    // row may name its flags in any order.
    unchecked.sort();
    return unchecked;
}

// Gives a value that fits the kind of the setting and differs from its default, for the test that
// stores one changed value and looks for it in the other rows. The caller verifies the difference,
// because 42 or the fixed colour could one day become a default.
SettingValue otherThanDefault(const PageSetting& setting) {
    switch (setting.kind) {
    case SettingKind::Text:
        // The key makes the text different for each row, so two text settings that shared a member
        // would show.
        return u"x-"_s + setting.key;
    case SettingKind::Integer:
        return std::int32_t{42};
    case SettingKind::Flag:
        return !std::get<bool>(setting.defaultValue);
    case SettingKind::Color:
        return std::int32_t{0x00123456};
    case SettingKind::Choice:
        // Takes the highest choice, or 0 if that is the default already. With maximum 3, a default
        // of 1 gives 3 and a default of 3 gives 0.
        return std::get<std::int32_t>(setting.defaultValue) == setting.maximum ? std::int32_t{0} : setting.maximum;
    }
    return {};
}

} // namespace

// QTest finds the test functions through the private slots. A slot whose name ends in _data fills
// the table for the slot of the same name and runs before it.
class TestSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void couplings_data();
    void couplings();
    void codeChangesOfFreeFlagsRunNothing();
    void eachRowIsOneSettingAndOneControl_data();
    void eachRowIsOneSettingAndOneControl();
};

// Where the preparation itself clears a flag, it usually clicks the flag back on, so that only the
// action can be what clears it. "font emptied again" types Arial, rechecks fontstandard and then
// empties the field.
void TestSettings::couplings_data() {
    QTest::addColumn<Step>("start");
    QTest::addColumn<Step>("action");
    QTest::addColumn<QStringList>("unchecked"); // every Standard flag not named here is checked afterwards
    QTest::addColumn<QStringList>("shows");     // "name=state", see stateOf

    // The values must be streamed in the order of the addColumn calls. QTest compares types only,
    // so swapping start and action, or unchecked and shows, would pass without a message.
    const auto row = [](const char* name, Step start, Step action, QStringList unchecked, QStringList shows = {}) {
        QTest::newRow(name) << start << action << unchecked << shows;
    };
    const QStringList none;

    // Fonts
    row("typed font", nothing, type("cbfont", u"Verdana"_s), {u"fontstandard"_s});
    row("picked Default", nothing, pick("cbfont", u"Default"_s), {u"fontstandard"_s}, {u"cbfont=Default"_s});
    // The text is Arial before and after, and the flag was put back on, so this row shows that the
    // pick counts by itself even if the text does not change.
    row("picked entry already shown", all({type("cbfont", u"Arial"_s), setChecked("fontstandard", true)}),
        pick("cbfont", u"Arial"_s), {u"fontstandard"_s});
    row("alternative font", nothing, type("cbfont2", u"serif"_s), {u"fontstandard"_s});
    row("font emptied again", all({type("cbfont", u"Arial"_s), click("fontstandard")}), type("cbfont", QString()),
        {u"fontstandard"_s});
    row("font size typed", nothing, type("fontsize", u"12"_s), {u"fontstandard"_s});
    // A font size of 0 does not bring fontstandard back, unlike the two sub-item values further
    // down, whose flag follows them.
    row("font size back to 0", type("fontsize", u"12"_s), type("fontsize", u"0"_s), {u"fontstandard"_s});
    row("font size arrow up", nothing, arrow("fontsize", 1), {u"fontstandard"_s}, {u"fontsize=1"_s});
    // At the lower end the arrow changes nothing, so the flag stays checked. The next row shows
    // the same at 100.
    row("font size arrow down at 0", nothing, arrow("fontsize", -1), none, {u"fontsize=0"_s});
    row("font size arrow up at 100", all({type("fontsize", u"100"_s), click("fontstandard")}), arrow("fontsize", 1),
        none, {u"fontsize=100"_s});
    // A text that is no number counts as 0 for the arrow, so one step up from "abc" gives 1.
    row("arrow up from no number", all({type("fontsize", u"abc"_s), click("fontstandard")}), arrow("fontsize", 1),
        {u"fontstandard"_s}, {u"fontsize=1"_s});
    row("arrow up from 150 typed", type("fontsize", u"150"_s), arrow("fontsize", 1), {u"fontstandard"_s},
        {u"fontsize=100"_s});
    row("150 typed", nothing, type("fontsize", u"150"_s), {u"fontstandard"_s}, {u"fontsize=150"_s});
    // Leaving the field rewrites 150 as 100, and this rewrite is a change like typing: it clears
    // the flag that was just rechecked.
    row("150 typed, then focus leaves", all({type("fontsize", u"150"_s), click("fontstandard")}), leave("fontsize"),
        {u"fontstandard"_s}, {u"fontsize=100"_s});
    row("-5 typed, then focus leaves", all({type("fontsize", u"-5"_s), click("fontstandard")}), leave("fontsize"),
        {u"fontstandard"_s}, {u"fontsize=0"_s});
    row("no number kept when focus leaves", all({type("fontsize", u"1,5"_s), click("fontstandard")}), leave("fontsize"),
        none, {u"fontsize=1,5"_s});
    // "+7" reads as 7 and lies in the range, so the text is left as typed. Rewriting it as "7"
    // would count as a change and clear the flag.
    row("in range kept when focus leaves", all({type("fontsize", u"+7"_s), click("fontstandard")}), leave("fontsize"),
        none, {u"fontsize=+7"_s});
    row("font size set in code clamps", nothing, setValue("fontsize", 250), {u"fontstandard"_s}, {u"fontsize=100"_s});
    row("font size set in code to its value", nothing, setValue("fontsize", 0), none);

    // Title
    row("title typed", nothing, type("titlename", u"Start"_s), {u"titlestandard"_s});
    row("title emptied", all({type("titlename", u"Start"_s), click("titlestandard")}), type("titlename", QString()),
        {u"titlestandard"_s});
    row("title flag toggled by the user", nothing, click("titlestandard"), {u"titlestandard"_s});

    // Underlines: each box clears the flag of its own row, in either direction, and keeps its state.
    row("linku clicked", nothing, click("linku"), {u"linkstandard"_s}, {u"linku=0"_s});
    // The second click brings linku back to its first state, but linkstandard stays cleared: the
    // flag records that something was changed, not that the value differs.
    row("linku clicked twice", nothing, all({click("linku"), click("linku")}), {u"linkstandard"_s}, {u"linku=1"_s});
    row("vlinku clicked", nothing, click("vlinku"), {u"vlinkstandard"_s}, {u"vlinku=0"_s});
    row("alinku clicked", nothing, click("alinku"), {u"alinkstandard"_s}, {u"alinku=0"_s});
    row("hoveru clicked", nothing, click("hoveru"), {u"hoverstandard"_s}, {u"hoveru=0"_s});
    row("linku clicked after flag rechecked", all({click("linku"), click("linkstandard")}), click("linku"),
        {u"linkstandard"_s}, {u"linku=1"_s});
    row("alinku unchecked in code", nothing, setChecked("alinku", false), {u"alinkstandard"_s});
    row("hoveru set in code to its state", nothing, setChecked("hoveru", true), none);

    // Colours: the dialog opens with the swatch's colour; OK always takes it and clears the flag.
    row("Panel1 OK", colorAnswer(0x00336699), click("Panel1"), {u"fontColorstandard"_s},
        {u"Panel1=$00336699"_s, u"#colors="_s + hex(kBlack)});
    row("Panel2 OK", colorAnswer(0x00336699), click("Panel2"), {u"bgroundstandard"_s},
        {u"Panel2=$00336699"_s, u"#colors="_s + hex(kWhite)});
    row("Panel3 OK", colorAnswer(0x00336699), click("Panel3"), {u"linkstandard"_s},
        {u"Panel3=$00336699"_s, u"#colors="_s + hex(kBlue)});
    row("Panel4 OK", colorAnswer(0x00336699), click("Panel4"), {u"vlinkstandard"_s},
        {u"Panel4=$00336699"_s, u"#colors="_s + hex(kPurple)});
    // Panel5 and Panel6 both start red and have flags of their own. This row and the next also
    // check that the other swatch keeps its red.
    row("Panel5 OK", colorAnswer(0x00336699), click("Panel5"), {u"alinkstandard"_s},
        {u"Panel5=$00336699"_s, u"Panel6="_s + hex(kRed), u"#colors="_s + hex(kRed)});
    row("Panel6 OK", colorAnswer(0x00336699), click("Panel6"), {u"hoverstandard"_s},
        {u"Panel6=$00336699"_s, u"Panel5="_s + hex(kRed), u"#colors="_s + hex(kRed)});
    // OK counts even when the colour is the same as before, whereas setting a number or a check
    // box to its present value in code leaves the flag alone.
    row("OK without change", colorAnswer(kBlue), click("Panel3"), {u"linkstandard"_s}, {u"Panel3="_s + hex(kBlue)});
    row("cancel", colorAnswer(std::nullopt), click("Panel3"), none,
        {u"Panel3="_s + hex(kBlue), u"#colors="_s + hex(kBlue)});
    // The first answer is used up by the click in the preparation, the second one cancels the
    // dialog of the action. That dialog has to open with the colour taken by the first.
    row("cancel after a flag was cleared", all({colorAnswer(0x00112233), click("Panel1"), colorAnswer(std::nullopt)}),
        click("Panel1"), {u"fontColorstandard"_s}, {u"Panel1=$00112233"_s, u"#colors=$00112233"_s});
    row("system colour opens as it is", all({setColor("Panel2", int(0x8000000F)), colorAnswer(0x00C0C0C0)}),
        click("Panel2"), {u"bgroundstandard"_s}, {u"Panel2=$00C0C0C0"_s, u"#colors=$8000000F"_s});
    // The custom colour left at the first OK, not the one edited in the cancelled dialog.
    row("custom colours kept, and restored after cancel",
        all({customEdit(0x00123456), colorAnswer(0x00FF0000), click("Panel1"), customEdit(0x00654321),
             colorAnswer(std::nullopt)}),
        click("Panel4"), {u"fontColorstandard"_s}, {u"#custom0=$00123456"_s, u"Panel4="_s + hex(kPurple)});

    // Sub-items: the flag is checked exactly when both values read as 0, until the user changes it.
    row("upointstandard unchecked while both 0", nothing, click("upointstandard"), none);
    row("upointstandard unchecked in code while both 0", nothing, setChecked("upointstandard", false), none);
    row("ufontsize 5", nothing, type("ufontsize", u"5"_s), {u"upointstandard"_s});
    row("ufontsize 5 then 0", type("ufontsize", u"5"_s), type("ufontsize", u"0"_s), none);
    // Both values have to read as 0. With leftmar at 3, taking ufontsize back to 0 is not enough
    // to check the flag.
    row("ufontsize 0 while leftmar 3", all({type("leftmar", u"3"_s), type("ufontsize", u"5"_s)}),
        type("ufontsize", u"0"_s), {u"upointstandard"_s});
    row("checked by the user at 5", type("ufontsize", u"5"_s), click("upointstandard"), none);
    row("checked at 5, then unchecked again", all({type("ufontsize", u"5"_s), click("upointstandard")}),
        click("upointstandard"), {u"upointstandard"_s});
    // The user's check holds only until one of the two values changes. Then the flag follows the
    // values again, and with 5 and 1 it is unchecked.
    row("checked at 5, then leftmar changes", all({type("ufontsize", u"5"_s), click("upointstandard")}),
        type("leftmar", u"1"_s), {u"upointstandard"_s});
    row("checked at 5, then ufontsize changes", all({type("ufontsize", u"5"_s), click("upointstandard")}),
        type("ufontsize", u"6"_s), {u"upointstandard"_s});
    // Loading relies on this order. A value set after the flag would work the flag out anew and
    // clear it.
    row("value first, flag after, as loading sets them", nothing,
        all({setValue("ufontsize", 5), setChecked("upointstandard", true)}), none);
    // "abc" reads as 0, so the flag is checked again, although the text stays in the field as
    // pasted.
    row("letters pasted into leftmar", type("leftmar", u"7"_s), type("leftmar", u"abc"_s), none, {u"leftmar=abc"_s});
    row("00 reads as 0", type("ufontsize", u"5"_s), type("ufontsize", u"00"_s), none);
    row("negative typed counts", nothing, type("leftmar", u"-5"_s), {u"upointstandard"_s});
    // Typing -5 unchecks the flag because it is not 0. The clamp then writes 0, which is a change
    // as well and checks the flag again.
    row("negative clamped when focus leaves", type("leftmar", u"-5"_s), leave("leftmar"), none, {u"leftmar=0"_s});
    row("150 clamped when focus leaves", type("ufontsize", u"150"_s), leave("ufontsize"), {u"upointstandard"_s},
        {u"ufontsize=100"_s});
    row("leftmar arrow up", nothing, arrow("leftmar", 1), {u"upointstandard"_s}, {u"leftmar=1"_s});
    row("leftmar arrow down to 0", type("leftmar", u"1"_s), arrow("leftmar", -1), none, {u"leftmar=0"_s});

    // Picture: the flag is checked exactly when the reference is empty, until the user changes it.
    row("picture typed", nothing, type("picfile", u"bg.gif"_s), {u"picstandard"_s});
    row("picture of blanks", nothing, type("picfile", u"  "_s), {u"picstandard"_s});
    row("picture emptied", type("picfile", u"bg.gif"_s), type("picfile", QString()), none);
    row("picstandard unchecked while empty", nothing, click("picstandard"), none);
    row("picstandard unchecked in code while empty", nothing, setChecked("picstandard", false), none);
    row("picstandard checked by the user", type("picfile", u"bg.gif"_s), click("picstandard"), none);
    row("picstandard checked, then picture changes", all({type("picfile", u"bg.gif"_s), click("picstandard")}),
        type("picfile", u"bg2.gif"_s), {u"picstandard"_s});

    // Picture browse
    const QString picture = native(u"pics/bg.gif"_s);
    row("picture chosen, no output file", fileAnswer(picture), click("Button1"), {u"picstandard"_s},
        {u"picfile="_s + picture, u"#files=OpenDialog1"_s});
    // With an output file in a folder, the reference is written relative to that folder:
    // web/index.htm and web/img/a.gif give img/a.gif.
    row("picture chosen below the output file",
        all({type("filename", native(u"web/index.htm"_s)), fileAnswer(native(u"web/img/a.gif"_s))}), click("Button1"),
        {u"picstandard"_s}, {u"picfile="_s + QDir::toNativeSeparators(u"img/a.gif"_s)});
    row("picture chosen beside the output file's folder",
        all({type("filename", native(u"web/de/index.htm"_s)), fileAnswer(native(u"web/img/a.gif"_s))}),
        click("Button1"), {u"picstandard"_s}, {u"picfile="_s + QDir::toNativeSeparators(u"../img/a.gif"_s)});
    // A bare file name gives no folder to start from, so the picture keeps its absolute path.
    row("picture chosen, output file without folder", all({type("filename", u"index.htm"_s), fileAnswer(picture)}),
        click("Button1"), {u"picstandard"_s}, {u"picfile="_s + picture});
    // The second choice writes the same reference into the field, which is no change, so the flag
    // the user checked stays checked.
    row("same picture chosen twice",
        all({fileAnswer(picture), click("Button1"), click("picstandard"), fileAnswer(picture)}), click("Button1"), none,
        {u"picfile="_s + picture, u"#files=OpenDialog1"_s});
    row("picture dialog cancelled", all({type("picfile", u"old.gif"_s), fileAnswer(std::nullopt)}), click("Button1"),
        {u"picstandard"_s}, {u"picfile=old.gif"_s, u"#files=OpenDialog1"_s});
    // A refused path must leave the field and the flag as they were and show one error box. Naming
    // "#errors" here switches off the check for none at the end of couplings().
    row("picture path the files cannot store", fileAnswer(native(u"pics/\u4E2D.gif"_s)), click("Button1"), none,
        {u"picfile="_s, u"#errors=1"_s});

    // Output file browse: the path, and nothing else.
    row("output file chosen",
        all({type("filename", native(u"web/index.htm"_s)), fileAnswer(native(u"web/img/a.gif"_s)), click("Button1"),
             fileAnswer(native(u"other/page.htm"_s))}),
        click("Button2"), {u"picstandard"_s},
        {u"filename="_s + native(u"other/page.htm"_s), u"picfile="_s + QDir::toNativeSeparators(u"img/a.gif"_s),
         u"#files=SaveDialog1"_s});
    row("output file dialog cancelled", all({type("filename", u"a.htm"_s), fileAnswer(std::nullopt)}), click("Button2"),
        none, {u"filename=a.htm"_s, u"#files=SaveDialog1"_s});
}

void TestSettings::couplings() {
    QFETCH(Step, start);
    QFETCH(Step, action);
    QFETCH(QStringList, unchecked);
    QFETCH(QStringList, shows);
    SettingsForm f;
    start(f);
    // Dialogs run by the preparation are dropped here, so "#files" and "#colors" show those of the
    // action alone. The error boxes are not cleared, so one shown during the preparation counts
    // too.
    f.dialogs.fileDialogsRun.clear();
    f.dialogs.colorShownWith.clear();
    action(f);
    unchecked.sort();
    QCOMPARE(uncheckedFlags(f), unchecked);
    for (const QString& expected : shows) {
        const QString name = expected.section(u'=', 0, 0);
        // The name is compared along with the state, so a failure prints which control was wrong.
        QCOMPARE(name + u'=' + stateOf(f, name), expected);
    }
    // Rows that do not mention "#errors" must run without any error box, which catches a message
    // that the other columns would miss.
    if (!shows.join(u' ').contains(u"#errors"))
        QCOMPARE(stateOf(f, u"#errors"_s), u"0"_s);
}

void TestSettings::codeChangesOfFreeFlagsRunNothing() {
    // These flags have no handler: toggling them, in code or by the user, touches no other control.
    SettingsForm f;
    QStringList before;
    for (const Control* control : f.form.controls())
        before.append(control->name() + u'=' + stateOf(f, control->name()));
    // upointstandard and picstandard are left out: they follow their values, so with the start
    // values they cannot be unchecked at all.
    for (const char* flag : {"fontstandard", "fontColorstandard", "bgroundstandard", "linkstandard", "vlinkstandard",
                             "alinkstandard", "hoverstandard", "titlestandard"}) {
        f.control<CheckBox>(flag).setChecked(false);
        // The flags start checked, so unchecking in code and then clicking brings each back to its
        // first state. The flags are part of the snapshots and must match as well.
        f.control<CheckBox>(flag).click();
    }
    QStringList after;
    for (const Control* control : f.form.controls())
        after.append(control->name() + u'=' + stateOf(f, control->name()));
    QCOMPARE(after, before);
    QVERIFY(f.dialogs.colorShownWith.empty());
    QVERIFY(f.dialogs.fileDialogsRun.isEmpty());
}

void TestSettings::eachRowIsOneSettingAndOneControl_data() {
    QTest::addColumn<int>("row");
    const auto table = pageSettingTable();
    for (std::size_t row = 0; row < table.size(); ++row)
        QTest::newRow(qPrintable(table[row].key)) << int(row);
}

// A value given to one row comes back from that row and from its control, and from no other row: two rows
// sharing a member, a member of the wrong kind or a control of another setting would show.
void TestSettings::eachRowIsOneSettingAndOneControl() {
    QFETCH(int, row);
    const auto table = pageSettingTable();
    const PageSetting& setting = table[std::size_t(row)];
    const SettingValue changed = otherThanDefault(setting);
    // If the changed value equalled the default, the comparisons below would hold even for a
    // setter that stores nothing.
    QVERIFY(changed != setting.defaultValue);

    const PageSettings defaults;
    PageSettings settings;
    setting.set(settings, changed);
    for (std::size_t other = 0; other < table.size(); ++other) {
        const SettingValue expected = other == std::size_t(row) ? changed : table[other].defaultValue;
        QVERIFY2(table[other].get(settings) == expected, qPrintable(table[other].key));
        // The untouched object shows that the first values of PageSettings are the table's
        // defaults, so the two places cannot drift apart.
        QVERIFY2(table[other].get(defaults) == table[other].defaultValue, qPrintable(table[other].key));
    }

    SettingsForm f;
    QCOMPARE(f.form.settingControl(std::size_t(row))->name().toLower(), setting.key);
    // The window starts with the table's defaults.
    QVERIFY(setting.get(f.form.pageSettings()) == setting.defaultValue);
    // Values given first, so that no coupling holds a flag checked.
    for (std::size_t other = 0; other < table.size(); ++other) {
        // Flags are skipped because the value changes may clear them on their own. With ufontsize
        // and leftmar away from 0, upointstandard can then be given false and keep it.
        if (table[other].kind != SettingKind::Flag)
            f.form.setSetting(other, otherThanDefault(table[other]));
    }
    f.form.setSetting(std::size_t(row), changed);
    QVERIFY(setting.get(f.form.pageSettings()) == changed);
}

// Makes a main function with a QCoreApplication, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
