// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <thread>

// A file's bytes, or "<none>" when it cannot be read, so a comparison shows which.
inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<none>";
    return file.readAll();
}

inline bool putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A FIFO takes its bytes only while someone reads them: this reads `path` on a thread of its own until the
// writer closes it. Join the thread before looking at `bytes`.
inline std::thread readFifoInto(const QString& path, QByteArray& bytes) {
    return std::thread([path, &bytes] {
        QFile fifo(path);
        if (fifo.open(QIODevice::ReadOnly))
            bytes = fifo.readAll();
    });
}
