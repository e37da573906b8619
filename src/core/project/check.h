// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/project/contrast.h"
#include "core/project/findings.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vintrel {

class LineList;
class MenuTree;
struct PageSettings;

// What a published page would break on, found before it is published. Reads files to see whether links
// lead somewhere; writes none and never looks beyond the local disk.

// The colours whose contrast with the background the check weighs, each with the label its findings use.
struct CheckedColor {
    QString (*label)();
    std::int32_t PageSettings::*color;
};
std::span<const CheckedColor> checkedColors();

// The files a finding can point into, and the page the links were made for.
struct CheckFiles {
    QString outline;
    QString recordList;
    QString settings;
    // Relative links and the background picture resolve against its folder. Empty: against the outline's.
    QString outputFile;
    // False: relative links and the picture are not looked for on the disk, so "link-missing" and
    // "picture-missing" are not reported (the window, while nothing says where the page will be).
    bool lookUpOnDisk = true;
};

// The project's three files for its outline file, with the page at `outputFile`.
CheckFiles checkFiles(const QString& outline, const QString& outputFile);

// Which page the project is checked for: the accessible page generates its ids, so names cannot clash there.
enum class PageForm { Classic, Accessible };

// Every finding, ordered by file (outline, record list, settings) and then by line.
std::vector<Finding> checkProject(const MenuTree& tree, const LineList& records, const PageSettings& settings,
                                  const CheckFiles& files, PageForm form = PageForm::Classic);
// The same findings in the same order, each handed to `found` as it is made, so that a long report is never held
// whole.
void checkProject(const MenuTree& tree, const LineList& records, const PageSettings& settings, const CheckFiles& files,
                  PageForm form, const std::function<void(Finding&&)>& found);

} // namespace vintrel
