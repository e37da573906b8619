// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/safefile.h"

#include "core/error.h"
#include "core/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <sys/uio.h>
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

FileSet::~FileSet() { removeTemporaries(0); }

void FileSet::removeTemporaries(std::size_t from) {
    for (std::size_t i = from; i < m_starts.size(); ++i)
        ::unlink(temporary(i));
    if (from < m_starts.size())
        m_names.truncate(m_starts[from]);
    m_starts.resize(from);
}

namespace {

// Every byte of the pieces, however the writes are cut.
bool writeAll(int fd, std::span<const QByteArrayView> pieces) {
    std::vector<iovec> parts;
    for (const QByteArrayView piece : pieces) {
        if (!piece.isEmpty())
            parts.push_back({const_cast<char*>(piece.data()), static_cast<std::size_t>(piece.size())});
    }
    std::size_t next = 0;
    while (next < parts.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(parts.size() - next, IOV_MAX));
        const ssize_t n = ::writev(fd, parts.data() + next, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        auto left = static_cast<std::size_t>(n);
        while (next < parts.size() && left >= parts[next].iov_len)
            left -= parts[next++].iov_len;
        if (left > 0) {
            parts[next].iov_base = static_cast<char*>(parts[next].iov_base) + left;
            parts[next].iov_len -= left;
        }
    }
    return true;
}

} // namespace

void FileSet::stage(const QString& path, std::span<const QByteArrayView> pieces, const QString& message) {
    QByteArray target = QFile::encodeName(path);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno == ELOOP)
        throw Error(message);
    struct stat link {};
    if (!exists && ::lstat(target.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        // A link to nothing yet: the file goes where it leads, and the link stays.
        target = QFile::encodeName(QFileInfo(path).symLinkTarget());
    }
    // A folder in its place would refuse the file late, when others are new already.
    if (exists && S_ISDIR(old.st_mode))
        throw Error(message);
    if (exists && !S_ISREG(old.st_mode)) {
        // As a single file is: a FIFO or a device is written directly, never replaced.
        QByteArray bytes;
        for (const QByteArrayView piece : pieces)
            bytes.append(piece);
        m_direct.emplace_back(path, std::move(bytes));
        return;
    }
    if (exists) {
        // The file a link leads to is written; the link stays.
        char* real = ::realpath(target.constData(), nullptr);
        if (!real)
            throw Error(message);
        target = real;
        std::free(real);
    }
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.first(std::max<qsizetype>(slash, 1));
    const QByteArray name = slash < 0 ? target : target.sliced(slash + 1);

    int fd = -1;
    QByteArray temporary;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // Hidden, and not named like a page, so that nothing takes it for one while it is there.
        temporary =
            folder + '/' + '.' + name + ".vintrel-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw Error(message);
    if (exists) {
        (void)::fchmod(fd, old.st_mode & 07777);
        // Only root may give the file to its owner; anyone else keeps the file as their own.
        if (::geteuid() == 0)
            (void)::fchown(fd, old.st_uid, old.st_gid);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        (void)::fchmod(fd, 0666 & ~mask);
    }
    const bool written = writeAll(fd, pieces) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.constData());
        throw Error(message);
    }
    m_starts.push_back(m_names.size());
    m_names.append(temporary);
    m_names.append('\0');
    m_names.append(target);
    m_names.append('\0');
}

void FileSet::commit(const QString& message) {
    std::set<QByteArray> folders;
    for (std::size_t i = 0; i < m_starts.size(); ++i) {
        if (::rename(temporary(i), target(i)) != 0) {
            removeTemporaries(i);
            throw Error(message);
        }
        const QByteArrayView file(target(i));
        const qsizetype slash = file.lastIndexOf('/');
        folders.insert(slash < 0 ? QByteArray(".") : file.first(std::max<qsizetype>(slash, 1)).toByteArray());
    }
    m_starts.clear();
    m_names.clear();
    // Whatever reads a FIFO or a device gets its bytes once every file of the set is in place.
    for (auto& [path, bytes] : m_direct) {
        StreamedFile file(path, {message, message});
        file.open();
        file.write(bytes);
        file.commit();
    }
    m_direct.clear();
    // The new names reach the disk with their folders.
    for (const QByteArray& folder : folders) {
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            (void)::fsync(fd);
            ::close(fd);
        }
    }
}

void writeFileSafely(const QString& path, QByteArray bytes, const WriteMessages& messages) {
    StagedFile file(path, std::move(bytes), messages);
    file.stage();
    file.commit();
}

} // namespace vintrel
