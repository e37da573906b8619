// New, Load and Save of the project file set.
#include "core/form/tform1.h"

#include <QDir>
#include <QFileInfo>

namespace vintrel {

void TForm1::ToolButton17Click(Control*) { m_project.clearMenu(); }

void TForm1::ToolButton15Click(Control*) {
    if (!mainopenDialog.execute())
        return;
    loadProject(mainopenDialog.fileName());
}

QString TForm1::startupProject(const QStringList& arguments) {
    const qsizetype first = isDebugSwitch(arguments.value(0)) ? 1 : 0;
    for (qsizetype i = first; i < arguments.size(); ++i) {
        // Launchers and toolkits may pass options of their own; they are no file.
        if (!arguments[i].isEmpty() && !arguments[i].startsWith(u'-'))
            return arguments[i];
    }
    return {};
}

void TForm1::openStartupProject() {
    const QString project = startupProject(m_arguments);
    if (project.isEmpty())
        return;
    dispatch([&] {
        // The open dialog gives full paths, and its next run proposes this file.
        mainopenDialog.choose(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(project).absoluteFilePath())));
        loadProject(mainopenDialog.fileName());
    });
}

void TForm1::ToolButton16Click(Control*) {
    if (!mainSaveDialog.execute())
        return;
    saveProject(mainSaveDialog.fileName());
}

void TForm1::loadProject(const QString& chosen) {
    m_project.load(chosen);
    // A box that showed a text that is no number shows the value read, as a value set in code does.
    showAllSettings();
}

void TForm1::saveProject(const QString& chosen) { m_project.save(chosen); }

} // namespace vintrel
