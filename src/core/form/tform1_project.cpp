// New, Load and Save of the project file set.
#include "core/form/tform1.h"
#include "core/project/projectfiles.h"
#include "core/project/settingsfile.h"

#include <QDir>
#include <QFileInfo>

namespace vintrel {

void TForm1::ToolButton17Click(Control*) {
    m_menuTree.clear();
    records().clear();
}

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
    readOutlineFile(chosen, m_menuTree);
    readRecordListFile(changeFileExt(chosen, u".vtr"), records());
    readSettingsFile(changeFileExt(chosen, u".vts"),
                     [this](std::size_t row, const SettingValue& value) { setSetting(row, value); });
}

void TForm1::saveProject(const QString& chosen) {
    writeOutlineFile(chosen, m_menuTree);
    writeRecordListFile(changeFileExt(chosen, u".vtr"), records());
    // The file is read at this point, not earlier: with a chosen name ending in ".vts" it is the outline
    // just written, whose lines must survive.
    writeSettingsFile(changeFileExt(chosen, u".vts"), pageSettings());
}

} // namespace vintrel
