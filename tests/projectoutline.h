// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A project's menu written as an outline (see menuoutline.h), set through the project's own operations.
#include "core/project/project.h"
#include "menuoutline.h"

// The project's menu and record list become the outline's, followed by `extraRecords`, as in a project just
// opened: nothing to undo, nothing unsaved.
inline void setMenu(vintrel::Project& project, QStringView outline, const QStringList& extraRecords = {}) {
    vintrel::MenuTree tree;
    const QStringList records = buildMenu(tree, outline);
    project.replaceMenu(tree.takeContents(), records);
    // Lines past the menu come only from a file or from typing on the page "Debug".
    if (!extraRecords.isEmpty())
        project.typeRecordLines(project.records().count(), 0, extraRecords);
    project.clearHistory();
    project.markSaved();
}

// The record list becomes `lines`, typed over by hand on the page "Debug".
inline void typeRecords(vintrel::Project& project, const QStringList& lines) {
    project.typeRecordLines(0, project.records().count(), lines);
}
