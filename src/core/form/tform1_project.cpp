// New, Load and Save of the project file set.
#include "core/error.h"
#include "core/form/tform1.h"
#include "core/project/colornames.h"
#include "core/project/inifile.h"
#include "core/project/integertext.h"
#include "core/project/projectfiles.h"
#include "core/safefile.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <vector>

namespace vintrel {

namespace {

enum class Kind { Text, Integer, Flag, Colour };

struct SettingKey {
    QString key;
    Kind kind;
    Control* control;
    QString defaultColour;
};

const QString& mainSection() {
    static const QString section = QStringLiteral("Main");
    return section;
}

// In the order they are written and read: each value before its Standard flag, so that a flag read from
// the file has the last word over what the value's coupling did to it.
std::array<SettingKey, 28> settingKeys(TForm1& f) {
    return {{
        {QStringLiteral("cbfont"), Kind::Text, &f.cbfont, {}},
        {QStringLiteral("cbfont2"), Kind::Text, &f.cbfont2, {}},
        {QStringLiteral("fontsize"), Kind::Integer, &f.fontsize, {}},
        {QStringLiteral("fontstandard"), Kind::Flag, &f.fontstandard, {}},
        {QStringLiteral("panel1"), Kind::Colour, &f.Panel1, QStringLiteral("clblack")},
        {QStringLiteral("panel2"), Kind::Colour, &f.Panel2, QStringLiteral("clwhite")},
        {QStringLiteral("panel3"), Kind::Colour, &f.Panel3, QStringLiteral("clblue")},
        {QStringLiteral("panel4"), Kind::Colour, &f.Panel4, QStringLiteral("clpurple")},
        {QStringLiteral("panel5"), Kind::Colour, &f.Panel5, QStringLiteral("clred")},
        {QStringLiteral("panel6"), Kind::Colour, &f.Panel6, QStringLiteral("clred")},
        {QStringLiteral("fontcolorstandard"), Kind::Flag, &f.fontColorstandard, {}},
        {QStringLiteral("bgroundstandard"), Kind::Flag, &f.bgroundstandard, {}},
        {QStringLiteral("ufontsize"), Kind::Integer, &f.ufontsize, {}},
        {QStringLiteral("leftmar"), Kind::Integer, &f.leftmar, {}},
        {QStringLiteral("upointstandard"), Kind::Flag, &f.upointstandard, {}},
        {QStringLiteral("picfile"), Kind::Text, &f.picfile, {}},
        {QStringLiteral("picstandard"), Kind::Flag, &f.picstandard, {}},
        {QStringLiteral("linku"), Kind::Flag, &f.linku, {}},
        {QStringLiteral("vlinku"), Kind::Flag, &f.vlinku, {}},
        {QStringLiteral("alinku"), Kind::Flag, &f.alinku, {}},
        {QStringLiteral("hoveru"), Kind::Flag, &f.hoveru, {}},
        {QStringLiteral("linkstandard"), Kind::Flag, &f.linkstandard, {}},
        {QStringLiteral("vlinkstandard"), Kind::Flag, &f.vlinkstandard, {}},
        {QStringLiteral("alinkstandard"), Kind::Flag, &f.alinkstandard, {}},
        {QStringLiteral("hoverstandard"), Kind::Flag, &f.hoverstandard, {}},
        {QStringLiteral("titlename"), Kind::Text, &f.titlename, {}},
        {QStringLiteral("titlestandard"), Kind::Flag, &f.titlestandard, {}},
        {QStringLiteral("filename"), Kind::Text, &f.filename, {}},
    }};
}

// Whole numbers may come from other programs as C hex ("0x1F"); an unreadable one is the default.
std::int32_t readInteger(const IniFile& ini, const QString& key, std::int32_t defaultValue) {
    QString text = ini.value(mainSection(), key).value_or(QString());
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text.replace(0, 2, QStringLiteral("$"));
    return texttoint(text).value_or(defaultValue);
}

// Each control is set before the next key is read, so its coupling runs as if the user had typed it.
void readSettings(TForm1& f, const IniFile& ini) {
    for (const SettingKey& setting : settingKeys(f)) {
        switch (setting.kind) {
        case Kind::Text:
            static_cast<EditField*>(setting.control)
                ->setText(ini.value(mainSection(), setting.key).value_or(QString()));
            break;
        case Kind::Integer:
            static_cast<SpinBox*>(setting.control)->setValue(readInteger(ini, setting.key, 0));
            break;
        case Kind::Flag:
            static_cast<CheckBox*>(setting.control)->setChecked(readInteger(ini, setting.key, 1) != 0);
            break;
        case Kind::Colour:
            static_cast<ColorSwatch*>(setting.control)
                ->setColor(texttocolor(ini.value(mainSection(), setting.key).value_or(setting.defaultColour)));
            break;
        }
    }
}

void writeSettings(TForm1& f, IniFile& ini) {
    for (const SettingKey& setting : settingKeys(f)) {
        QString text;
        switch (setting.kind) {
        case Kind::Text:
            text = static_cast<EditField*>(setting.control)->text();
            break;
        case Kind::Integer:
            // The spin value as it reads now: a number typed out of range is stored unclamped.
            text = inttotext(static_cast<SpinBox*>(setting.control)->value());
            break;
        case Kind::Flag:
            text = static_cast<CheckBox*>(setting.control)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case Kind::Colour:
            text = colortotext(static_cast<ColorSwatch*>(setting.control)->color());
            break;
        }
        ini.setValue(mainSection(), setting.key, text);
    }
}

} // namespace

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
    // A missing or unreadable settings file is no error: every setting then takes its default. A FIFO or a
    // device in its place is refused before anything is read from it.
    const QString settingsFile = changeFileExt(chosen, u".vts");
    if (QFileInfo::exists(settingsFile) && !isRegularFile(settingsFile))
        throw Error(QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(settingsFile));
    readSettings(*this, IniFile::fromFile(settingsFile));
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
    writeSettings(*this, ini);
    // All three are written aside first and put in place only when all three are complete, so a full disk
    // leaves the previous set as it was instead of a new outline beside an old record list.
    std::vector<StagedFile> files;
    files.emplace_back(chosen, std::move(outline), streamMessages(chosen));
    files.emplace_back(recordFile, recordListBytes(records()), streamMessages(recordFile));
    files.emplace_back(settingsFile, ini.toBytes(), IniFile::writeMessages(settingsFile));
    writeFilesTogether(std::move(files));
}

} // namespace vintrel
