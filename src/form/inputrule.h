// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace vintrel {

// What a single-line field accepts of a change: nothing the project files cannot store (characters outside
// Windows-1252), no line break (a pasted one is dropped, the cursor `pos` moved with it), and none of `refused` in the
// part the change made, though the text may hold them already (a name read from a file). `before` is the text as it
// was. False when the change is refused, as a refused key is.
bool acceptFieldInput(QString& input, int& pos, QStringView before, QStringView refused);

} // namespace vintrel
