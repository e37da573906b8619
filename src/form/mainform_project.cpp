// SPDX-License-Identifier: GPL-3.0-or-later
// New, Load and Save of the project file set.
#include "form/mainform.h"

#include <QDir>
#include <QFileInfo>

namespace vintrel {

void MainForm::newProject(Control*) {
    m_project.clearMenu();
    m_projectFile.clear();
    // A new project has nothing to lose until its first change.
    m_project.markSaved();
}

void MainForm::openProject(Control*) {
    if (!openProjectDialog.execute())
        return;
    loadProject(openProjectDialog.fileName());
}

QString MainForm::startupProject(const QStringList& arguments) {
    const qsizetype first = isDebugSwitch(arguments.value(0)) ? 1 : 0;
    for (qsizetype i = first; i < arguments.size(); ++i) {
        // Launchers and toolkits may pass options of their own; they are no file.
        if (!arguments[i].isEmpty() && !arguments[i].startsWith(u'-'))
            return arguments[i];
    }
    return {};
}

void MainForm::openStartupProject() {
    const QString project = startupProject(m_arguments);
    if (project.isEmpty())
        return;
    dispatch([&] {
        // The open dialog gives full paths, and its next run proposes this file.
        openProjectDialog.choose(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(project).absoluteFilePath())));
        loadProject(openProjectDialog.fileName());
    });
    // The window opens with the project as its start, not with a step back to an empty one.
    m_project.clearHistory();
}

void MainForm::saveProjectAs(Control*) {
    if (!saveProjectDialog.execute())
        return;
    saveProject(saveProjectDialog.fileName());
}

void MainForm::loadProject(const QString& chosen) {
    m_projectFile = chosen;
    m_project.load(chosen);
    // A box that showed a text that is no number shows the value read, as a value set in code does.
    showAllSettings();
}

bool MainForm::saveUnderItsName() {
    if (m_projectFile.isEmpty()) {
        if (!saveProjectDialog.execute())
            return false;
        saveProject(saveProjectDialog.fileName());
        return true;
    }
    saveProject(m_projectFile);
    return true;
}

void MainForm::saveProject(const QString& chosen) {
    m_project.save(chosen);
    m_projectFile = chosen;
}

} // namespace vintrel
