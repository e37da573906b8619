// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A project's menu written as an outline (see menuoutline.h), set through the project's own operations.
#include "core/project/project.h"
#include "menuoutline.h"

// The project's menu and record list become the outline's, followed by `extraRecords`, as in a project just
// opened: nothing to undo, nothing unsaved.
inline void setMenu(vintrel::Project& project, QStringView outline, const QStringList& extraRecords = {}) {
    vintrel::MenuTree tree;
    QStringList records = buildMenu(tree, outline);
    records += extraRecords;
    project.replaceMenu(tree.takeContents(), records);
    project.clearHistory();
    project.markSaved();
}

// The record list becomes `lines`, typed over by hand on the page "Debug".
inline void typeRecords(vintrel::Project& project, const QStringList& lines) {
    project.typeRecordLines(0, project.records().count(), lines);
}
