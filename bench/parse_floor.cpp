// SPDX-License-Identifier: GPL-3.0-or-later
// The floor under `vintrel-gen --import FOLDER`: every *.htm and *.html file below FOLDER read whole and parsed by
// the HTML5 parser the import uses, on as many threads as the machine has, each tree freed before the next page.
// takeover_floor.sh times the import against it.
//
//   parse_floor FOLDER
//
// The walk is vintrel-gen's: a folder's entries sorted by name, folders whose name starts with "." left out,
// symbolic links not followed. No Qt: the floor carries no library's costs.

#include "floorwalk.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <gumbo.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: parse_floor FOLDER\n");
        return 2;
    }
    const std::vector<std::string> pages = floorwalk::pagesBelow(argv[1]);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> nodes{0};
    const auto work = [&] {
        std::string bytes;
        for (std::size_t i = next++; i < pages.size(); i = next++) {
            const int fd = ::open(pages[i].c_str(), O_RDONLY | O_CLOEXEC);
            struct stat st {};
            if (fd < 0 || ::fstat(fd, &st) != 0) {
                std::perror(pages[i].c_str());
                std::exit(1);
            }
            bytes.resize(static_cast<std::size_t>(st.st_size));
            std::size_t got = 0;
            while (got < bytes.size()) {
                const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
                if (n <= 0)
                    break;
                got += static_cast<std::size_t>(n);
            }
            ::close(fd);
            GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, bytes.data(), got);
            nodes += output->root->v.element.children.length;
            gumbo_destroy_output(&kGumboDefaultOptions, output);
        }
    };
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    std::printf("%zu pages parsed on %u threads\n", pages.size(), threads);
    return nodes.load() > 0 || pages.empty() ? 0 : 1;
}
