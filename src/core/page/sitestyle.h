// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vintrel {

// What the menu in a site's pages looks like: written in the markup the site's own copy had (only a project that
// keeps one), or in the project's own look as a column or as a bar across the top. The numbers are what the
// settings file stores.
enum class SiteStyle { AsSite = 0, OwnVertical = 1, OwnHorizontal = 2 };

} // namespace vintrel
