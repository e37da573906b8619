// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

namespace vintrel {

// What the check, the import and a run on a site report, one line each, in the form compilers use.
enum class FindingKind { Error, Warning };

struct Finding {
    QString file;
    // From 1; 0 for a settings key the file lacks.
    int line = 0;
    FindingKind kind = FindingKind::Error;
    QString text;
    // Fixed, for scripts to match: "link-missing", "contrast", ...
    QString code;
    // Where the window shows it: the item's absolute index (-1 for none) or the settings key (empty for none).
    int item = -1;
    QString setting;
};

// A warning at a line of a file the caller names.
Finding warningFinding(int line, QString text, QString code);

// "FILE:LINE: Fehler: TEXT [code]", as compilers report, so that editors and CI jump to it.
QString formatFinding(const Finding& finding);

// Whether the finding fails the check: an error, or with `strict` a warning too.
bool failsCheck(const Finding& finding, bool strict);
// 0 when nothing or only warnings were found, 1 when an error was; with `strict` a warning counts as one.
int checkExitStatus(const std::vector<Finding>& findings, bool strict);

} // namespace vintrel
