// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/safefile.h"

#include "core/error.h"
#include "core/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vintrel {

bool isRegularFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

WriteMessages streamMessages(const QString& path) {
    return {messages::cannotCreate(path), messages::streamWriteError()};
}

StreamedFile::StreamedFile(QString path, WriteMessages messages)
    : m_path(std::move(path)), m_messages(std::move(messages)) {}

StreamedFile::~StreamedFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

StreamedFile::StreamedFile(StreamedFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_messages(std::move(other.m_messages)), m_file(std::move(other.m_file)),
      m_fd(std::exchange(other.m_fd, -1)), m_written(other.m_written), m_writeBackFrom(other.m_writeBackFrom),
      m_direct(other.m_direct), m_finished(other.m_finished) {}

StreamedFile& StreamedFile::operator=(StreamedFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_path = std::move(other.m_path);
        m_messages = std::move(other.m_messages);
        m_file = std::move(other.m_file);
        m_fd = std::exchange(other.m_fd, -1);
        m_written = other.m_written;
        m_writeBackFrom = other.m_writeBackFrom;
        m_direct = other.m_direct;
        m_finished = other.m_finished;
    }
    return *this;
}

void StreamedFile::fail(bool created) {
    // What was written so far goes with the temporary; a direct output is closed.
    m_file.reset();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    throw Error(created ? m_messages.cannotWrite : m_messages.cannotCreate);
}

void StreamedFile::open() {
    const QByteArray name = QFile::encodeName(m_path);
    QString target = m_path;
    struct stat st {};
    if (::stat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            fail(false);
        if (!S_ISREG(st.st_mode)) {
            // Replacing a FIFO or a device with a regular file would take it away from whoever uses it.
            m_direct = true;
            return;
        }
        struct stat link {};
        if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            target = QFileInfo(m_path).canonicalFilePath();
    } else if (errno == ELOOP) {
        fail(false);
    }

    auto file = std::make_unique<QSaveFile>(target);
    if (!file->open(QIODevice::WriteOnly))
        fail(false);
    m_file = std::move(file);
}

void StreamedFile::openDirect() {
    if (m_fd >= 0)
        return;
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        fail(false);
}

void StreamedFile::write(QByteArrayView bytes) {
    if (!m_direct) {
        if (!m_file || m_file->write(bytes.data(), bytes.size()) != bytes.size())
            fail(true);
        m_written += bytes.size();
        startWriteBack();
        return;
    }
    openDirect();
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, static_cast<std::size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(true);
        data += n;
        left -= n;
    }
}

void StreamedFile::startWriteBack() {
#ifdef SYNC_FILE_RANGE_WRITE
    // A large file goes to the disk while the rest is still being made, so the sync at the end waits for its
    // last part only. The sync checks everything; a refusal here only loses the head start.
    constexpr qint64 kStep = qint64(1) << 20;
    if (m_written - m_writeBackFrom < kStep)
        return;
    if (!m_file->flush())
        fail(true);
    (void)::sync_file_range(m_file->handle(), m_writeBackFrom, m_written - m_writeBackFrom, SYNC_FILE_RANGE_WRITE);
    m_writeBackFrom = m_written;
#endif
}

void StreamedFile::finish() {
    if (m_direct || m_finished)
        return;
    // commit() alone is not enough: it can report success after the buffer of a small file failed to reach
    // the disk, so the flush and the sync are checked here.
    if (!m_file || !m_file->flush() || ::fsync(m_file->handle()) != 0)
        fail(true);
    m_finished = true;
}

void StreamedFile::commit() {
    if (m_direct) {
        openDirect();
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            fail(true);
        return;
    }
    finish();
    if (!m_file || !m_file->commit())
        fail(true);
    m_file.reset();
}

StagedFile::StagedFile(QString path, QByteArray bytes, WriteMessages messages)
    : m_bytes(std::move(bytes)), m_file(std::move(path), std::move(messages)) {}

StagedFile::~StagedFile() = default;
StagedFile::StagedFile(StagedFile&&) noexcept = default;
StagedFile& StagedFile::operator=(StagedFile&&) noexcept = default;

void StagedFile::stage() {
    m_file.open();
    // A direct output gets its bytes only at commit(), once every other file is ready.
    if (!m_file.isDirect()) {
        m_file.write(m_bytes);
        m_file.finish();
    }
}

void StagedFile::commit() {
    if (m_file.isDirect())
        m_file.write(m_bytes);
    m_file.commit();
}

void writeFilesTogether(std::vector<StagedFile> files) {
    std::vector<StagedFile*> kept;
    for (std::size_t i = 0; i < files.size(); ++i) {
        bool overwritten = false;
        for (std::size_t j = i + 1; j < files.size(); ++j)
            overwritten = overwritten || files[j].path() == files[i].path();
        if (!overwritten)
            kept.push_back(&files[i]);
    }
    for (StagedFile* file : kept)
        file->stage();
    for (StagedFile* file : kept)
        file->commit();
}

void writeFileSafely(const QString& path, QByteArray bytes, const WriteMessages& messages) {
    StagedFile file(path, std::move(bytes), messages);
    file.stage();
    file.commit();
}

} // namespace vintrel
