// SPDX-License-Identifier: GPL-3.0-or-later
// The page "Allgemeines": each control shows one page setting of the project. A change in a control goes to
// the project, which runs the setting's couplings; what the project changes comes back to the controls with
// their events held, so nothing runs twice.
#include "core/menu/relativeref.h"
#include "core/messages.h"
#include "core/page/sitestyle.h"
#include "form/mainform.h"

#include <QScopedValueRollback>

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
    case SettingKind::Choice:
        return dynamic_cast<const ChoiceBox*>(control);
    }
    return false;
}

// The site style's entries: "Wie die Website" only for a project that keeps a site's markup. The first entry shown
// is this number.
std::int32_t firstChoice(const Project& project) {
    return project.siteMarkup().menu ? static_cast<std::int32_t>(SiteStyle::AsSite)
                                     : static_cast<std::int32_t>(SiteStyle::OwnVertical);
}

QStringList choices(const Project& project) {
    QStringList items{messages::siteStyleAsSite(), messages::siteStyleOwnVertical(),
                      messages::siteStyleOwnHorizontal()};
    return items.mid(firstChoice(project));
}

} // namespace

void MainForm::findSettingControls() {
    // Each row names its control, so the table needs no second list of controls.
    for (const PageSetting& setting : pageSettingTable()) {
        const auto it = std::find_if(m_controls.begin(), m_controls.end(),
                                     [&setting](const Control* control) { return control->name() == setting.control; });
        if (it == m_controls.end() || !holdsKind(*it, setting.kind))
            throw std::logic_error("no control of its kind for page setting " + setting.key.toStdString());
        m_settingControls.push_back(*it);
    }
}

SettingValue MainForm::controlValue(std::size_t row) const {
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
    case SettingKind::Choice:
        return static_cast<const ChoiceBox*>(control)->index() + firstChoice(m_project);
    }
    Q_UNREACHABLE();
    return {};
}

void MainForm::setSetting(std::size_t row, const SettingValue& value) {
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
    case SettingKind::Choice: {
        // The entries change only with the project's markup; a new choice among the same entries is a change.
        auto* box = static_cast<ChoiceBox*>(control);
        const int index = std::get<std::int32_t>(value) - firstChoice(m_project);
        if (box->items() == choices(m_project))
            box->setIndex(index);
        else
            box->setItems(choices(m_project), index);
        break;
    }
    }
}

void MainForm::showSetting(std::size_t row) {
    const QScopedValueRollback showing(m_showingSetting, true);
    const SettingValue value = m_project.setting(row);
    // A box whose text reads as the value keeps it: the user may be typing "05".
    if (pageSettingTable()[row].kind != SettingKind::Integer || controlValue(row) != value)
        setSetting(row, value);
}

void MainForm::showAllSettings() {
    for (std::size_t row = 0; row < m_settingControls.size(); ++row)
        showSetting(row);
}

void MainForm::settingChanged(std::size_t row) { showSetting(row); }

void MainForm::settingEdited(std::size_t row) {
    if (!m_showingSetting)
        m_project.editSetting(row, controlValue(row));
}

void MainForm::chooseColor(std::size_t row) {
    // OK takes the colour and clears the flag even when the colour is the same; Cancel leaves both.
    colorDialog.setColor(std::get<std::int32_t>(m_project.setting(row)));
    if (colorDialog.execute())
        m_project.chooseColor(row, colorDialog.color());
}

void MainForm::browsePicture() {
    if (!openPictureDialog.execute())
        return;
    // Setting the same reference again changes nothing, so a flag the user checked stays checked.
    backgroundPicture.setText(relativeReference(outputFile.text(), openPictureDialog.fileName(), PathStyle::Native));
}

void MainForm::browseOutputFile() {
    // Earlier references to pictures and links stay as they were chosen. An existing page that the user keeps
    // leaves the field as it was.
    if (saveOutputDialog.execute() && mayReplacePage(saveOutputDialog.fileName()))
        outputFile.setText(saveOutputDialog.fileName());
}

} // namespace vintrel
