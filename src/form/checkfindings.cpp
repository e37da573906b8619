// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/checkfindings.h"

#include "core/messages.h"
#include "core/page/pagesettings.h"
#include "form/mainform.h"

#include <algorithm>

namespace vintrel {

namespace {

// The settings a finding can point at, by the label the list shows for them.
struct SettingPlace {
    std::size_t row;
    QString (*label)();
};

std::vector<SettingPlace> settingPlaces() {
    std::vector<SettingPlace> places{{settingRow(&PageSettings::backgroundPicture), messages::backgroundPicturePlace}};
    for (const CheckedColor& color : checkedColors())
        places.push_back({settingRow(color.color), color.label});
    return places;
}

// The row of the settings table with `key`, if any.
std::optional<std::size_t> settingRowOf(const QString& key) {
    const auto table = pageSettingTable();
    const auto it = std::find_if(table.begin(), table.end(), [&](const PageSetting& s) { return s.key == key; });
    if (it == table.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - table.begin());
}

} // namespace

CheckFindings::CheckFindings(MainForm& form) : m_form(form) {
    m_delay.setSingleShot(true);
    m_delay.setInterval(kDelayMs);
    m_delay.callOnTimeout([this] {
        if (m_open)
            m_form.dispatch([this] { run(); });
    });
    m_form.checkButton.onClick = [this] { m_form.dispatch([this] { open(); }); };
}

void CheckFindings::open() {
    m_open = true;
    m_delay.stop();
    run();
}

void CheckFindings::close() {
    m_open = false;
    m_delay.stop();
    notify();
}

CheckFindings::Source CheckFindings::source() const {
    return {m_form.project().history().revision(), m_form.projectFile(), m_form.sourceIsAccessiblePage()};
}

void CheckFindings::followProject() {
    if (m_open && m_checked != source())
        m_delay.start();
}

void CheckFindings::runIfDue() {
    if (!m_delay.isActive())
        return;
    m_delay.stop();
    if (m_open)
        m_form.dispatch([this] { run(); });
}

void CheckFindings::run() {
    const Project& project = m_form.project();
    const PageSettings& settings = project.settings();
    m_checked = source();
    m_checkedAccessible = m_checked->accessible;
    CheckFiles files = checkFiles(m_checked->projectFile, settings.outputFile);
    // A project without a file has none whose lines a finding could name.
    if (m_checked->projectFile.isEmpty())
        files = {};
    files.outputFile = settings.outputFile;
    // As vintrel-gen --check does, links lead from the folder of the output file; without one nothing says where
    // the page will be, and a file missing there would be a guess.
    files.lookUpOnDisk = !settings.outputFile.isEmpty();
    m_checkedOnDisk = files.lookUpOnDisk;
    m_findings = checkProject(project.menu(), project.records(), settings, files,
                              m_checkedAccessible ? PageForm::Accessible : PageForm::Classic);
    notify();
}

void CheckFindings::notify() const {
    if (m_binding)
        m_binding();
}

QString CheckFindings::place(const Finding& finding) const {
    if (!finding.setting.isEmpty()) {
        const std::optional<std::size_t> row = settingRowOf(finding.setting);
        for (const SettingPlace& place : settingPlaces()) {
            if (row == place.row)
                return place.label();
        }
        return finding.setting;
    }
    const MenuTree& menu = m_form.project().menu();
    if (finding.item >= 0 && finding.item < menu.count()) {
        const QString name = menu.nodeAt(finding.item)->text();
        return name.isEmpty() ? messages::unnamedItem() : name;
    }
    return messages::recordListPlace();
}

QString CheckFindings::summary() const {
    const auto errors = std::count_if(m_findings.begin(), m_findings.end(),
                                      [](const Finding& f) { return f.kind == FindingKind::Error; });
    return messages::findingsSummary(static_cast<int>(errors), static_cast<int>(m_findings.size() - errors));
}

QString CheckFindings::pageNote() const { return messages::checkedForPage(m_checkedAccessible); }

QString CheckFindings::diskNote() const { return m_checkedOnDisk ? QString() : messages::linksNotLookedUp(); }

void CheckFindings::goTo(std::size_t row) {
    if (row >= m_findings.size())
        return;
    const Finding& finding = m_findings[row];
    if (!finding.setting.isEmpty()) {
        const std::optional<std::size_t> settingRow = settingRowOf(finding.setting);
        if (!settingRow)
            return;
        m_form.pages.setActivePage(&m_form.settingsPage);
        if (m_focus)
            m_focus(*m_form.settingControl(*settingRow));
        return;
    }
    const MenuTree& menu = m_form.menuTree();
    // A finding of a line beyond the menu has no item to go to.
    if (finding.item < 0 || finding.item >= menu.count())
        return;
    m_form.pages.setActivePage(&m_form.menuPage);
    // As a click on it: selected, and its fields shown for the fix.
    m_form.menuTreeView.select(menu.nodeAt(finding.item));
    m_form.menuTreeView.click();
    if (m_focus)
        m_focus(m_form.menuTreeView);
}

} // namespace vintrel
