// SPDX-License-Identifier: GPL-3.0-or-later
// vintrel-gen: the page of a project file set, without a window.
#include "cli/gen.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QFile out;
    QFile err;
    // By descriptor, not through stdio's buffer, so every failed write shows at once; the page's writer
    // closes standard output itself to see the close fail too. A closed standard output is left unopened
    // and fails only when the page is meant for it.
    (void)out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    if (!err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    return vintrel::runGen(QCoreApplication::arguments().mid(1), out, err);
}
