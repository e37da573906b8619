// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/backgroundwriter.h"

#include <utility>

namespace vintrel {

// The thread starts in the initializer of the last declared member, so run() finds the mutex, the
// flags and m_write already constructed.
BackgroundWriter::BackgroundWriter(Write write) : m_write(std::move(write)), m_thread([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void BackgroundWriter::write(QByteArrayView chunk) {
    std::unique_lock lock(m_mutex);
    // A failure must end the wait too: run() has returned by then and would never empty the slot.
    m_changed.wait(lock, [this] { return !m_hasPending || m_failure; });
    raiseFailure();
    // The buffer of a chunk already written is used again, so a page of any size needs two of them.
    QByteArray buffer = std::exchange(m_spare, QByteArray());
    // Copying unlocked lets run() go on meanwhile. This relies on a single calling thread, since
    // m_hasPending stays false until the copy is done.
    lock.unlock();
    buffer.resize(chunk.size());
    std::copy(chunk.begin(), chunk.end(), buffer.begin());
    lock.lock();
    m_pending = std::move(buffer);
    m_hasPending = true;
    lock.unlock();
    m_changed.notify_all();
}

void BackgroundWriter::finish() {
    std::unique_lock lock(m_mutex);
    // run() clears m_hasPending before it calls m_write, so m_writing has to cover the chunk in
    // hand.
    m_changed.wait(lock, [this] { return (!m_hasPending && !m_writing) || m_failure; });
    raiseFailure();
}

void BackgroundWriter::raiseFailure() {
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void BackgroundWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_hasPending || m_stop; });
        // Tested before the pending chunk is taken, so a stop drops it.
        if (m_stop)
            return;
        QByteArray chunk = std::move(m_pending);
        m_hasPending = false;
        m_writing = true;
        lock.unlock();
        m_changed.notify_all();
        // An exception leaving the thread's function would call std::terminate, so it is kept for
        // the caller.
        std::exception_ptr failure;
        try {
            m_write(chunk);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        m_writing = false;
        m_spare = std::move(chunk);
        if (failure) {
            m_failure = failure;
            m_changed.notify_all();
            return;
        }
        m_changed.notify_all();
    }
}

} // namespace vintrel
