// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace vintrel {

// The markup of one block of a site's menu as the site wrote it: for each level its elements and their attributes,
// what stands between entries, and how a page marks its own entry.
struct BlockMarkup {
    bool operator==(const BlockMarkup&) const = default;
};

// What a project keeps of a site's markup: the menu's block, and the block a section's pages carry of their own.
struct SiteMarkup {
    std::optional<BlockMarkup> menu;
    std::optional<BlockMarkup> submenu;
    bool isEmpty() const { return !menu && !submenu; }
    bool operator==(const SiteMarkup&) const = default;
};

} // namespace vintrel
