// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <string>
#include <unordered_map>

namespace vintrel {

// Where the links of a page lead, for the pre-publish check: what a browser makes of a link, and which file on
// the local disk a relative one names.

enum class LinkClass {
    Empty,
    Unsafe,    // javascript: or data:
    Elsewhere, // another scheme, the site's root ("/", "\"), or a place in the page itself
    Relative,
};

// What a browser makes of an href before it parses it: blanks and control characters at both ends go, a TAB or
// line break anywhere is dropped. So " JavaScript:" and "java\tscript:" are what they look like to it.
QString browserForm(QString link);

// `link` in its browser form.
LinkClass classifyLink(const QString& link);

// What stands at a path on the disk, following symbolic links.
enum class DiskEntry { None, File, Folder };

// Looks up paths on the disk. A folder that many links lead into is read once as a whole: a menu of a hundred
// thousand pages in one folder then costs one listing instead of a hundred thousand lookups.
class Disk final {
public:
    DiskEntry entry(const QString& path);

private:
    static constexpr int kListAfter = 16;
    struct Folder {
        enum State { Asked, Listed, Unlistable } state = Asked;
        int asks = 0;
        // Each name, and whether it is sure to be a file.
        std::unordered_map<std::string, bool> names;
    };

    static void list(const QString& path, Folder& folder);

    QHash<QString, Folder> m_folders;
};

// Where relative links lead on the disk. Each link is looked up once, however many items carry it.
class LinkResolver final {
public:
    // `pagePath` empty: the page is not written yet, so no link leads to it.
    LinkResolver(const QString& baseFolder, const QString& pagePath);

    struct Target {
        QString path;
        bool exists = false;
        bool folderWithoutIndex = false;
    };

    // The file a relative link names, as a browser asks for it: without its query and fragment, percent-decoded
    // as UTF-8, "\" taken as "/" (projects made on Windows write it; browsers read it as "/").
    Target resolve(const QString& link);

private:
    void lookUp(Target& target, bool folderOnly);

    QString m_baseFolder;
    QString m_pagePath;
    Disk m_disk;
    QHash<QString, Target> m_known;
};

} // namespace vintrel
