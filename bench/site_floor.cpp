// SPDX-License-Identifier: GPL-3.0-or-later
// The floor under `vintrel-gen --into`: the least a program must do to look at every page of a site, or to put
// every page back safely, with nothing of the menu in it. site_floor.sh times vintrel-gen against it.
//
//   site_floor read FOLDER    every *.htm and *.html file below FOLDER opened, read whole and closed
//   site_floor write FOLDER   the same, and each page's bytes into a temporary beside it, synced and closed; once
//                             all are staged, every one renamed into place and each folder of a rename synced
//
// The walk is vintrel-gen's: a folder's entries sorted by name, folders whose name starts with "." left out,
// symbolic links not followed. Plain POSIX, no Qt: the floor carries no library's costs.

#include "floorwalk.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "site_floor: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

struct Staged {
    std::string temporary;
    std::string target;
};

class Floor {
public:
    explicit Floor(bool write) : m_write(write) {}

    void walk(const std::string& root) {
        std::vector<std::string> pending{root};
        std::vector<std::string> subfolders;
        while (!pending.empty()) {
            const std::string folder = std::move(pending.back());
            pending.pop_back();
            subfolders.clear();
            visit(folder, subfolders);
            // Reversed onto the stack, so that folders are visited in name order.
            for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it)
                pending.push_back(std::move(*it));
        }
    }

    void commit() {
        std::set<std::string> folders;
        for (const Staged& file : m_staged) {
            if (::rename(file.temporary.c_str(), file.target.c_str()) != 0)
                die("rename " + file.target);
            folders.insert(file.target.substr(0, file.target.rfind('/')));
        }
        // Without this the renames are not yet on the disk: a safe rewrite cannot leave it out.
        for (const std::string& folder : folders) {
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0 || ::fsync(fd) != 0)
                die("sync folder " + folder);
            ::close(fd);
        }
    }

    long long pages() const { return m_pages; }
    long long bytes() const { return m_bytes; }

private:
    void visit(const std::string& folder, std::vector<std::string>& subfolders) {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir)
            die("open folder " + folder);
        std::vector<std::pair<std::string, unsigned char>> entries;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                entries.emplace_back(std::string(name), entry->d_type);
        }
        ::closedir(dir);
        std::sort(entries.begin(), entries.end());
        for (const auto& [name, type] : entries) {
            const std::string path = folder + '/' + name;
            unsigned char kind = type;
            if (kind == DT_UNKNOWN) {
                struct stat st {};
                if (::lstat(path.c_str(), &st) != 0)
                    continue;
                kind = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            if (kind == DT_DIR && name.front() != '.')
                subfolders.push_back(path);
            else if (kind == DT_REG && floorwalk::isPageName(name))
                page(folder, name, path);
        }
    }

    void page(const std::string& folder, const std::string& name, const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0)
            die("open " + path);
        // One buffer for every page, as vintrel-gen keeps one.
        m_buffer.resize(static_cast<std::size_t>(st.st_size));
        std::size_t used = 0;
        while (used < m_buffer.size()) {
            const ssize_t n = ::read(fd, m_buffer.data() + used, m_buffer.size() - used);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                die("read " + path);
            if (n == 0)
                break;
            used += static_cast<std::size_t>(n);
        }
        ::close(fd);
        ++m_pages;
        m_bytes += static_cast<long long>(used);
        if (!m_write)
            return;

        // Hidden and not named like a page, so that the walk never meets a temporary.
        std::string temporary = folder + "/." + name + ".floor";
        const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
        if (out < 0)
            die("create " + temporary);
        std::size_t done = 0;
        while (done < used) {
            const ssize_t n = ::write(out, m_buffer.data() + done, used - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                die("write " + temporary);
            done += static_cast<std::size_t>(n);
        }
        if (::fsync(out) != 0 || ::close(out) != 0)
            die("sync " + temporary);
        m_staged.push_back({std::move(temporary), path});
    }

    bool m_write;
    std::vector<char> m_buffer;
    std::vector<Staged> m_staged;
    long long m_pages = 0;
    long long m_bytes = 0;
};

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "read" && mode != "write") {
        std::fprintf(stderr, "usage: site_floor read|write FOLDER\n");
        return 2;
    }
    std::string root = argv[2];
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    Floor floor(mode == "write");
    floor.walk(root);
    if (mode == "write")
        floor.commit();
    std::printf("%lld pages, %lld bytes %s\n", floor.pages(), floor.bytes(), mode == "write" ? "rewritten" : "read");
    return 0;
}
