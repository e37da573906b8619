// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/announcements.h"
#include "core/menu/linelist.h"
#include "core/menu/menuitems.h"
#include "core/menu/menutree.h"
#include "core/page/pagesettings.h"
#include "core/page/sitemarkup.h"
#include "core/page/sitestyle.h"
#include "core/project/history.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace vintrel {

class PageSink;

// Told before and after every change of a page setting, so that a view can show the new value. A change of the menu
// reaches the tree's and the record list's own listeners. The site's markup is told as a change of the site style,
// whose entries follow it.
class SettingsObserver {
public:
    virtual ~SettingsObserver() = default;
    virtual void settingAboutToChange(std::size_t /*row*/) {}
    virtual void settingChanged(std::size_t /*row*/) {}
};

// The project document: the menu tree, the record list and the page settings, with the rules that bind them.
// Record line i always describes the node with absolute index i: every menu operation changes both. Setting a
// page value runs its couplings (a value set clears its Standard flag, and so on) in the order the settings
// file's reading relies on. It knows no window: the window and vintrel-gen are its views.
class Project final {
public:
    Project() = default;
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    // Where views subscribe to the document's changes, each as often as it likes; a const project tells no one new.
    using SettingsHeard = Announcements<SettingsObserver, Project>;
    SettingsHeard& settingsAnnouncements() { return m_settingsHeard; }
    // Every change of the menu tree, one to one.
    MenuTree::Heard& menuAnnouncements() { return m_menu.announcements(); }
    // Every change of the record list.
    LineList::Heard& recordAnnouncements() { return m_records.announcements(); }

    // Read only: every change goes through an operation below, which the history records.
    const MenuTree& menu() const { return m_menu; }
    // Line i describes the node with absolute index i. The debug view shows it as text.
    const LineList& records() const { return m_records; }
    const PageSettings& settings() const { return m_settings; }
    SettingValue setting(std::size_t row) const { return pageSettingTable()[row].get(m_settings); }
    // The markup of a site's menu that the page import read, for the site update (section "Website").
    const SiteMarkup& siteMarkup() const { return m_siteMarkup; }
    SiteStyle siteStyle() const { return static_cast<SiteStyle>(m_settings.siteStyle); }

    // --- menu
    // A new item after the last sibling of `sibling` (at the top level when it is null or top-level).
    MenuNode* addItem(MenuNode* sibling, const MenuEntry& entry);
    // A new last sub-item of `parent`, which keeps its own link and target for when its sub-items are gone.
    MenuNode* addSubItem(MenuNode* parent, const MenuEntry& entry);
    void changeItem(MenuNode* node, const MenuEntry& entry);
    // The node with its block.
    void removeItem(MenuNode* node);
    // The node at absolute index `index` with its block before the node above it; raises "Ungültiger Index"
    // for an index outside the menu. False when it is the first.
    bool moveUp(int index);
    // The node's block after the next one, or a leaf into the next item's block; false when its block ends
    // the menu.
    bool moveDown(int index);
    // Whether the block at `index` ends the menu, so it cannot move down.
    bool blockEndsMenu(int index) const;
    // "Datei neu": the menu and the records go, the page settings stay.
    void clearMenu();
    // The menu and the record list become the given ones (a menu read from elsewhere), in one step. A record list
    // that does not hold one line for each node is refused before anything changes.
    void replaceMenu(MenuTree::Contents menu, const QStringList& records);
    // A menu read from a page: the menu and the record list become `items` (as appendMenuItems() builds them) and,
    // when `settings` are given, every page setting but the output file becomes theirs, and a non-empty `outputFile`
    // the output file, all in one step. The site's markup becomes `markup` in the same step (none from Vintrel's own
    // pages); the site style follows its default when the project comes to keep a markup or stops keeping one.
    void replaceMenu(const std::vector<MenuItem>& items, const PageSettings* settings = nullptr,
                     const SiteMarkup& markup = {}, const QString& outputFile = {});
    // The link and target the record line of `node` holds.
    MenuEntry entry(const MenuNode* node) const;

    // Record lines [first, first + count) typed over into `lines` (the page "Debug"): only they change and are kept
    // for undo, and a run of keys is one step.
    void typeRecordLines(int first, int count, const QStringList& lines);

    // --- page settings
    // A change the user made in the row's control: the value is taken and the row's coupling runs, also when
    // the value is the same (the control judged it a change).
    void editSetting(std::size_t row, const SettingValue& value);
    // A value set by the program (reading the settings file): integers are clamped into their range, and the
    // coupling runs only when the value changes.
    void setSetting(std::size_t row, const SettingValue& value);
    // The colour dialog's OK: the colour, and its Standard flag cleared even when the colour is the same.
    void chooseColor(std::size_t row, std::int32_t color);

    // --- files
    // Loads the file set whose tree outline file is `outlinePath`. What was read before an error stays.
    void load(const QString& outlinePath);
    // Writes all three files, or none of them; the project is then as saved.
    void save(const QString& outlinePath);
    // The same files as a copy: the project's saved state stays as it is.
    void writeCopy(const QString& outlinePath) const;
    // Whether the project differs from its files: it changed since it was last loaded or saved (for a new one:
    // since it was started), and undo or redo did not bring it back to that state.
    bool isModified() const { return !m_history.isAtSavedState(); }
    // The project as it is now counts as the one in its files (a new project, a recovered one undone to).
    void markSaved() { m_history.markSaved(); }
    // The project differs from its files, whatever undo does (a project brought back from a recovery copy).
    void markModified() { m_history.forgetSavedState(); }

    // --- undo
    // Every operation between the outermost beginCommand() and endCommand() is one step of the history; an
    // operation called outside a command is a step of its own. The view's states are kept with the step and
    // given back by undo() and redo().
    void beginCommand(std::any viewBefore = {}) { m_history.begin(std::move(viewBefore)); }
    void endCommand(std::any viewAfter = {}) { m_history.end(std::move(viewAfter)); }
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    // The state of the project before the last step, and the view's state then.
    std::any undo() { return m_history.undo(*this); }
    // The state after the step undone last, and the view's state then.
    std::any redo() { return m_history.redo(*this); }
    void clearHistory() { m_history.clear(); }
    // How many bytes the history may keep before it drops its oldest steps.
    void setHistoryBound(std::size_t bytes) { m_history.setBound(bytes); }
    // Frees the menu, the record list and the history, for a caller done with the project.
    void discardMenu();
    const History& history() const { return m_history; }

    // --- page
    // The page as "Quelltext erstellen" writes it; false when it stops short because the records outnumber
    // the menu items.
    [[nodiscard]] bool writePage(PageSink& sink) const;
    bool pageStopsShort() const;

private:
    struct Changes;
    friend struct Changes;
    class CommandScope;

    // Takes the value and tells the listeners; `record` keeps the old value in the history.
    void assign(std::size_t row, const SettingValue& value, bool record = true);
    // The site's markup becomes `markup` (kept for undo by the caller), told as a change of the site style.
    void swapSiteMarkup(SiteMarkup& markup);
    void recordMove(const MenuNode* node, const MenuNode* parent, int row);
    void addRecordLine(int index, const QString& line);
    void setFlag(std::size_t row, bool value);
    void replaceSiteMarkup(SiteMarkup markup);
    void runCoupling(std::size_t row);

    MenuTree m_menu;
    LineList m_records;
    PageSettings m_settings;
    SiteMarkup m_siteMarkup;
    SettingsHeard m_settingsHeard;
    History m_history;
};

} // namespace vintrel
