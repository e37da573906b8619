// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace vintrel {

// Writes chunks on a thread of its own while the next chunk is being made: copying a large page into the
// system's file cache then takes none of the generator's time. One chunk is written while the next waits, so
// at most two are held. A failure of a write is raised by the next write() or by finish(); chunks after it are
// dropped.
class BackgroundWriter final {
public:
    using Write = std::function<void(QByteArrayView chunk)>;
    explicit BackgroundWriter(Write write);
    // Without finish(), what is not written yet is dropped.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // A copy of the chunk is written; the caller may reuse its bytes at once.
    void write(QByteArrayView chunk);
    // Returns once every chunk is written.
    void finish();

private:
    void run();
    void raiseFailure();

    Write m_write;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_pending;
    QByteArray m_spare;
    bool m_hasPending = false;
    bool m_writing = false;
    bool m_stop = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace vintrel
