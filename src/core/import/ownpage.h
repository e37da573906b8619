// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/import/readitem.h"

#include <QByteArrayView>
#include <QStringList>

#include <optional>

namespace vintrel {

// The two forms of the page Vintrel writes, told apart by what only they carry: the classic page's script with its
// function togglediv, the accessible page's labelled nav with the script that turns its blocks into buttons.
bool looksLikeClassicPage(QByteArrayView page);
bool looksLikeAccessiblePage(QByteArrayView page);

// The menu and settings of a page in the exact form the generator writes, line by line; nothing when a line is not
// what the generator writes there. Texts come back as typed: the classic page writes its visible texts unescaped,
// so no HTML parser could give them back. Where the page cannot tell (the levels below the second in the classic
// page, a value left out while its Standard flag is set), the reading is one that writes the same page.
std::optional<OwnPage> readClassicPage(const QStringList& lines);
std::optional<OwnPage> readAccessiblePage(const QStringList& lines);

} // namespace vintrel
