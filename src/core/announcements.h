// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a part of the document tells the views that follow it about its changes: any number of listeners subscribe,
// each holding a subscription that ends when it goes.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vintrel {

namespace detail {

// The listeners of one announcer. Shared with the subscriptions so that either may go first.
struct ListenerList {
    std::vector<void*> listeners;
    // Announcements under way: a listener that leaves meanwhile leaves a hole, closed once they are done.
    int telling = 0;
    bool holes = false;

    void remove(void* listener) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (*it != listener)
                continue;
            if (telling > 0) {
                *it = nullptr;
                holes = true;
            } else {
                listeners.erase(it);
            }
            return;
        }
    }
};

} // namespace detail

// A listener's place in an announcer's list, until it is destroyed, cancelled or given another place.
class Subscription final {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : m_list(std::move(other.m_list)), m_listener(std::exchange(other.m_listener, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            m_list = std::move(other.m_list);
            m_listener = std::exchange(other.m_listener, nullptr);
        }
        return *this;
    }
    ~Subscription() { cancel(); }

    // The listener hears nothing more; nothing when the announcer is gone already.
    void cancel() {
        if (const std::shared_ptr<detail::ListenerList> list = m_list.lock())
            list->remove(m_listener);
        m_list.reset();
        m_listener = nullptr;
    }
    bool isActive() const { return !m_list.expired(); }

private:
    template <class Listener, class Owner> friend class Announcements;
    Subscription(const std::shared_ptr<detail::ListenerList>& list, void* listener)
        : m_list(list), m_listener(listener) {}

    std::weak_ptr<detail::ListenerList> m_list;
    void* m_listener = nullptr;
};

// The listeners of `Owner`'s changes, which only `Owner` tells. Before a change they hear it in the order they
// subscribed, after it in the reverse order: each listener's pair encloses those of the listeners that came later,
// so one that answers a change (the tree view moving its selection) finds every later view done with it. A listener
// that subscribes during an announcement hears from the next one on, which may be the after of a change it did not
// hear begin: a view that needs both halves subscribes between changes. The listeners belong to the object, not to its
// value: a copy starts without any, and an assignment keeps the target's.
template <class Listener, class Owner> class Announcements final {
public:
    Announcements() = default;
    Announcements(const Announcements&) {}
    Announcements(Announcements&&) noexcept {}
    Announcements& operator=(const Announcements&) { return *this; }
    Announcements& operator=(Announcements&&) noexcept { return *this; }
    ~Announcements() = default;

    // `listener` hears every change from now on, until the subscription ends.
    [[nodiscard]] Subscription subscribe(Listener& listener) {
        if (!m_list)
            m_list = std::make_shared<detail::ListenerList>();
        m_list->listeners.push_back(static_cast<void*>(&listener));
        return Subscription(m_list, static_cast<void*>(&listener));
    }

private:
    friend Owner;

    bool isHeard() const { return m_list && !m_list->listeners.empty(); }

    // Before a change: in the order of subscription.
    template <class... Params, class... Args> void before(void (Listener::*event)(Params...), Args&&... args) const {
        if (!isHeard())
            return;
        const Telling telling(*m_list);
        const std::size_t count = m_list->listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (void* listener = m_list->listeners[i])
                (static_cast<Listener*>(listener)->*event)(args...);
        }
    }

    // After a change, or of one that has no before: in the reverse order.
    template <class... Params, class... Args> void after(void (Listener::*event)(Params...), Args&&... args) const {
        if (!isHeard())
            return;
        const Telling telling(*m_list);
        for (std::size_t i = m_list->listeners.size(); i-- > 0;) {
            if (void* listener = m_list->listeners[i])
                (static_cast<Listener*>(listener)->*event)(args...);
        }
    }

    // Keeps the list's places while an announcement runs, also when a listener throws.
    class Telling final {
    public:
        explicit Telling(detail::ListenerList& list) : m_list(list) { ++m_list.telling; }
        ~Telling() {
            if (--m_list.telling == 0 && m_list.holes) {
                std::erase(m_list.listeners, nullptr);
                m_list.holes = false;
            }
        }
        Telling(const Telling&) = delete;
        Telling& operator=(const Telling&) = delete;

    private:
        detail::ListenerList& m_list;
    };

    std::shared_ptr<detail::ListenerList> m_list;
};

} // namespace vintrel
