// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

namespace vintrel {

class Project;

// Where the recovery copies live: $XDG_STATE_HOME/vintrel, or ~/.local/state/vintrel when it is not set.
QString recoveryFolder();

// One window's recovery copy: a folder of its own under the recovery folder with the project's file set and the
// name of the project's own file, locked for as long as the window runs. A copy whose lock has no living owner
// was left by a window that crashed, was killed or lost its machine: it is offered at the next start.
class RecoveryCopy final {
public:
    // A new copy of this window's; nothing is written yet.
    static std::unique_ptr<RecoveryCopy> create(const QString& folder);
    // The copies left by windows that no longer run, each now locked by this process so that no other window
    // takes it too.
    static std::vector<std::unique_ptr<RecoveryCopy>> abandoned(const QString& folder);

    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Writes the project as it is, through the safe writer; `projectFile` is the name it is saved under.
    void write(const Project& project, const QString& projectFile);
    bool holdsProject() const;
    // The name the project was saved under, empty for a new one.
    QString projectFile() const;
    // Loads the copy into `project`; raises the loader's error when it cannot be read.
    void restoreInto(Project& project) const;
    // The copy's files go, the copy stays this window's: the project is as saved again.
    void clear();
    // The copy goes: saved, discarded or ended cleanly.
    void remove();
    // Lets go of the lock without removing anything, so that a later start offers the copy again.
    void release();

private:
    explicit RecoveryCopy(QString path);
    QString outline() const;

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace vintrel
