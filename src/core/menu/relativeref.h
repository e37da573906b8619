// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pathstyle.h"

#include <QString>

namespace vintrel {

// The path of a picked file written relative to the folder of the output file, so that a page saved as
// outputFile can link to it. Gives pickedPath unchanged when outputFile is empty, has no folder, or lies
// on another drive or share (Posix: when one path is absolute and the other relative). Works on the text
// alone; nothing is looked up on disk.
QString relativeReference(const QString& outputFile, const QString& pickedPath, PathStyle style = PathStyle::Native);

} // namespace vintrel
