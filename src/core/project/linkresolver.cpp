// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/linkresolver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// Sorts a page's links by how a browser would take them and finds what the relative ones name on
// the local disk. A link passes through browserForm(), then classifyLink(), and a relative one
// goes on to LinkResolver::resolve(), which turns it into a path and lets lookUp() ask Disk about
// it. Answers are remembered per link in the resolver and per listed folder in Disk, so a file
// that appears later is not noticed by the same resolver once its link or folder is known.
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Whether the link starts with a scheme: a letter, then letters, digits, "+", "-" or ".", then ":". A Windows
// drive ("C:\...") reads as one, as a browser reads it.
std::optional<QString> schemeOf(QStringView link) {
    if (link.isEmpty() || !isAsciiLetter(link[0]))
        return std::nullopt;
    for (qsizetype i = 1; i < link.size(); ++i) {
        const QChar c = link[i];
        if (c == u':')
            return link.first(i).toString().toLower();
        // A slash ends the search, so the colon in "a/b:c" makes no scheme and the link stays
        // relative.
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return std::nullopt;
    }
    return std::nullopt;
}

DiskEntry entryOf(const std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::not_found:
    // What status() gives when the lookup itself fails also counts as nothing there, since entry()
    // does not look at the error code.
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
    // May say yes too often: ".x/a.htm" is cleaned although cleanPath() leaves it as it is. That
    // costs time but does not change the path.
    return path.startsWith(u'.') || path.contains(u"/."_s) || path.contains(u"//"_s) || path.isEmpty();
}

} // namespace

QString browserForm(QString link) {
    qsizetype begin = 0;
    qsizetype end = link.size();
    while (begin < end && link[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && link[end - 1].unicode() <= 0x20)
        --end;
    if (begin > 0 || end < link.size())
        link = link.sliced(begin, end - begin);
    link.removeIf([](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; });
    return link;
}

LinkClass classifyLink(const QString& link) {
    if (link.isEmpty())
        return LinkClass::Empty;
    // Must come before the test of the first character: "C:\a.htm" has the scheme "c" and is
    // Elsewhere. schemeOf() gives lower case, so "JavaScript:" matches too.
    if (const auto scheme = schemeOf(link))
        return *scheme == u"javascript" || *scheme == u"data" ? LinkClass::Unsafe : LinkClass::Elsewhere;
    const QChar first = link.front();
    if (first == u'#' || first == u'/' || first == u'\\' || first == u'?')
        return LinkClass::Elsewhere;
    return LinkClass::Relative;
}

DiskEntry Disk::entry(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash > 0) {
        Folder& folder = m_folders[path.first(slash)];
        // The first 16 asks look up their path singly; the 17th lists the folder, and later ones
        // are answered from the names. An Unlistable folder is not tried again.
        if (folder.state == Folder::Asked && ++folder.asks > kListAfter)
            list(path.first(slash), folder);
        if (folder.state == Folder::Listed) {
            const auto found = folder.names.find(QFile::encodeName(path.sliced(slash + 1)).toStdString());
            if (found == folder.names.end())
                return DiskEntry::None;
            // Anything else (a folder, a link to nowhere) is looked at on its own.
            if (found->second)
                return DiskEntry::File;
        }
    }
    std::error_code error;
    return entryOf(std::filesystem::status(QFile::encodeName(path).toStdString(), error).type());
}

void Disk::list(const QString& path, Folder& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(QFile::encodeName(path).toStdString(), error);
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        // Known from the listing itself, except for a link, which is followed.
        std::error_code typeError;
        // Follows links, so a link to a regular file is stored as true. A folder, a dangling link
        // or a failed check is stored as false, which sends entry() on to status().
        const bool file = it->is_regular_file(typeError);
        folder.names.emplace(it->path().filename().native(), file && !typeError);
    }
    // A folder that is not there holds nothing: every link into it is missing without a look of its own.
    const bool absent = error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
    // A listing that broke off must not count as Listed, or names it did not reach would be
    // reported missing.
    folder.state = error && !absent ? Folder::Unlistable : Folder::Listed;
    if (error)
        folder.names.clear();
}

LinkResolver::LinkResolver(const QString& baseFolder, const QString& pagePath)
    : m_baseFolder(QDir::cleanPath(baseFolder)),
      m_pagePath(pagePath.isEmpty() ? QString() : QDir::cleanPath(pagePath)) {}

LinkResolver::Target LinkResolver::resolve(const QString& link) {
    if (const auto known = m_known.constFind(link); known != m_known.cend())
        return *known;
    QString path = link;
    path.replace(u'\\', u'/');
    // Cut before decoding, so that "a%23b.htm" names the file "a#b.htm" instead of losing
    // everything after "a".
    path.truncate(std::find_if(path.cbegin(), path.cend(), [](QChar c) { return c == u'?' || c == u'#'; }) -
                  path.cbegin());
    if (path.contains(u'%'))
        path = QString::fromUtf8(QByteArray::fromPercentEncoding(path.toUtf8()));
    const bool folderOnly = path.endsWith(u'/') || path.isEmpty();
    Target target;
    target.path = m_baseFolder + u'/' + path;
    // Cleaning also drops a trailing slash; "sub/" needs none and just loses its last character.
    // Either way the path can be compared with m_pagePath.
    if (needsCleaning(path))
        target.path = QDir::cleanPath(target.path);
    else if (folderOnly)
        target.path.chop(1);
    lookUp(target, folderOnly);
    m_known.insert(link, target);
    return target;
}

void LinkResolver::lookUp(Target& target, bool folderOnly) {
    // The page itself is there once it is written.
    if (!folderOnly && target.path == m_pagePath) {
        target.exists = true;
        return;
    }
    switch (m_disk.entry(target.path)) {
    case DiskEntry::None:
        return;
    case DiskEntry::File:
        // A trailing slash asks for a folder, so "a.htm/" does not lead to the file "a.htm".
        target.exists = !folderOnly;
        return;
    case DiskEntry::Folder:
        target.exists = m_disk.entry(target.path + u"/index.htm"_s) == DiskEntry::File ||
                        m_disk.entry(target.path + u"/index.html"_s) == DiskEntry::File;
        target.folderWithoutIndex = !target.exists;
        return;
    }
}

} // namespace vintrel
