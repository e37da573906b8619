// Page settings on the page "Allgemeines" and their couplings.
//
// Flags are set through setChecked, never assigned behind the control's back: a real change runs the
// flag's own click handler at once, and the sub-item and picture couplings rely on that nesting.
#include "core/form/tform1.h"
#include "core/menu/relativeref.h"

#include <stdexcept>

namespace vintrel {

namespace {

// OK takes the colour and clears the flag even when the colour is the same; Cancel leaves both.
void chooseColor(ColorDialog& dialog, ColorSwatch& swatch, CheckBox& flag) {
    dialog.setColor(swatch.color());
    if (!dialog.execute())
        return;
    swatch.setColor(dialog.color());
    flag.setChecked(false);
}

bool bothZero(const SpinBox& size, const SpinBox& margin) { return size.value() == 0 && margin.value() == 0; }

bool holdsKind(const Control* control, SettingKind kind) {
    switch (kind) {
    case SettingKind::Text:
        return dynamic_cast<const EditField*>(control) && !dynamic_cast<const SpinBox*>(control);
    case SettingKind::Integer:
        return dynamic_cast<const SpinBox*>(control);
    case SettingKind::Flag:
        return dynamic_cast<const CheckBox*>(control);
    case SettingKind::Color:
        return dynamic_cast<const ColorSwatch*>(control);
    }
    return false;
}

} // namespace

void TForm1::findSettingControls() {
    // A setting's key is its control's name in lower case, so the table needs no second list of controls.
    for (const PageSetting& setting : pageSettingTable()) {
        const auto it = std::find_if(m_controls.begin(), m_controls.end(), [&setting](const Control* control) {
            return control->name().compare(setting.key, Qt::CaseInsensitive) == 0;
        });
        if (it == m_controls.end() || !holdsKind(*it, setting.kind))
            throw std::logic_error("no control of its kind for page setting " + setting.key.toStdString());
        m_settingControls.push_back(*it);
    }
}

PageSettings TForm1::pageSettings() const {
    PageSettings settings;
    const auto table = pageSettingTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        const Control* control = m_settingControls[row];
        SettingValue value;
        switch (table[row].kind) {
        case SettingKind::Text:
            value = static_cast<const EditField*>(control)->text();
            break;
        case SettingKind::Integer:
            value = std::int32_t{static_cast<const SpinBox*>(control)->value()};
            break;
        case SettingKind::Flag:
            value = static_cast<const CheckBox*>(control)->isChecked();
            break;
        case SettingKind::Color:
            value = static_cast<const ColorSwatch*>(control)->color();
            break;
        }
        table[row].set(settings, value);
    }
    return settings;
}

void TForm1::setSetting(std::size_t row, const SettingValue& value) {
    Control* control = m_settingControls.at(row);
    switch (pageSettingTable()[row].kind) {
    case SettingKind::Text:
        static_cast<EditField*>(control)->setText(std::get<QString>(value));
        break;
    case SettingKind::Integer:
        // Clamped into the box's range, as a value set in code is.
        static_cast<SpinBox*>(control)->setValue(std::get<std::int32_t>(value));
        break;
    case SettingKind::Flag:
        static_cast<CheckBox*>(control)->setChecked(std::get<bool>(value));
        break;
    case SettingKind::Color:
        static_cast<ColorSwatch*>(control)->setColor(std::get<std::int32_t>(value));
        break;
    }
}

void TForm1::fontsettchange(Control*) { fontstandard.setChecked(false); }

void TForm1::titlenameChange(Control*) { titlestandard.setChecked(false); }

void TForm1::linkunderline(Control*) { linkstandard.setChecked(false); }
void TForm1::vlinkunderline(Control*) { vlinkstandard.setChecked(false); }
void TForm1::alinkunderline(Control*) { alinkstandard.setChecked(false); }
void TForm1::hoverunderline(Control*) { hoverstandard.setChecked(false); }

void TForm1::Panel1Click(Control*) { chooseColor(ColorDialog1, Panel1, fontColorstandard); }
void TForm1::Panel2Click(Control*) { chooseColor(ColorDialog1, Panel2, bgroundstandard); }
void TForm1::Panel3Click(Control*) { chooseColor(ColorDialog1, Panel3, linkstandard); }
void TForm1::Panel4Click(Control*) { chooseColor(ColorDialog1, Panel4, vlinkstandard); }
void TForm1::Panel5Click(Control*) { chooseColor(ColorDialog1, Panel5, alinkstandard); }
void TForm1::Panel6Click(Control*) { chooseColor(ColorDialog1, Panel6, hoverstandard); }

void TForm1::ufontsizeChange(Control*) { upointstandard.setChecked(bothZero(ufontsize, leftmar)); }

void TForm1::upointstandardClick(Control*) {
    // With no size and no margin there is nothing to write, so the flag cannot be taken off.
    if (bothZero(ufontsize, leftmar))
        upointstandard.setChecked(true);
}

void TForm1::picfileChange(Control*) { picstandard.setChecked(picfile.text().isEmpty()); }

void TForm1::picstandardClick(Control*) {
    if (picfile.text().isEmpty())
        picstandard.setChecked(true);
}

void TForm1::Button1Click(Control*) {
    if (!OpenDialog1.execute())
        return;
    // Setting the same reference again changes nothing, so a flag the user checked stays checked.
    picfile.setText(relativeReference(filename.text(), OpenDialog1.fileName(), PathStyle::Native));
}

void TForm1::Button2Click(Control*) {
    // Earlier references to pictures and links stay as they were chosen.
    if (SaveDialog1.execute())
        filename.setText(SaveDialog1.fileName());
}

} // namespace vintrel
