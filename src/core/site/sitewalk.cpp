// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site/sitewalk.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vintrel {

namespace {

// Finds the pages below a site's root and reads page files. walkSite() keeps a stack of relative
// folder paths and hands each to visitFolder(), which reports regular pages at once, gives back
// the subfolders for the stack and gathers links to pages in a list that is reported once the
// stack is empty. isPageName() is the name test shared by the walk and walkedPage(), which judges
// a path by its text without touching the disk. readPageFile() opens and checks a file, then
// readOpenFile() takes its bytes.
template <class Absolute>
void visitFolder(const Absolute& absolute, const QString& relative, const SiteVisitor& visitor,
                 std::vector<QString>& subfolders, std::vector<QString>& linked) {
    const QByteArray path = QFile::encodeName(absolute(relative));
    DIR* dir = ::opendir(path.constData());
    if (!dir) {
        visitor.unreadableFolder(relative);
        return;
    }
    // The names are copied and the folder is closed before a visitor runs, so files a visitor
    // creates in it do not turn up in this listing.
    std::vector<std::pair<std::string, unsigned char>> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            entries.emplace_back(std::string(name), entry->d_type);
    }
    ::closedir(dir);
    // readdir() promises no order. The names are compared as bytes, so "B.htm" comes before
    // "a.htm" whatever the locale.
    std::sort(entries.begin(), entries.end());

    const QString prefix = relative.isEmpty() ? QString() : relative + u'/';
    for (const auto& [name, type] : entries) {
        const QString child = prefix + QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
        unsigned char kind = type;
        // Some file systems do not give the type in the listing. lstat() is asked instead of
        // stat(), so that a link stays a link and does not pass for its target.
        if (kind == DT_UNKNOWN) {
            struct stat st {};
            const QByteArray childPath = path + '/' + QByteArray(name.data(), static_cast<qsizetype>(name.size()));
            if (::lstat(childPath.constData(), &st) != 0)
                continue;
            kind = S_ISDIR(st.st_mode)   ? DT_DIR
                   : S_ISLNK(st.st_mode) ? DT_LNK
                   : S_ISREG(st.st_mode) ? DT_REG
                                         : DT_UNKNOWN;
        }
        if (kind == DT_DIR) {
            if (name.front() != '.')
                subfolders.push_back(child);
            continue;
        }
        // The rule about a leading dot is for folders only: ".a.htm" is still a page.
        if (!isPageName(name) || (kind != DT_REG && kind != DT_LNK))
            continue;
        if (kind == DT_LNK) {
            struct stat st {};
            const QByteArray childPath = path + '/' + QByteArray(name.data(), static_cast<qsizetype>(name.size()));
            // A link to a folder is not entered, and a link to nothing is no page.
            if (::stat(childPath.constData(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
            linked.push_back(child);
            continue;
        }
        visitor.page(child);
    }
}

} // namespace

bool isPageName(std::string_view name) {
    const auto endsWith = [name](std::string_view suffix) {
        // A bare ".htm" is no page: at least one character must stand before the suffix.
        if (name.size() <= suffix.size())
            return false;
        const std::string_view tail = name.substr(name.size() - suffix.size());
        // Only the name's ASCII letters are lowered, so the suffixes passed in must be lower case;
        // "INDEX.HTM" matches.
        return std::equal(tail.begin(), tail.end(), suffix.begin(),
                          [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
    };
    return endsWith(".htm") || endsWith(".html");
}

// The whole file at `fd`, whose size `st` gives, into `bytes`, whose capacity is kept from page to page. A file
// that grows meanwhile is read to its end.
bool readOpenFile(int fd, const struct stat& st, QByteArray& bytes) {
    const auto expected = static_cast<qsizetype>(st.st_size);
    // One byte more than the file should need: 100 bytes read into room for 101 leave a gap, which
    // ends the loop after one read. If the file has grown and fills all 101, the room becomes 4096
    // and reading goes on.
    bytes.resize(expected + 1);
    qsizetype used = 0;
    while (true) {
        if (used == bytes.size())
            bytes.resize(std::max<qsizetype>(bytes.size() * 2, 4096));
        const ssize_t n = ::read(fd, bytes.data() + used, static_cast<std::size_t>(bytes.size() - used));
        // A signal interrupted the read before any byte came, so it is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        used += n;
        // Fewer bytes than there is room for: the end, without a read that only says so.
        if (n == 0 || used < bytes.size())
            break;
    }
    bytes.resize(used);
    return true;
}

bool readPageFile(const QString& path, QByteArray& bytes, qint64* size, qint64* modified) {
    const QByteArray name = QFile::encodeName(path);
    // The checks below ask the open descriptor, not the path, so the file examined is the one read
    // even if the path is replaced meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    const bool read = readOpenFile(fd, st, bytes);
    ::close(fd);
    // Both values were taken before the read, so a file that grew meanwhile can give more bytes
    // than this size. They are set even when the read failed.
    if (size)
        *size = static_cast<qint64>(st.st_size);
    if (modified)
        *modified = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return read;
}

QString walkedPage(const QString& root, const QByteArray& real) {
    const QString path = QFile::decodeName(real);
    // The slash belongs to the test: for the root "/site" the path "/site2/a.htm" lies outside.
    if (!path.startsWith(root + u'/'))
        return {};
    const QString relative = path.sliced(root.size() + 1);
    const QStringList parts = relative.split(u'/');
    // The last part is the file name and is left out: "a/.b/c.htm" is refused, "a/.c.htm" is not.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].startsWith(u'.'))
            return {};
    }
    return isPageName(QFile::encodeName(parts.last()).toStdString()) ? relative : QString();
}

void walkSite(const QString& root, const SiteVisitor& visitor) {
    const auto absolute = [&root](const QString& relative) {
        return relative.isEmpty() ? root : root + u'/' + relative;
    };
    // Pages reached through a symbolic link come after the others.
    std::vector<QString> linked;
    // Folders still to visit, the next on top; no recursion, however deep the site.
    std::vector<QString> pending{QString()};
    std::vector<QString> subfolders;
    while (!pending.empty()) {
        const QString relative = std::move(pending.back());
        pending.pop_back();
        subfolders.clear();
        visitFolder(absolute, relative, visitor, subfolders, linked);
        // Pushed in reverse, so the first by name is on top: of "a" and "b", "a" and everything
        // below it are visited before "b".
        for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it)
            pending.push_back(std::move(*it));
    }
    for (const QString& relative : linked)
        visitor.linkedPage(relative);
}

} // namespace vintrel
