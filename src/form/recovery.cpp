// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/recovery.h"

#include "core/messages.h"
#include "core/project/project.h"
#include "core/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// Gives a window a locked folder to write its project into, and finds the folders whose lock no
// running process holds. create() and abandoned() both hand out a RecoveryCopy that already holds
// its lock, so writing, restoring and clearing are meant to happen under it. remove() and
// release() end that hold: the first deletes the folder, the second leaves it to be found again.
constexpr QStringView kLock = u"lock";
constexpr QStringView kOutline = u"projekt.vtf";
// The project's own file name, in UTF-8.
constexpr QStringView kName = u"name";

// Only builds the lock; the caller takes it with tryLock(). The lock file lies inside the copy's
// folder, so that folder must exist first.
std::unique_ptr<QLockFile> lockOf(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path + u'/' + kLock.toString());
    // Only a lock whose process is gone is stale: a window may run for weeks.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QString recoveryFolder() {
    // A relative value would make the folder depend on the working directory, so it counts as not
    // set.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + u"/.local/state"_s;
    return state + u"/vintrel"_s;
}

RecoveryCopy::RecoveryCopy(QString path) : m_path(std::move(path)) {}

RecoveryCopy::~RecoveryCopy() = default;

std::unique_ptr<RecoveryCopy> RecoveryCopy::create(const QString& folder) {
    // A name already taken, a folder that cannot be made or a lock not obtained costs one attempt;
    // after 100 the caller gets null.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Process 4711 drawing the number 0x1a2b gets "fenster-4711-00001a2b".
        const QString path = folder + u"/fenster-%1-%2"_s.arg(QCoreApplication::applicationPid())
                                          .arg(qulonglong(QRandomGenerator::global()->generate()), 8, 16, QChar(u'0'));
        if (QDir(path).exists() || !QDir().mkpath(path))
            continue;
        std::unique_ptr<RecoveryCopy> copy(new RecoveryCopy(path));
        copy->m_lock = lockOf(path);
        if (copy->m_lock->tryLock(0))
            return copy;
    }
    return nullptr;
}

std::vector<std::unique_ptr<RecoveryCopy>> RecoveryCopy::abandoned(const QString& folder) {
    std::vector<std::unique_ptr<RecoveryCopy>> found;
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString path = folder + u'/' + name;
        auto lock = lockOf(path);
        // A lock held by a living window fails; one whose window is gone is taken over.
        if (!lock->tryLock(0))
            continue;
        std::unique_ptr<RecoveryCopy> copy(new RecoveryCopy(path));
        copy->m_lock = std::move(lock);
        found.push_back(std::move(copy));
    }
    return found;
}

QString RecoveryCopy::outline() const { return m_path + u'/' + kOutline.toString(); }

void RecoveryCopy::write(const Project& project, const QString& projectFile) {
    project.writeCopy(outline());
    const QString name = m_path + u'/' + kName.toString();
    writeFileSafely(name, projectFile.toUtf8(), streamMessages(name));
}

bool RecoveryCopy::holdsProject() const { return QFile::exists(outline()); }

// A missing or unreadable name file gives the same empty result as a project never saved.
QString RecoveryCopy::projectFile() const {
    QFile file(m_path + u'/' + kName.toString());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void RecoveryCopy::restoreInto(Project& project) const { project.load(outline()); }

void RecoveryCopy::clear() {
    QDir dir(m_path);
    // Hidden files count too, since one left behind would make rmdir() in remove() fail. The lock
    // file stays because the lock is still held.
    for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (file != kLock)
            dir.remove(file);
    }
}

void RecoveryCopy::remove() {
    // The files first, the lock last, so that no other window takes a half-removed copy.
    clear();
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
    // unlock() has deleted the lock file, and rmdir() takes only an empty folder.
    QDir().rmdir(m_path);
}

void RecoveryCopy::release() {
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

} // namespace vintrel
