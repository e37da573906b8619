// SPDX-License-Identifier: GPL-3.0-or-later
// The project document's menu operations and its files.
#include "core/project/project.h"

#include "core/error.h"
#include "core/menu/fields.h"
#include "core/messages.h"
#include "core/page/pagegenerator.h"
#include "core/project/inifile.h"
#include "core/project/projectchanges.h"
#include "core/project/projectfiles.h"
#include "core/project/settingsfile.h"
#include "core/safefile.h"

#include <algorithm>
#include <future>
#include <vector>

namespace vintrel {

MenuNode* Project::addItem(MenuNode* sibling, const MenuEntry& entry) {
    CommandScope command(*this);
    MenuNode* node = m_menu.addSibling(sibling, entry.name);
    const int i = m_menu.absoluteIndex(node);
    m_history.record(std::make_unique<Changes::Block>(i));
    addRecordLine(i, recordLine(entry.name, entry.link, entry.target, false));
    return node;
}

MenuNode* Project::addSubItem(MenuNode* parent, const MenuEntry& entry) {
    CommandScope command(*this);
    MenuNode* node = m_menu.addChild(parent, entry.name);
    const int child = m_menu.absoluteIndex(node);
    m_history.record(std::make_unique<Changes::Block>(child));
    addRecordLine(child, recordLine(entry.name, entry.link, entry.target, true));
    // The item keeps its own link and target: they come back into use once its sub-items are gone.
    const int i = m_menu.absoluteIndex(parent);
    const QString own = m_records.at(i);
    QByteArray line =
        toWindows1252(recordLine(parent->text(), recordField(kLinkField, own), recordField(kTargetField, own), false));
    Changes::apply(*this, std::make_unique<Changes::Line>(i, std::move(line)));
    return node;
}

void Project::addRecordLine(int index, const QString& line) {
    Changes::apply(*this, std::make_unique<Changes::Lines>(index, 0, std::vector<QByteArray>{toWindows1252(line)}));
}

void Project::changeItem(MenuNode* node, const MenuEntry& entry) {
    CommandScope command(*this);
    QByteArray line = toWindows1252(recordLine(entry.name, entry.link, entry.target, node->hasChildren()));
    // The item as it is: no change, so no step to undo.
    const int index = m_menu.absoluteIndex(node);
    if (node->text() == entry.name && index < m_records.count() && m_records.bytesAt(index) == line)
        return;
    Changes::apply(*this, std::make_unique<Changes::Item>(m_menu.absoluteIndex(node), entry.name, std::move(line)));
}

void Project::removeItem(MenuNode* node) {
    CommandScope command(*this);
    const int i = m_menu.absoluteIndex(node);
    // The lines first: a record list too short for the block raises before anything changes.
    Changes::apply(*this, std::make_unique<Changes::Lines>(i, m_menu.blockEnd(node) - i + 1));
    Changes::apply(*this, std::make_unique<Changes::Block>(i));
}

bool Project::moveUp(int index) {
    MenuNode* node = m_menu.nodeAt(index);
    if (index == 0)
        return false;
    CommandScope command(*this);
    const MenuNode* parent = node->parent();
    const int row = node->row();
    MenuNode* before = m_menu.nodeAt(index - 1);
    m_records.move(index - 1, m_menu.blockEnd(node));
    m_menu.moveBefore(node, before);
    recordMove(node, parent, row);
    return true;
}

bool Project::blockEndsMenu(int index) const { return m_menu.isLast(index) || m_menu.isLastBlock(index); }

bool Project::moveDown(int index) {
    MenuNode* node = m_menu.nodeAt(index);
    if (blockEndsMenu(index))
        return false;
    CommandScope command(*this);
    const MenuNode* parent = node->parent();
    const int row = node->row();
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
    } else {
        MenuNode* next = m_menu.nodeAt(end + 1);
        const int nextEnd = m_menu.blockEnd(next);
        m_records.moveRange(end + 1, nextEnd - end, index);
        m_menu.moveBefore(next, node);
    }
    recordMove(node, parent, row);
    return true;
}

void Project::recordMove(const MenuNode* node, const MenuNode* parent, int row) {
    // The place it came from, counted in the tree as it is now.
    m_history.record(std::make_unique<Changes::Move>(m_menu.absoluteIndex(node), m_menu.absoluteIndex(parent), row));
}

namespace {

// The record list's typing key, past every settings row.
constexpr int kRecordListKey = 1 << 16;

} // namespace

void Project::typeRecordLines(int first, int count, const QStringList& lines) {
    CommandScope command(*this);
    m_history.markTyping(kRecordListKey);
    std::vector<QByteArray> typed;
    typed.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        typed.push_back(toWindows1252(line));
    Changes::apply(*this, std::make_unique<Changes::Lines>(first, count, std::move(typed)));
}

void Project::clearMenu() {
    if (m_menu.count() == 0 && m_records.count() == 0)
        return;
    CommandScope command(*this);
    Changes::apply(*this, std::make_unique<Changes::Menu>());
    Changes::apply(*this, std::make_unique<Changes::Records>());
}

void Project::replaceMenu(MenuTree::Contents menu, const QStringList& records) {
    // Line i must describe node i: the first index only one of them has is out of range.
    if (records.size() != menu.count)
        throw Error(messages::listIndexOutOfBounds(std::min<qint64>(records.size(), menu.count)));
    CommandScope command(*this);
    Changes::apply(*this, std::make_unique<Changes::Menu>(std::move(menu)));
    Changes::apply(*this, std::make_unique<Changes::Records>(records));
}

void Project::replaceMenu(const std::vector<MenuItem>& items, const PageSettings* settings, const SiteMarkup& markup,
                          const QString& outputFile) {
    // Built aside first, so that items that do not fit change nothing.
    MenuTree menu;
    LineList records;
    appendMenuItems(items, menu, records);
    CommandScope command(*this);
    replaceMenu(menu.takeContents(), records.lines());
    replaceSiteMarkup(markup);
    const std::size_t outputRow = settingRow(&PageSettings::outputFile);
    if (!outputFile.isEmpty())
        assign(outputRow, outputFile);
    if (!settings)
        return;
    // The values as the page gives them, without couplings: a page written from settings is already what the
    // couplings leave. The output file is where this project's page goes, which the page cannot know; the site's
    // section is the project's.
    const auto table = pageSettingTable();
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (row != outputRow && table[row].section == SettingSection::Main)
            assign(row, table[row].get(*settings));
    }
}

void Project::replaceSiteMarkup(SiteMarkup markup) {
    const bool kept = m_siteMarkup.menu.has_value();
    if (markup != m_siteMarkup)
        Changes::apply(*this, std::make_unique<Changes::Markup>(std::move(markup)));
    const std::size_t row = settingRow(&PageSettings::siteStyle);
    // The style at the default of before takes the default of now; "Wie die Website" needs a markup.
    const SiteStyle before = kept ? SiteStyle::AsSite : SiteStyle::OwnVertical;
    const SiteStyle now = m_siteMarkup.menu ? SiteStyle::AsSite : SiteStyle::OwnVertical;
    if (siteStyle() == before || (!m_siteMarkup.menu && siteStyle() == SiteStyle::AsSite))
        assign(row, static_cast<std::int32_t>(now));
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
    QByteArray outline = readWholeFile(files.outline);
    CommandScope command(*this);
    // The menu read before goes into the history; reading the new one starts from an empty tree.
    Changes::apply(*this, std::make_unique<Changes::Menu>());
    readOutlineFileBytes(std::move(outline), m_menu);
    LineList::CutBytes lines = recordLines.get();
    Changes::apply(*this, std::make_unique<Changes::Records>());
    m_records.setCutBytes(std::move(lines));
    SiteMarkup markup;
    readSettingsFile(
        files.settings, [this](std::size_t row, const SettingValue& value) { setSetting(row, value); }, &markup);
    if (markup != m_siteMarkup)
        Changes::apply(*this, std::make_unique<Changes::Markup>(std::move(markup)));
    m_history.markSaved();
}

void Project::save(const QString& outlinePath) {
    writeCopy(outlinePath);
    m_history.markSaved();
}

void Project::writeCopy(const QString& outlinePath) const {
    const ProjectFileNames files(outlinePath);
    QByteArray outline = outlineBytes(m_menu);
    // With a chosen name ending in ".vts" the settings go into the outline about to be written, whose lines
    // must survive; otherwise into the settings file as it is on disk.
    IniFile ini = files.settings == files.outline ? IniFile(outline) : IniFile::fromFile(files.settings);
    if (ini.isUnreadable()) {
        // Rewriting it whole would lose whatever else it holds.
        throw Error(messages::cannotWriteTo(files.settings));
    }
    writeSettings(ini, m_settings, m_siteMarkup);
    // All three are written aside first and put in place only when all three are complete, so a full disk
    // leaves the previous set as it was instead of a new outline beside an old record list.
    std::vector<StagedFile> staged;
    staged.emplace_back(files.outline, std::move(outline), streamMessages(files.outline));
    staged.emplace_back(files.records, recordListBytes(m_records), streamMessages(files.records));
    staged.emplace_back(files.settings, ini.toBytes(), IniFile::writeMessages(files.settings));
    writeFilesTogether(std::move(staged));
}

void Project::discardMenu() {
    m_history.clear();
    m_menu.clear();
    m_records.clear();
}

bool Project::writePage(PageSink& sink) const { return vintrel::writePage(m_settings, m_menu, m_records, sink); }

bool Project::pageStopsShort() const { return vintrel::pageStopsShort(m_menu, m_records); }

} // namespace vintrel
