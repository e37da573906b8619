// The project document's menu operations and its files.
#include "core/project/project.h"

#include "core/error.h"
#include "core/menu/fields.h"
#include "core/messages.h"
#include "core/page/pagegenerator.h"
#include "core/project/inifile.h"
#include "core/project/projectfiles.h"
#include "core/project/settingsfile.h"
#include "core/safefile.h"

#include <future>
#include <vector>

namespace vintrel {

MenuNode* Project::addItem(MenuNode* sibling, const MenuEntry& entry) {
    MenuNode* node = m_menu.addSibling(sibling, entry.name);
    m_records.insert(m_menu.absoluteIndex(node), recordLine(entry.name, entry.link, entry.target, false));
    return node;
}

MenuNode* Project::addSubItem(MenuNode* parent, const MenuEntry& entry) {
    MenuNode* node = m_menu.addChild(parent, entry.name);
    m_records.insert(m_menu.absoluteIndex(node), recordLine(entry.name, entry.link, entry.target, true));
    // The item keeps its own link and target: they come back into use once its sub-items are gone.
    const int i = m_menu.absoluteIndex(parent);
    const QString own = m_records.at(i);
    m_records.replace(i,
                      recordLine(parent->text(), recordField(kLinkField, own), recordField(kTargetField, own), false));
    return node;
}

void Project::changeItem(MenuNode* node, const MenuEntry& entry) {
    m_records.replace(m_menu.absoluteIndex(node),
                      recordLine(entry.name, entry.link, entry.target, node->hasChildren()));
    m_menu.setText(node, entry.name);
}

void Project::removeItem(MenuNode* node) {
    const int i = m_menu.absoluteIndex(node);
    m_records.removeRange(i, m_menu.blockEnd(node) - i + 1);
    m_menu.remove(node);
}

bool Project::moveUp(int index) {
    MenuNode* node = m_menu.nodeAt(index);
    if (index == 0)
        return false;
    MenuNode* before = m_menu.nodeAt(index - 1);
    m_records.move(index - 1, m_menu.blockEnd(node));
    m_menu.moveBefore(node, before);
    return true;
}

bool Project::blockEndsMenu(int index) const { return m_menu.isLast(index) || m_menu.isLastBlock(index); }

bool Project::moveDown(int index) {
    MenuNode* node = m_menu.nodeAt(index);
    if (blockEndsMenu(index))
        return false;
    const int end = m_menu.blockEnd(node);
    if (end == index) {
        m_records.move(index, index + 1);
        // Into the next item's block when it has one, else right after it at its level: a sub-item that
        // swaps with its sibling stays under its parent.
        MenuNode* next = m_menu.nodeAt(index + 1);
        if (next->hasChildren())
            m_menu.moveBefore(node, m_menu.nodeAt(index + 2));
        else
            m_menu.moveAfter(node, next);
        return true;
    }
    MenuNode* next = m_menu.nodeAt(end + 1);
    const int nextEnd = m_menu.blockEnd(next);
    m_records.moveRange(end + 1, nextEnd - end, index);
    m_menu.moveBefore(next, node);
    return true;
}

void Project::clearMenu() {
    m_menu.clear();
    m_records.clear();
}

MenuEntry Project::entry(const MenuNode* node) const {
    const QString line = m_records.at(m_menu.absoluteIndex(node));
    return {node->text(), recordField(kLinkField, line), recordField(kTargetField, line)};
}

void Project::load(const QString& outlinePath) {
    const ProjectFileNames files(outlinePath);
    // The record list is read and cut into lines on a thread of its own while the outline is taken apart (here,
    // when no thread can be had). It goes into the list only once the outline is in, so an outline that cannot
    // be read leaves the record list untouched.
    std::future<LineList::CutBytes> recordLines =
        std::async(std::launch::async | std::launch::deferred, readRecordListLines, files.records);
    readOutlineFile(files.outline, m_menu);
    m_records.setCutBytes(recordLines.get());
    readSettingsFile(files.settings, [this](std::size_t row, const SettingValue& value) { setSetting(row, value); });
}

void Project::save(const QString& outlinePath) const {
    const ProjectFileNames files(outlinePath);
    QByteArray outline = outlineBytes(m_menu);
    // With a chosen name ending in ".vts" the settings go into the outline about to be written, whose lines
    // must survive; otherwise into the settings file as it is on disk.
    IniFile ini = files.settings == files.outline ? IniFile(outline) : IniFile::fromFile(files.settings);
    if (ini.isUnreadable()) {
        // Rewriting it whole would lose whatever else it holds.
        throw Error(messages::cannotWriteTo(files.settings));
    }
    writeSettings(ini, m_settings);
    // All three are written aside first and put in place only when all three are complete, so a full disk
    // leaves the previous set as it was instead of a new outline beside an old record list.
    std::vector<StagedFile> staged;
    staged.emplace_back(files.outline, std::move(outline), streamMessages(files.outline));
    staged.emplace_back(files.records, recordListBytes(m_records), streamMessages(files.records));
    staged.emplace_back(files.settings, ini.toBytes(), IniFile::writeMessages(files.settings));
    writeFilesTogether(std::move(staged));
}

bool Project::writePage(PageSink& sink) const { return vintrel::writePage(m_settings, m_menu, m_records, sink); }

bool Project::pageStopsShort() const { return vintrel::pageStopsShort(m_menu, m_records); }

} // namespace vintrel
