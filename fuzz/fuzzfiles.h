// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace vintrel::fuzz {

inline bool put(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size();
}

// In memory where the machine offers it: every input is written to disk before it is loaded.
inline QString scratchTemplate() {
    const QString shm = QStringLiteral("/dev/shm");
    return (QFileInfo(shm).isDir() ? shm : QDir::tempPath()) + QStringLiteral("/vintrel-fuzz-XXXXXX");
}

} // namespace vintrel::fuzz
