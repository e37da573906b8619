// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/history.h"

#include <algorithm>

namespace vintrel {

// Keeps the user's commands as steps that can be reverted and brought back within a memory bound.
// A command opens with begin, collects changes through record and closes with end; only the
// outermost end turns them into a step, or folds them into the previous one while typing goes on.
// m_done splits the steps into done ones before it and undone ones from it on. m_saved is a
// position on the same scale, so both must shift when the oldest step is dropped.
void History::begin(std::any viewBefore) {
    if (m_open++ == 0) {
        m_current = Step();
        m_current.viewBefore = std::move(viewBefore);
    }
}

void History::end(std::any viewAfter) {
    // An end without a begin is ignored, and an inner one only lowers the depth.
    if (m_open == 0 || --m_open > 0)
        return;
    finishCommand(std::move(viewAfter));
    if (m_savedAtEnd) {
        m_savedAtEnd = false;
        markSaved();
    }
}

void History::finishCommand(std::any viewAfter) {
    const int typingKey = m_current.typingKey;
    // Besides the same key, the run needs nothing left to redo and a last step made by that key;
    // kNoKey and kMixed are negative and so never continue one.
    const bool continuesTyping = typingKey >= 0 && typingKey == m_lastTypingKey && m_done == m_steps.size() &&
                                 !m_steps.empty() && m_steps.back().typingKey == typingKey;
    m_lastTypingKey = typingKey;
    if (m_current.changes.empty())
        return;
    ++m_revision;
    m_current.viewAfter = std::move(viewAfter);
    for (const auto& change : m_current.changes)
        m_current.cost += change->cost();
    if (continuesTyping) {
        // Typing on from the saved state changes it: the state before this key is gone from the history.
        if (m_saved == m_done)
            m_saved.reset();
        Step& last = m_steps.back();
        // The run's first change of a value holds the value before the run, and undo needs nothing more; the
        // keys typed since are not kept.
        for (auto& change : m_current.changes) {
            const int target = change->target();
            if (target >= 0 && std::any_of(last.changes.begin(), last.changes.end(),
                                           [target](const auto& kept) { return kept->target() == target; }))
                continue;
            last.cost += change->cost();
            m_cost += change->cost();
            last.changes.push_back(std::move(change));
        }
        last.viewAfter = std::move(m_current.viewAfter);
        m_current = Step();
        return;
    }
    dropFrom(m_done);
    // Saved at 5 and undone to 3, a new step makes the saved state unreachable; saved at 2, it
    // stays valid.
    if (m_saved && *m_saved > m_done)
        m_saved.reset();
    m_cost += m_current.cost;
    m_steps.push_back(std::move(m_current));
    m_current = Step();
    m_done = m_steps.size();
    while (m_cost > m_bound && m_steps.size() > 1)
        dropOldest();
}

void History::record(std::unique_ptr<Change> change) {
    if (m_open > 0)
        m_current.changes.push_back(std::move(change));
}

void History::markTyping(int key) {
    if (m_open == 0)
        return;
    // Keys 3 and 3 keep 3; 3 and then 4 give kMixed, which no later key replaces.
    m_current.typingKey = m_current.typingKey == kNoKey || m_current.typingKey == key ? key : kMixed;
}

std::any History::undo(Project& project) {
    m_lastTypingKey = kNoKey;
    if (!canUndo())
        return {};
    ++m_revision;
    Step& step = m_steps[--m_done];
    // Backwards, since a later change may build on an earlier one of the same step.
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change)
        (*change)->revert(project);
    return step.viewBefore;
}

std::any History::redo(Project& project) {
    m_lastTypingKey = kNoKey;
    if (!canRedo())
        return {};
    ++m_revision;
    Step& step = m_steps[m_done++];
    for (const auto& change : step.changes)
        change->revert(project);
    return step.viewAfter;
}

void History::clear() {
    ++m_revision;
    // Asked before the steps go, because dropping them moves m_done to 0.
    const bool saved = isAtSavedState();
    dropFrom(0);
    m_current = Step();
    m_saved = saved ? std::optional<std::size_t>(0) : std::nullopt;
}

void History::setBound(std::size_t bytes) {
    m_bound = bytes;
    while (m_cost > m_bound && m_steps.size() > 1)
        dropOldest();
}

void History::markSaved() {
    if (m_open > 0) {
        m_savedAtEnd = true;
        return;
    }
    m_saved = m_done;
    // What is typed next is a step of its own, so that undoing it comes back to the saved state.
    m_lastTypingKey = kNoKey;
}

void History::dropFrom(std::size_t first) {
    for (std::size_t i = first; i < m_steps.size(); ++i) {
        m_cost -= m_steps[i].cost;
        m_steps[i].changes.clear();
    }
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(first), m_steps.end());
    m_done = std::min(m_done, m_steps.size());
}

void History::dropOldest() {
    m_cost -= m_steps.front().cost;
    m_steps.pop_front();
    if (m_done > 0)
        --m_done;
    // Position 0 is the state before the dropped step, which can no longer be reached; a saved
    // position of 3 becomes 2.
    if (m_saved)
        m_saved = *m_saved > 0 ? std::optional<std::size_t>(*m_saved - 1) : std::nullopt;
}

} // namespace vintrel
