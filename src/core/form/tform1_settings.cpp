// The page "Allgemeines": each control shows one page setting of the project. A change in a control goes to
// the project, which runs the setting's couplings; what the project changes comes back to the controls with
// their events held, so nothing runs twice.
#include "core/form/tform1.h"
#include "core/menu/relativeref.h"

#include <stdexcept>

namespace vintrel {

namespace {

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

// Keeps a flag set for the guard's life, also when what it guards throws.
class FlagGuard final {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = m_was; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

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

SettingValue TForm1::controlValue(std::size_t row) const {
    const Control* control = m_settingControls[row];
    switch (pageSettingTable()[row].kind) {
    case SettingKind::Text:
        return static_cast<const EditField*>(control)->text();
    case SettingKind::Integer:
        // A typed text out of range counts as it stands until the focus leaves the box.
        return std::int32_t{static_cast<const SpinBox*>(control)->value()};
    case SettingKind::Flag:
        return static_cast<const CheckBox*>(control)->isChecked();
    case SettingKind::Color:
        return static_cast<const ColorSwatch*>(control)->color();
    }
    Q_UNREACHABLE();
    return {};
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

void TForm1::showSetting(std::size_t row) {
    FlagGuard showing(m_showingSetting);
    const SettingValue value = m_project.setting(row);
    // A box whose text reads as the value keeps it: the user may be typing "05".
    if (pageSettingTable()[row].kind != SettingKind::Integer || controlValue(row) != value)
        setSetting(row, value);
}

void TForm1::showAllSettings() {
    for (std::size_t row = 0; row < m_settingControls.size(); ++row)
        showSetting(row);
}

void TForm1::settingChanged(std::size_t row) { showSetting(row); }

void TForm1::settingEdited(std::size_t row) {
    if (!m_showingSetting)
        m_project.editSetting(row, controlValue(row));
}

void TForm1::chooseColor(std::size_t row) {
    // OK takes the colour and clears the flag even when the colour is the same; Cancel leaves both.
    ColorDialog1.setColor(std::get<std::int32_t>(m_project.setting(row)));
    if (ColorDialog1.execute())
        m_project.chooseColor(row, ColorDialog1.color());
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
