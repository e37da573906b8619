#pragma once

#include "core/page/pagesettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vintrel {

class MenuTree;

// Red, green and blue as six upper-case hex digits; the highest byte is ignored.
QString colortohtml(std::int32_t color);

// Appends the page for the menu to `lines`: record line i describes the tree's node at absolute index i.
// Returns false when the records outnumber the menu items: `lines` then ends with the last entry that had an
// item, hide lines in place but without the page end, and the caller raises "Ungültiger Index".
[[nodiscard]] bool appendPage(const PageSettings& settings, const MenuTree& tree, const QStringList& records,
                              QStringList& lines);

} // namespace vintrel
