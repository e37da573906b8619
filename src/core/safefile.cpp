#include "core/safefile.h"

#include "core/error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel {

bool isRegularFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

WriteMessages streamMessages(const QString& path) {
    return {QStringLiteral("Datei %1 kann nicht erstellt werden").arg(path), QStringLiteral("Stream-Write-Fehler")};
}

StagedFile::StagedFile(QString path, QByteArray bytes, WriteMessages messages)
    : m_path(std::move(path)), m_bytes(std::move(bytes)), m_messages(std::move(messages)) {}

StagedFile::~StagedFile() = default;
StagedFile::StagedFile(StagedFile&&) noexcept = default;
StagedFile& StagedFile::operator=(StagedFile&&) noexcept = default;

void StagedFile::fail(bool created) const { throw Error(created ? m_messages.cannotWrite : m_messages.cannotCreate); }

void StagedFile::stage() {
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
    // commit() alone is not enough: it can report success after the buffer of a small file failed to reach
    // the disk, so the flush and the sync are checked here.
    if (file->write(m_bytes) != m_bytes.size() || !file->flush() || ::fsync(file->handle()) != 0)
        fail(true);
    m_file = std::move(file);
}

void StagedFile::commit() {
    if (m_direct) {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            fail(false);
        const char* data = m_bytes.constData();
        qsizetype left = m_bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, data, static_cast<std::size_t>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ::close(fd);
                fail(true);
            }
            data += n;
            left -= n;
        }
        if (::close(fd) != 0)
            fail(true);
        return;
    }
    auto* file = static_cast<QSaveFile*>(m_file.get());
    if (!file || !file->commit())
        fail(true);
    m_file.reset();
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
