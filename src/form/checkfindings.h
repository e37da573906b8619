// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/project/check.h"

#include <QString>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace vintrel {

class Control;
class MainForm;

// The findings list beside the window ("Projekt prüfen"): the pre-publish check of the project as the window
// holds it, saved or not, for the page the text area last held. While the list is open it follows the project:
// a change is checked again once a run of changes has rested for kDelayMs, so typing is not slowed down.
class CheckFindings final {
public:
    static constexpr int kDelayMs = 400;

    explicit CheckFindings(MainForm& form);
    CheckFindings(const CheckFindings&) = delete;
    CheckFindings& operator=(const CheckFindings&) = delete;

    // The button: the check runs now and the list opens, or shows the new findings when it is open.
    void open();
    // The user closed the list: it no longer follows the project.
    void close();
    bool isOpen() const { return m_open; }

    // After each command of the window: when the project, its file or the page form changed, a new check is due.
    void followProject();
    bool isDue() const { return m_delay.isActive(); }
    // The due check, now.
    void runIfDue();

    const std::vector<Finding>& findings() const { return m_findings; }
    // Where a finding points, as the list names it: the item's name, the setting's label, or the record list.
    QString place(const Finding& finding) const;
    // "2 Fehler, 1 Warnung" or "Keine Befunde".
    QString summary() const;
    // Which page was checked.
    QString pageNote() const;
    // Why missing files are not reported; empty when they are.
    QString diskNote() const;

    // Goes to the place of the finding in row `row`: the item selected on the page "Menü", or the setting's control
    // on the page "Allgemeines" focused.
    void goTo(std::size_t row);

    // Told after every new check and when the list opens or closes.
    void setBinding(std::function<void()> binding) { m_binding = std::move(binding); }
    // Asked to give the keyboard focus to the widget of a control.
    void setFocusRequest(std::function<void(const Control&)> request) { m_focus = std::move(request); }

private:
    // What the findings were made from, besides the disk: a new check is due when it changes.
    struct Source {
        std::size_t revision = 0;
        QString projectFile;
        bool accessible = false;
        bool operator==(const Source&) const = default;
    };
    Source source() const;
    void run();
    void notify() const;

    MainForm& m_form;
    bool m_open = false;
    QTimer m_delay;
    std::optional<Source> m_checked;
    std::vector<Finding> m_findings;
    bool m_checkedAccessible = false;
    bool m_checkedOnDisk = true;
    std::function<void()> m_binding;
    std::function<void(const Control&)> m_focus;
};

} // namespace vintrel
