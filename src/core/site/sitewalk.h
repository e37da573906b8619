// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string_view>
#include <sys/stat.h>

namespace vintrel {

// The pages of a site, as every job on a whole site takes them: each *.htm and *.html file below the root, the
// pages of a folder by name before its folders by name; folders whose name starts with "." and symbolic links to
// folders are not entered. A symbolic link to a page is a page too, taken after all the others.
struct SiteVisitor {
    // Paths relative to the root, with "/" between folders.
    std::function<void(const QString& relative)> page;
    std::function<void(const QString& relative)> linkedPage;
    // "" for the root itself.
    std::function<void(const QString& relative)> unreadableFolder;
};
// `root` is absolute and clean, without symbolic links.
void walkSite(const QString& root, const SiteVisitor& visitor);

// Whether the walk takes a file of that name for a page.
bool isPageName(std::string_view name);
// The site's path of the page at the real path `real` when the walk reaches it in its own right; empty otherwise.
QString walkedPage(const QString& root, const QByteArray& real);
// The whole file at `fd`, whose size `st` gives, into `bytes`, whose capacity is kept from page to page. A file
// that grows meanwhile is read to its end.
bool readOpenFile(int fd, const struct stat& st, QByteArray& bytes);
// The whole regular file at `path`, with its size and modification time (nanoseconds), or false.
bool readPageFile(const QString& path, QByteArray& bytes, qint64* size = nullptr, qint64* modified = nullptr);

} // namespace vintrel
