// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QStringList>

namespace vintrel {

// vintrel-gen [-o FILE] [--accessible] [--check [--strict]] PROJECT: loads the project file set whose tree outline
// file is PROJECT, generates its page as the window's "Quelltext erstellen" does (with --accessible: the accessible
// page, in UTF-8) and writes it to FILE, to `out` for "-", or to the project's own output file. `arguments` come
// without the program's name. Gives the exit code: 0 done, 1 an error (the window's message on `err`, nothing written),
// 2 wrong usage (usage text on `err`). With --check no page is written: the findings go to `out`, and the exit code is
// 1 when one is an error (with
// --strict: any finding at all).
int runGen(const QStringList& arguments, QIODevice& out, QIODevice& err);

} // namespace vintrel
