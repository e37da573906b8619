// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/findings.h"

#include "core/messages.h"

#include <algorithm>

namespace vintrel {

// File, item and setting keep their defaults (empty, -1, empty), so the caller still has to fill
// in the file.
Finding warningFinding(int line, QString text, QString code) {
    Finding finding;
    finding.line = line;
    finding.kind = FindingKind::Warning;
    finding.text = std::move(text);
    finding.code = std::move(code);
    return finding;
}

QString formatFinding(const Finding& finding) {
    QString text = finding.text;
    // One finding is one line, whatever a name holds.
    // The control characters (Unicode's Cc) are these two ranges exactly.
    const auto isControl = [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); };
    // The scan uses const iterators because the non-const begin() below detaches the string, so a
    // text without control characters stays shared with the finding and is not copied.
    if (std::any_of(text.cbegin(), text.cend(), isControl))
        std::replace_if(text.begin(), text.end(), isControl, u'?');
    return messages::findingLine(finding.file, finding.line, finding.kind == FindingKind::Error, text, finding.code);
}

bool failsCheck(const Finding& finding, bool strict) { return strict || finding.kind == FindingKind::Error; }

// An empty list gives 0 even with strict, since any_of over nothing is false; a single warning
// gives 0, or 1 with strict.
int checkExitStatus(const std::vector<Finding>& findings, bool strict) {
    return std::any_of(findings.begin(), findings.end(), [strict](const Finding& f) { return failsCheck(f, strict); })
               ? 1
               : 0;
}

} // namespace vintrel
