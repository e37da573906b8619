// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/links/linkresolver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// Sorts links into classes by their first characters and finds out whether the file a relative
// link names is on the disk. LinkResolver::add() turns a link into a full path, held as a folder
// number and a slice of one shared name buffer. lookUp() then groups the new targets by folder, so
// that Disk can choose between one listing and single lookups, and settle() turns each answer into
// the target's flags. Those flags are false until lookUp() has run after the add().
char16_t unit(QChar c) { return c.unicode(); }
// The cast keeps bytes from 0x80 up in the range 128 to 255. Where char is signed, a direct
// conversion would make 0xE9 into 0xFFE9.
char16_t unit(char c) { return static_cast<unsigned char>(c); }

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The letters of the link's scheme when it starts with one: a letter, then letters, digits, "+", "-" or ".",
// then ":". A Windows drive ("C:\...") reads as one, as a browser reads it. Only ASCII counts, so the
// Windows-1252 bytes of a link have the scheme its text has.
template <class View> std::optional<View> schemeOf(View link) {
    if (link.isEmpty() || !isAsciiLetter(unit(link[0])))
        return std::nullopt;
    for (qsizetype i = 1; i < link.size(); ++i) {
        const char16_t c = unit(link[i]);
        if (c == u':')
            return link.first(i);
        // A character that no scheme can hold before the first ":" settles it: "a/b:c" stops at
        // "/" and has no scheme, while "page.htm" passes every character and ends the loop without
        // a ":".
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return std::nullopt;
    }
    return std::nullopt;
}

// Only the link's side is folded to lower case, so `name` has to be given in lower case: "J" (74)
// becomes 74 + 32 = 106, which is "j".
template <class View> bool isScheme(View scheme, std::string_view name) {
    if (std::size_t(scheme.size()) != name.size())
        return false;
    for (qsizetype i = 0; i < scheme.size(); ++i) {
        const char16_t c = unit(scheme[i]);
        if ((c >= u'A' && c <= u'Z' ? c + 32 : c) != static_cast<unsigned char>(name[std::size_t(i)]))
            return false;
    }
    return true;
}

// Expects the browser form of the link. With a blank left in front, " javascript:x" would show no
// scheme and count as Relative.
template <class View> LinkClass classOf(View link) {
    if (link.isEmpty())
        return LinkClass::Empty;
    if (const auto scheme = schemeOf(link)) {
        return isScheme(*scheme, "javascript") || isScheme(*scheme, "data") ? LinkClass::Unsafe : LinkClass::Elsewhere;
    }
    const char16_t first = unit(link.front());
    // An address without a scheme but with a host ("//host/page") is caught here too, by its first
    // "/".
    if (first == u'#' || first == u'/' || first == u'\\' || first == u'?')
        return LinkClass::Elsewhere;
    return LinkClass::Relative;
}

// A status call that fails also yields one of the first three types, so a path that cannot be
// examined counts as nothing there. Pipes, devices and the like fall to the default and count as
// files.
DiskEntry entryOf(const std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::unknown:
        return DiskEntry::None;
    case std::filesystem::file_type::directory:
        return DiskEntry::Folder;
    default:
        return DiskEntry::File;
    }
}

// "." or ".." parts, or empty ones.
bool needsCleaning(QStringView path) {
    // May say yes without need, as for ".hidden/a.htm", which costs only a cleaning that changes
    // nothing. A single "/" at the end is not reported, because add() cuts that one off itself.
    return path.startsWith(u'.') || path.contains(u"/."_s) || path.contains(u"//"_s) || path.isEmpty();
}

} // namespace

LinkClass classifyLink(QStringView link) { return classOf(link); }
LinkClass classifyLink(QByteArrayView link) { return classOf(link); }

Disk::Folder& Disk::folder(const QString& path, int lookups) {
    Folder& folder = m_folders[path];
    // Lookups announced together count together: 17 at once list the folder before the first of
    // them, while single ones list it at the 17th. Once the state has left Asked, the folder is
    // not read again.
    if (folder.state == Folder::Asked && (folder.asks += lookups) > kListAfter)
        list(path, folder);
    return folder;
}

DiskEntry Disk::entry(Folder& folder, const QString& folderPath, QStringView name) {
    if (folder.state == Folder::Listed) {
        // File names on Linux are UTF-8, as QFile::encodeName() writes them.
        const QByteArray bytes = name.toUtf8();
        const std::string_view wanted(bytes.constData(), std::size_t(bytes.size()));
        const auto nameOf = [&folder](const Folder::Name& n) {
            return std::string_view(folder.bytes).substr(n.offset, n.size);
        };
        // The binary search depends on the order list() sorted by, a plain comparison of the
        // names' bytes.
        const auto found = std::lower_bound(folder.names.begin(), folder.names.end(), wanted,
                                            [&](const Folder::Name& n, std::string_view w) { return nameOf(n) < w; });
        if (found == folder.names.end() || nameOf(*found) != wanted)
            return DiskEntry::None;
        // Anything else (a folder, a link) is looked at on its own.
        if (found->file)
            return DiskEntry::File;
    }
    // With an error code passed in, a failed lookup does not throw. The code itself is not read,
    // since the returned type already tells. status() follows symbolic links, so a link to a
    // folder gives Folder.
    std::error_code error;
    QString path = folderPath;
    path += u'/';
    path += name;
    return entryOf(std::filesystem::status(QFile::encodeName(path).toStdString(), error).type());
}

DiskEntry Disk::entry(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    // A path directly in the root ("/a.htm", slash at 0) or without any "/" (slash at -1) has no
    // folder part to look up by.
    if (slash <= 0) {
        std::error_code error;
        return entryOf(std::filesystem::status(QFile::encodeName(path).toStdString(), error).type());
    }
    const QString folderPath = path.first(slash);
    return entry(folder(folderPath), folderPath, QStringView(path).sliced(slash + 1));
}

void Disk::list(const QString& path, Folder& folder) {
    // Plain POSIX: the file type comes with each name, with no object made for it.
    DIR* const dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir) {
        // A folder that is not there holds nothing: every link into it is missing without a look of its own.
        folder.state = errno == ENOENT || errno == ENOTDIR ? Folder::Listed : Folder::Unlistable;
        return;
    }
    bool failed = false;
    for (;;) {
        // readdir() returns null both at the end and on an error, and leaves errno alone at the
        // end. Only a zero set before each call tells the two apart.
        errno = 0;
        const dirent* const entry = ::readdir(dir);
        if (!entry) {
            failed = errno != 0;
            break;
        }
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        // The name is kept as an offset, taken before its bytes are appended, because the buffer
        // may move while it grows. File systems that give no type in d_type leave `file` false,
        // and entry() then asks for the type itself.
        folder.names.push_back({folder.bytes.size(), name.size(), entry->d_type == DT_REG});
        folder.bytes += name;
    }
    ::closedir(dir);
    // Half a listing would make files that exist look missing. It is thrown away, and each name is
    // looked up on its own.
    if (failed) {
        folder.state = Folder::Unlistable;
        folder.bytes.clear();
        folder.names.clear();
        return;
    }
    const std::string_view bytes(folder.bytes);
    std::sort(folder.names.begin(), folder.names.end(), [bytes](const Folder::Name& a, const Folder::Name& b) {
        return bytes.substr(a.offset, a.size) < bytes.substr(b.offset, b.size);
    });
    folder.state = Folder::Listed;
}

LinkResolver::LinkResolver(const QString& baseFolder, const QString& pagePath)
    : m_baseFolder(QDir::cleanPath(baseFolder)), m_pageWritten(!pagePath.isEmpty()) {
    if (m_pageWritten) {
        const QString page = QDir::cleanPath(pagePath);
        const qsizetype slash = page.lastIndexOf(u'/');
        m_pageFolder = page.first(std::max<qsizetype>(slash, 0));
        m_pageName = page.sliced(slash + 1);
    }
}

QString linkFilePart(QStringView link) {
    QString path = link.toString();
    if (path.contains(u'\\'))
        path.replace(u'\\', u'/');
    // The cut comes before the decoding, so that an escaped "#" stays part of the name:
    // "a%23b.htm?x" is cut to "a%23b.htm" and decoded to "a#b.htm".
    const auto queryOrFragment =
        std::find_if(path.cbegin(), path.cend(), [](QChar c) { return c == u'?' || c == u'#'; });
    if (queryOrFragment != path.cend())
        path.truncate(queryOrFragment - path.cbegin());
    if (path.contains(u'%'))
        path = QString::fromUtf8(QByteArray::fromPercentEncoding(path.toUtf8()));
    return path;
}

int LinkResolver::add(const QString& link) {
    const QString path = linkFilePart(link);
    // Noted before cleaning, which removes the "/" at the end: "shop/" can only mean a folder,
    // "shop" may also be a file.
    const bool folderOnly = path.endsWith(u'/') || path.isEmpty();
    QString full;
    full.reserve(m_baseFolder.size() + 1 + path.size());
    full += m_baseFolder;
    full += u'/';
    full += path;
    // The joined path is cleaned, not the link alone, so that ".." can climb out of the base
    // folder: "/site/en" with "../a.htm" gives "/site/a.htm".
    if (needsCleaning(path))
        full = QDir::cleanPath(full);
    else if (folderOnly)
        full.chop(1);

    const qsizetype slash = full.lastIndexOf(u'/');
    const QStringView folder = QStringView(full).first(std::max<qsizetype>(slash, 0));
    // The keys are views of the strings in m_folders. When that vector grows, the strings'
    // characters stay where they are, but a stored folder must not be changed or removed. For the
    // same reason the insertion takes its key from m_folders.back() and not from `folder`, which
    // looks into the local `full`.
    auto known = m_folderNumbers.constFind(folder);
    if (known == m_folderNumbers.cend()) {
        m_folders.push_back(folder.toString());
        known = m_folderNumbers.insert(m_folders.back(), static_cast<int>(m_folders.size() - 1));
    }
    const QStringView name = QStringView(full).sliced(slash + 1);
    m_targets.push_back({*known, m_names.size(), name.size(), folderOnly});
    m_names += name;
    return static_cast<int>(m_targets.size() - 1);
}

QString LinkResolver::path(int number) const {
    const Target& target = at(number);
    const QString& folder = m_folders[static_cast<std::size_t>(target.folder)];
    const QStringView name = nameOf(target);
    QString path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    path += u'/';
    path += name;
    return path;
}

void LinkResolver::lookUp() {
    // The new targets by folder, so that a folder many lie in is read before the first lookup into it.
    std::vector<std::vector<std::size_t>> byFolder(m_folders.size());
    for (std::size_t i = m_lookedUp; i < m_targets.size(); ++i)
        byFolder[static_cast<std::size_t>(m_targets[i].folder)].push_back(i);
    for (std::size_t f = 0; f < byFolder.size(); ++f) {
        if (byFolder[f].empty())
            continue;
        const QString& folderPath = m_folders[f];
        // The root has no folder part to list; its few names are asked for one by one.
        Disk::Folder* const folder =
            folderPath.isEmpty() ? nullptr : &m_disk.folder(folderPath, static_cast<int>(byFolder[f].size()));
        for (const std::size_t i : byFolder[f]) {
            Target& target = m_targets[i];
            settle(target, folder ? m_disk.entry(*folder, folderPath, nameOf(target))
                                  : m_disk.entry(path(static_cast<int>(i))));
        }
    }
    m_lookedUp = m_targets.size();
}

// `target` has to be an element of m_targets, since its number is worked out from its address. The
// page being written is settled first, whatever the disk says, but a link that ends in "/" does
// not mean it.
void LinkResolver::settle(Target& target, DiskEntry entry) {
    if (!target.folderOnly && m_pageWritten && nameOf(target) == m_pageName &&
        m_folders[static_cast<std::size_t>(target.folder)] == m_pageFolder) {
        target.exists = true;
        return;
    }
    switch (entry) {
    case DiskEntry::None:
        return;
    case DiskEntry::File:
        // A file does not answer a link that asks for a folder, such as "a.htm/".
        target.exists = !target.folderOnly;
        return;
    case DiskEntry::Folder: {
        const QString folder = path(static_cast<int>(&target - m_targets.data()));
        target.exists = m_disk.entry(folder + u"/index.htm"_s) == DiskEntry::File ||
                        m_disk.entry(folder + u"/index.html"_s) == DiskEntry::File;
        target.folderWithoutIndex = !target.exists;
        return;
    }
    }
}

} // namespace vintrel
