// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vintrel {

// How a path text is split into folders. Windows: "\" with drive letters and network shares; Posix: "/"
// only, no drives; Native: the one of the platform the program runs on.
enum class PathStyle { Windows, Posix, Native };

} // namespace vintrel
