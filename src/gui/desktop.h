// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vintrel {

// Ties the running program to its installed desktop entry and gives every window the program's icon.
void setUpDesktopIdentity();

} // namespace vintrel
