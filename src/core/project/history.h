// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <any>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace vintrel {

class Project;

// One change the project made, kept so that it can be taken back. Reverting it makes the change the other way
// round, and turns the change into its own inverse: reverting again brings it back.
class Change {
public:
    virtual ~Change() = default;
    virtual void revert(Project& project) = 0;
    // Bytes this change keeps, roughly.
    virtual std::size_t cost() const = 0;
    // What it changes, where a later change of the same in a run of typing adds nothing to undo: the step keeps
    // the first one's old value. -1 for changes that are each their own.
    virtual int target() const { return -1; }
};

// The undo history: steps of changes, each one command of the user, with the view's state before and after it.
// It keeps as many steps as fit into its memory bound, dropping the oldest first; the newest is always kept.
class History final {
public:
    static constexpr std::size_t kDefaultBound = std::size_t(256) << 20;

    explicit History(std::size_t bound = kDefaultBound) : m_bound(bound) {}
    ~History() { clear(); }
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    bool isRecording() const { return m_open > 0; }
    void setBound(std::size_t bytes);
    // Nests: only the outermost command makes a step.
    void begin(std::any viewBefore);
    // A command that changed nothing leaves no step, and the steps that could have been redone stay.
    void end(std::any viewAfter);
    void record(std::unique_ptr<Change> change);
    // The command is typing into the field of one setting (`key`): a run of such commands for the same key with
    // nothing in between becomes one step, as a word typed is one change to the user.
    void markTyping(int key);

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    // Reverts the last done step and gives the view's state before it; nothing when there is none.
    std::any undo(Project& project);
    // Reverts the first undone step and gives the view's state after it; nothing when there is none.
    std::any redo(Project& project);
    // Inside a command also drops what the command changed so far: the history begins after it.
    void clear();

    // The project as it is now is the one in its files: undoing or redoing back to here makes it unchanged again;
    // a new command after undoing past it makes that state unreachable. Inside a command, the state at its end.
    void markSaved();
    bool isAtSavedState() const { return m_saved == m_done && m_current.changes.empty(); }
    // No state in the history is the one in the files (a project brought back from a recovery copy).
    void forgetSavedState() { m_saved.reset(); }
    // Counts every step made, undone or redone: a copy made at one revision holds the project until the next.
    std::size_t revision() const { return m_revision; }

    // The open command has changed something so far (a failed load that read part of its files).
    bool commandHasChanges() const { return !m_current.changes.empty(); }
    std::size_t stepCount() const { return m_steps.size(); }
    std::size_t cost() const { return m_cost; }

private:
    struct Step {
        std::vector<std::unique_ptr<Change>> changes;
        std::any viewBefore;
        std::any viewAfter;
        std::size_t cost = 0;
        int typingKey = kNoKey;
    };
    static constexpr int kNoKey = -1;
    static constexpr int kMixed = -2;
    // Oldest first: a step may hold nodes living in a pool that a later step keeps.
    void dropFrom(std::size_t first);
    void dropOldest();

    std::deque<Step> m_steps;
    std::size_t m_done = 0;
    std::size_t m_cost = 0;
    std::size_t m_bound;
    int m_open = 0;
    Step m_current;
    // How many steps were done when the project was saved; nothing when no state in the history is the saved one.
    std::optional<std::size_t> m_saved = 0;
    bool m_savedAtEnd = false;
    std::size_t m_revision = 0;
    void finishCommand(std::any viewAfter);
    // The typing key of the command that ended last, whether it made a step or not.
    int m_lastTypingKey = kNoKey;
};

} // namespace vintrel
