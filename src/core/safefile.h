// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class QSaveFile;

namespace vintrel {

// True when `path` names a regular file, or a symlink to one. Checked before a project file is opened, so
// a FIFO or a device is never read from.
bool isRegularFile(const QString& path);

// The messages a writer reports: one when its file cannot be created, one for every later failure.
struct WriteMessages {
    QString cannotCreate;
    QString cannotWrite;
};
// "Datei %1 kann nicht erstellt werden" / "Stream-Write-Fehler", the page's and the menu files' pair.
WriteMessages streamMessages(const QString& path);

// One file written in pieces: open(), write() as often as needed, then commit(). Until commit() the old file
// is untouched, and a file that is never committed leaves no temporary behind. The pieces go to a temporary
// beside the file, which commit() flushes, syncs and puts in place; an existing FIFO, device or terminal is
// written directly, opened at the first piece or at commit(), never replaced. A symlink is followed; a
// directory or a symlink loop cannot be created. Every step raises the writer's messages.
class StreamedFile final {
public:
    StreamedFile(QString path, WriteMessages messages);
    ~StreamedFile();
    StreamedFile(StreamedFile&&) noexcept;
    StreamedFile& operator=(StreamedFile&&) noexcept;

    const QString& path() const { return m_path; }
    bool isDirect() const { return m_direct; }
    void open();
    void write(QByteArrayView bytes);
    // The temporary's content is on disk; commit() then only puts it in place.
    void finish();
    void commit();

private:
    [[noreturn]] void fail(bool created);
    void openDirect();
    void startWriteBack();

    QString m_path;
    WriteMessages m_messages;
    std::unique_ptr<QSaveFile> m_file;
    int m_fd = -1;
    // Bytes written to the temporary, and where the part not yet sent to the disk begins.
    qint64 m_written = 0;
    qint64 m_writeBackFrom = 0;
    bool m_direct = false;
    bool m_finished = false;
};

// One file written in two steps: stage() puts the whole content into a temporary beside the file and
// makes sure it reached the disk; commit() puts it in place. Until commit() the old file is untouched, and
// a file that is never committed leaves no temporary behind. An existing FIFO, device or terminal is
// written directly at commit(), like a shell redirection, never replaced; a symlink is followed; a
// directory or a symlink loop cannot be created. Both steps raise the writer's messages.
class StagedFile final {
public:
    StagedFile(QString path, QByteArray bytes, WriteMessages messages);
    ~StagedFile();
    StagedFile(StagedFile&&) noexcept;
    StagedFile& operator=(StagedFile&&) noexcept;

    const QString& path() const { return m_file.path(); }
    void stage();
    void commit();

private:
    QByteArray m_bytes;
    StreamedFile m_file;
};

// Stages every file before the first is put in place, so a failure while writing leaves all of them as
// they were. A later file of the same path wins over an earlier one.
void writeFilesTogether(std::vector<StagedFile> files);

// Many files written as one, as a site's pages are: each is staged into a temporary beside it, synced and closed at
// once, so a set of ten thousand holds no descriptor open and only one file's bytes at a time; commit() then puts
// every one in place. Until then each file is as it was, and a set that is never committed leaves no temporary
// behind. A symlink is followed and stays a link; the new file keeps the old one's permissions and owner. An existing
// FIFO or device is written directly after the others are in place, never replaced, as a single file's is.
class FileSet final {
public:
    FileSet() = default;
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;
    ~FileSet();

    // The file at `path` with the pieces one after the other. Raises `message` when the temporary cannot be
    // made, written or synced; nothing of it is then left.
    void stage(const QString& path, std::span<const QByteArrayView> pieces, const QString& message);
    // Raises `message` when a file cannot be put in place; the files before it are then new already.
    void commit(const QString& message);
    qsizetype size() const { return static_cast<qsizetype>(m_starts.size()); }

private:
    void removeTemporaries(std::size_t from);
    const char* temporary(std::size_t i) const { return m_names.constData() + m_starts[i]; }
    const char* target(std::size_t i) const { return temporary(i) + std::strlen(temporary(i)) + 1; }

    // Each staged file's temporary and target, NUL-terminated one after the other: ten thousand pages cost their
    // names' bytes and no allocation each.
    QByteArray m_names;
    std::vector<qsizetype> m_starts;
    // FIFOs and devices, with what they get at commit().
    std::vector<std::pair<QString, QByteArray>> m_direct;
};

// One file, staged and committed.
void writeFileSafely(const QString& path, QByteArray bytes, const WriteMessages& messages);

} // namespace vintrel
