// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/links/browserform.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <string>
#include <vector>

namespace vintrel {

// Where the links of a page lead, for the pre-publish check: what a browser makes of a link, and which file on
// the local disk a relative one names.

enum class LinkClass {
    Empty,
    Unsafe,    // javascript: or data:
    Elsewhere, // another scheme, the site's root ("/", "\"), or a place in the page itself
    Relative,
};

// `link` in its browser form (browserForm()); in Windows-1252 bytes too, which keep every character the
// classes turn on.
LinkClass classifyLink(QStringView link);
LinkClass classifyLink(QByteArrayView link);

// The part of a relative link that names a file, as a browser asks the disk for it: "\" read as "/" (projects made
// on Windows write it), without its query and fragment, percent-escapes decoded as UTF-8.
QString linkFilePart(QStringView link);

// What stands at a path on the disk, following symbolic links.
enum class DiskEntry { None, File, Folder };

// Looks up paths on the disk. A folder that many links lead into is read once as a whole: a menu of a hundred
// thousand pages in one folder then costs one listing instead of a hundred thousand lookups.
class Disk final {
public:
    struct Folder {
        enum State { Asked, Listed, Unlistable } state = Asked;
        int asks = 0;
        // Once listed: every name's bytes in one buffer, and the names sorted, each with whether it is sure to be
        // a file.
        struct Name {
            std::size_t offset;
            std::size_t size;
            bool file;
        };
        std::string bytes;
        std::vector<Name> names;
    };

    // The folder at `path`, into which `lookups` lookups are about to go: a folder that many go into is read at
    // once, not after the first few lookups of their own.
    Folder& folder(const QString& path, int lookups = 1);
    // What stands at `name` in `folder`, whose path is `folderPath`.
    DiskEntry entry(Folder& folder, const QString& folderPath, QStringView name);
    DiskEntry entry(const QString& path);

private:
    static constexpr int kListAfter = 16;

    static void list(const QString& path, Folder& folder);

    QHash<QString, Folder> m_folders;
};

// Where relative links lead on the disk. The links are added first and then looked up together, the links
// into one folder at once. A target is held as its folder's number and its name, so that a hundred thousand
// targets in a few folders hold each folder's path once.
class LinkResolver final {
public:
    // `pagePath` empty: the page is not written yet, so no link leads to it.
    LinkResolver(const QString& baseFolder, const QString& pagePath);

    // The file a relative link names (linkFilePart()). Gives the number of its target; the caller adds each
    // distinct link once.
    int add(const QString& link);
    // Every target added since the last call, looked up on the disk.
    void lookUp();

    // A file, or a folder with an index page (the page itself counts as written).
    bool exists(int number) const { return at(number).exists; }
    bool isFolderWithoutIndex(int number) const { return at(number).folderWithoutIndex; }
    QString path(int number) const;

private:
    struct Target {
        int folder;
        qsizetype nameOffset;
        qsizetype nameSize;
        bool folderOnly = false;
        bool exists = false;
        bool folderWithoutIndex = false;
    };
    const Target& at(int number) const { return m_targets[static_cast<std::size_t>(number)]; }
    QStringView nameOf(const Target& target) const {
        return QStringView(m_names).sliced(target.nameOffset, target.nameSize);
    }
    // What the target is, given what stands at its path.
    void settle(Target& target, DiskEntry entry);

    QString m_baseFolder;
    QString m_pageFolder;
    QString m_pageName;
    bool m_pageWritten = false;
    Disk m_disk;
    // Each folder a target lies in, once, found by its path.
    std::vector<QString> m_folders;
    QHash<QStringView, int> m_folderNumbers;
    // Every target's name, one after the other.
    QString m_names;
    std::vector<Target> m_targets;
    // Targets before this one have been looked up.
    std::size_t m_lookedUp = 0;
};

} // namespace vintrel
