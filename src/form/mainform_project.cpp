// SPDX-License-Identifier: GPL-3.0-or-later
// New, Load and Save of the project file set.
#include "core/project/projectfiles.h"
#include "form/mainform.h"

#include <QDir>
#include <QFileInfo>

namespace vintrel {

namespace {

QString absolutePath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

} // namespace

void MainForm::newProject() {
    if (!mayDiscardChanges())
        return;
    m_project.clearMenu();
    m_projectFile.clear();
    m_writtenPage.reset();
    // A new project has nothing to lose until its first change, and nothing before it to go back to.
    m_project.markSaved();
    m_project.clearHistory();
}

void MainForm::openProject() {
    if (!mayDiscardChanges() || !openProjectDialog.execute())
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

void MainForm::saveProjectAs() {
    if (const std::optional<QString> chosen = chooseProjectFile())
        saveProject(*chosen);
}

void MainForm::loadProject(const QString& chosen) {
    try {
        m_project.load(chosen);
    } catch (...) {
        // What was read before the error stays, and undo gives back the project before it; but the mix is neither
        // that project nor the chosen one, so no save may go over their files without a dialog.
        if (m_project.history().commandHasChanges()) {
            m_projectFile.clear();
            m_writtenPage.reset();
        }
        throw;
    }
    m_projectFile = chosen;
    m_writtenPage.reset();
    // The loaded project is where undo stops: the one before was saved or given up when the user was asked.
    m_project.clearHistory();
    // A box that showed a text that is no number shows the value read, as a value set in code does.
    showAllSettings();
}

std::optional<QString> MainForm::chooseProjectFile() {
    if (!saveProjectDialog.execute())
        return std::nullopt;
    const QString chosen = saveProjectDialog.fileName();
    // The project's own files are what saving it replaces; any other set may be another project's.
    if (!m_projectFile.isEmpty() && absolutePath(chosen) == absolutePath(m_projectFile))
        return chosen;
    const ProjectFileNames files(chosen);
    for (const QString& file : {files.outline, files.records, files.settings}) {
        if (QFileInfo::exists(file))
            return confirmReplacing(m_dialogs, applicationTitle(), file) ? std::optional<QString>(chosen)
                                                                         : std::nullopt;
    }
    return chosen;
}

bool MainForm::saveUnderItsName() {
    if (m_projectFile.isEmpty()) {
        const std::optional<QString> chosen = chooseProjectFile();
        if (!chosen)
            return false;
        saveProject(*chosen);
        return true;
    }
    saveProject(m_projectFile);
    return true;
}

void MainForm::saveInPlace() {
    dispatch([this] { saveUnderItsName(); });
}

void MainForm::saveProject(const QString& chosen) {
    m_project.save(chosen);
    m_projectFile = chosen;
}

} // namespace vintrel
