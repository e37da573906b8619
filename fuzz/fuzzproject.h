// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/project/project.h"
#include "core/project/projectfiles.h"

#include <QString>

namespace vintrel::fuzz {

// Saves the project as `outline` and loads it into `loaded`: whether the menu and the record list came back as they
// were written, which is what every project made from outside input must do.
inline bool loadsBackAlike(Project& project, const QString& outline, Project& loaded) {
    project.save(outline);
    loaded.load(outline);
    return outlineBytes(loaded.menu()) == outlineBytes(project.menu()) &&
           recordListBytes(loaded.records()) == recordListBytes(project.records());
}

} // namespace vintrel::fuzz
