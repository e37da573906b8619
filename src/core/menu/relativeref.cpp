// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/menu/relativeref.h"

#include <QList>
#include <QStringView>

namespace vintrel {

namespace {

using Parts = QList<QStringView>;

// The folder keeps its final separator; the file name is what follows it.
qsizetype windowsFolderLength(QStringView path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == u'\\' || path[i] == u':')
            return i + 1;
    }
    return 0;
}

QStringView windowsDrive(QStringView folder) {
    if (folder.size() >= 2 && folder[1] == u':')
        return folder.left(2);
    if (folder.startsWith(u"\\\\")) {
        const qsizetype serverEnd = folder.indexOf(u'\\', 2);
        if (serverEnd >= 0) {
            const qsizetype shareEnd = folder.indexOf(u'\\', serverEnd + 1);
            if (shareEnd >= 0)
                return folder.left(shareEnd);
        }
        return folder.endsWith(u'\\') ? folder.chopped(1) : folder;
    }
    return {};
}

// Text before the first "\" is no part, and the empty text after a final "\" is none either.
// Empty parts in between count, so "\\" inside a folder steps a level like any name.
Parts windowsParts(QStringView rest) {
    Parts parts = rest.split(u'\\');
    parts.removeFirst();
    if (!parts.isEmpty() && parts.constLast().isEmpty())
        parts.removeLast();
    return parts;
}

// "." and empty parts name the same folder; ".." is resolved on the text the way a browser resolves a
// link. A ".." that climbs above the start of a relative path has nothing to cancel and stays.
Parts posixParts(QStringView folder, bool absolute) {
    Parts parts;
    for (QStringView part : folder.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (!parts.isEmpty() && parts.constLast() != u"..") {
                parts.removeLast();
                continue;
            }
            if (absolute)
                continue; // "/.." is "/"
        }
        parts.append(part);
    }
    return parts;
}

qsizetype sharedCount(const Parts& base, const Parts& target, Qt::CaseSensitivity cs) {
    qsizetype k = 0;
    while (k < base.size() && k < target.size() && base[k].compare(target[k], cs) == 0)
        ++k;
    return k;
}

QString windowsReference(const QString& outputFile, const QString& pickedPath) {
    const QStringView base = QStringView(outputFile).left(windowsFolderLength(outputFile));
    const qsizetype pickedFolderLength = windowsFolderLength(pickedPath);
    const QStringView folder = QStringView(pickedPath).left(pickedFolderLength);
    const QStringView fileName = QStringView(pickedPath).mid(pickedFolderLength);

    const QStringView baseDrive = windowsDrive(base);
    const QStringView drive = windowsDrive(folder);
    if (baseDrive.compare(drive, Qt::CaseInsensitive) != 0)
        return pickedPath;

    const Parts baseParts = windowsParts(base.mid(baseDrive.size()));
    const Parts parts = windowsParts(folder.mid(drive.size()));
    const qsizetype k = sharedCount(baseParts, parts, Qt::CaseInsensitive);

    QString result;
    for (qsizetype i = k; i < baseParts.size(); ++i)
        result += u"..\\";
    for (qsizetype i = k; i < parts.size(); ++i) {
        result += parts[i];
        result += u'\\';
    }
    result += fileName;
    return result;
}

QString posixReference(const QString& outputFile, const QString& pickedPath) {
    const qsizetype baseLength = outputFile.lastIndexOf(u'/') + 1;
    if (baseLength == 0)
        return pickedPath;
    const qsizetype pickedFolderLength = pickedPath.lastIndexOf(u'/') + 1;
    const QStringView base = QStringView(outputFile).left(baseLength);
    const QStringView folder = QStringView(pickedPath).left(pickedFolderLength);
    const QStringView fileName = QStringView(pickedPath).mid(pickedFolderLength);

    // A relative path and an absolute one have no common starting point to count from.
    const bool absolute = base.startsWith(u'/');
    if (folder.startsWith(u'/') != absolute)
        return pickedPath;

    const Parts baseParts = posixParts(base, absolute);
    const Parts parts = posixParts(folder, absolute);
    // Linux names differ by case, so "Img" and "img" are different folders.
    const qsizetype k = sharedCount(baseParts, parts, Qt::CaseSensitive);

    QString result;
    for (qsizetype i = k; i < baseParts.size(); ++i) {
        // Stepping back out of a ".." would need the name of the folder it climbed into.
        if (baseParts[i] == u"..")
            return pickedPath;
        result += u"../";
    }
    for (qsizetype i = k; i < parts.size(); ++i) {
        result += parts[i];
        result += u'/';
    }
    result += fileName;
    return result;
}

} // namespace

QString relativeReference(const QString& outputFile, const QString& pickedPath, PathStyle style) {
    if (outputFile.isEmpty())
        return pickedPath;
    if (style == PathStyle::Native) {
#ifdef Q_OS_WIN
        style = PathStyle::Windows;
#else
        style = PathStyle::Posix;
#endif
    }
    return style == PathStyle::Windows ? windowsReference(outputFile, pickedPath)
                                       : posixReference(outputFile, pickedPath);
}

} // namespace vintrel
