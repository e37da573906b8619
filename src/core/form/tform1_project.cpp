// New, Load and Save of the project file set.
#include "core/error.h"
#include "core/form/tform1.h"
#include "core/project/inifile.h"
#include "core/project/projectfiles.h"
#include "core/project/settingsfile.h"
#include "core/safefile.h"

#include <QDir>
#include <QFileInfo>

#include <future>
#include <vector>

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
    // The record list is read and cut into lines on a thread of its own while the outline is taken apart (here,
    // when no thread can be had). It goes into the list only once the outline is in, so a load that fails
    // there fails as it did.
    std::future<LineList::CutBytes> recordLines =
        std::async(std::launch::async | std::launch::deferred, readRecordListLines, changeFileExt(chosen, u".vtr"));
    readOutlineFile(chosen, m_menuTree);
    records().setCutBytes(recordLines.get());
    readSettingsFile(changeFileExt(chosen, u".vts"),
                     [this](std::size_t row, const SettingValue& value) { setSetting(row, value); });
}

void TForm1::saveProject(const QString& chosen) {
    const QString recordFile = changeFileExt(chosen, u".vtr");
    const QString settingsFile = changeFileExt(chosen, u".vts");
    QByteArray outline = outlineBytes(m_menuTree);
    // With a chosen name ending in ".vts" the settings go into the outline about to be written, whose lines
    // must survive; otherwise into the settings file as it is on disk.
    IniFile ini = settingsFile == chosen ? IniFile(outline) : IniFile::fromFile(settingsFile);
    if (ini.isUnreadable()) {
        // Rewriting it whole would lose whatever else it holds.
        throw Error(QStringLiteral("nach %1 kann nicht geschrieben werden").arg(settingsFile));
    }
    writeSettings(ini, pageSettings());
    // All three are written aside first and put in place only when all three are complete, so a full disk
    // leaves the previous set as it was instead of a new outline beside an old record list.
    std::vector<StagedFile> files;
    files.emplace_back(chosen, std::move(outline), streamMessages(chosen));
    files.emplace_back(recordFile, recordListBytes(records()), streamMessages(recordFile));
    files.emplace_back(settingsFile, ini.toBytes(), IniFile::writeMessages(settingsFile));
    writeFilesTogether(std::move(files));
}

} // namespace vintrel
