// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The changes the project document's operations make, for its own sources only.
#include "core/cp1252.h"
#include "core/project/project.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace vintrel {

// The changes the project's operations make, each able to take itself back.
struct Project::Changes {
    static constexpr std::size_t kNodeCost = 96;

    // A node with its block, in the tree or taken out. Its record lines are a change of their own: after a load
    // that failed halfway the record list may be shorter than the menu, and a command then changes the tree alone.
    class Block final : public Change {
    public:
        explicit Block(int index) : m_index(index) {}
        void revert(Project& project) override {
            MenuTree& menu = project.m_menu;
            if (m_block) {
                menu.put(m_parentIndex < 0 ? nullptr : menu.nodeAt(m_parentIndex), m_row, std::move(m_block));
                m_nodes = 0;
                return;
            }
            MenuNode* node = menu.nodeAt(m_index);
            m_nodes = static_cast<std::size_t>(menu.blockEnd(node) - m_index + 1);
            m_parentIndex = menu.absoluteIndex(node->parent());
            m_row = node->row();
            m_block = menu.take(node);
        }
        std::size_t cost() const override { return sizeof(*this) + m_nodes * kNodeCost; }

    private:
        int m_index;
        int m_parentIndex = -1;
        int m_row = 0;
        std::size_t m_nodes = 0;
        TakenBlock m_block;
    };

    // Record lines [index, index + count) of the list, and the lines kept here that change places with them.
    class Lines final : public Change {
    public:
        Lines(int index, int count, std::vector<QByteArray> kept = {})
            : m_index(index), m_count(count), m_lines(std::move(kept)) {}
        void revert(Project& project) override {
            std::vector<QByteArray> lines = project.m_records.copyBytes(m_index, m_count);
            project.m_records.replaceBytes(m_index, m_count, m_lines);
            m_count = static_cast<int>(m_lines.size());
            m_lines = std::move(lines);
        }
        std::size_t cost() const override {
            std::size_t bytes = sizeof(*this);
            for (const QByteArray& line : m_lines)
                bytes += static_cast<std::size_t>(line.size()) + sizeof(line);
            return bytes;
        }

    private:
        int m_index;
        int m_count;
        std::vector<QByteArray> m_lines;
    };

    // The text of a node and its record line.
    class Item final : public Change {
    public:
        Item(int index, QString text, QByteArray line)
            : m_index(index), m_text(std::move(text)), m_line(std::move(line)) {}
        void revert(Project& project) override {
            MenuNode* node = project.m_menu.nodeAt(m_index);
            QString text = node->text();
            project.m_menu.setText(node, m_text);
            m_text = std::move(text);
            project.m_records.swapLine(m_index, m_line);
        }
        std::size_t cost() const override {
            return sizeof(*this) + static_cast<std::size_t>(m_text.size() * 2 + m_line.size());
        }

    private:
        int m_index;
        QString m_text;
        QByteArray m_line;
    };

    // A record line alone.
    class Line final : public Change {
    public:
        Line(int index, QByteArray line) : m_index(index), m_line(std::move(line)) {}
        void revert(Project& project) override { project.m_records.swapLine(m_index, m_line); }
        std::size_t cost() const override { return sizeof(*this) + static_cast<std::size_t>(m_line.size()); }

    private:
        int m_index;
        QByteArray m_line;
    };

    // A node with its block and its record lines moved: it goes back to child `row` of the node at `parentIndex`.
    class Move final : public Change {
    public:
        Move(int index, int parentIndex, int row) : m_index(index), m_parentIndex(parentIndex), m_row(row) {}
        void revert(Project& project) override {
            MenuTree& menu = project.m_menu;
            MenuNode* node = menu.nodeAt(m_index);
            MenuNode* parent = m_parentIndex < 0 ? nullptr : menu.nodeAt(m_parentIndex);
            MenuNode* oldParent = node->parent();
            const int oldRow = node->row();
            const int lines = menu.blockEnd(node) - m_index + 1;
            menu.moveTo(node, parent, m_row);
            const int index = menu.absoluteIndex(node);
            project.m_records.moveRange(m_index, lines, index);
            m_index = index;
            m_parentIndex = menu.absoluteIndex(oldParent);
            m_row = oldRow;
        }
        std::size_t cost() const override { return sizeof(*this); }

    private:
        int m_index;
        int m_parentIndex;
        int m_row;
    };

    // The whole menu and the whole record list, for New and Load: they change places with what is kept here.
    class Menu final : public Change {
    public:
        Menu() = default;
        explicit Menu(MenuTree::Contents contents) : m_contents(std::move(contents)) {}
        void revert(Project& project) override { project.m_menu.swapContents(m_contents); }
        std::size_t cost() const override {
            return sizeof(*this) + static_cast<std::size_t>(m_contents.count) * kNodeCost + m_contents.pool.bytes();
        }

    private:
        MenuTree::Contents m_contents;
    };
    class Records final : public Change {
    public:
        Records() = default;
        // Lines to put in place of the list's.
        explicit Records(const QStringList& lines) { m_lines.setLines(lines); }
        void revert(Project& project) override { project.m_records.swapLines(m_lines); }
        std::size_t cost() const override { return sizeof(*this) + m_lines.storedBytes(); }

    private:
        LineList m_lines;
    };

    // The site's markup; the combo box of the site style shows its entries by it, so its row is told.
    class Markup final : public Change {
    public:
        explicit Markup(SiteMarkup markup) : m_markup(std::move(markup)) {}
        void revert(Project& project) override { project.swapSiteMarkup(m_markup); }
        std::size_t cost() const override { return sizeof(*this) + 64 * sizeof(MarkupLevel); }

    private:
        SiteMarkup m_markup;
    };

    // A page setting's value.
    class Setting final : public Change {
    public:
        Setting(std::size_t row, SettingValue value) : m_row(row), m_value(std::move(value)) {}
        void revert(Project& project) override {
            SettingValue now = project.setting(m_row);
            project.assign(m_row, m_value, false);
            m_value = std::move(now);
        }
        std::size_t cost() const override {
            const auto* text = std::get_if<QString>(&m_value);
            return sizeof(*this) + (text ? static_cast<std::size_t>(text->capacity()) * sizeof(QChar) : 0);
        }
        int target() const override { return static_cast<int>(m_row); }

    private:
        std::size_t m_row;
        SettingValue m_value;
    };

    // Makes the change, which starts out as its own inverse, and keeps it.
    static void apply(Project& project, std::unique_ptr<Change> change) {
        change->revert(project);
        project.m_history.record(std::move(change));
    }
};

// Whatever an operation changes is one step, unless a command around it gathers several.
class Project::CommandScope final {
public:
    explicit CommandScope(Project& project) : m_history(project.m_history) { m_history.begin({}); }
    ~CommandScope() { m_history.end({}); }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    History& m_history;
};

} // namespace vintrel
