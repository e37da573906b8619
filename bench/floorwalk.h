// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The walk of the floor programs, in plain POSIX so that a floor carries no library's costs: vintrel-gen's walk, a
// folder's entries sorted by name, folders whose name starts with "." left out, symbolic links not followed.

#include <algorithm>
#include <dirent.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace floorwalk {

inline bool isPageName(std::string_view name) {
    const auto endsWith = [name](std::string_view suffix) {
        if (name.size() <= suffix.size())
            return false;
        const std::string_view tail = name.substr(name.size() - suffix.size());
        return std::equal(tail.begin(), tail.end(), suffix.begin(),
                          [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
    };
    return endsWith(".htm") || endsWith(".html");
}

// Every page below `root`, in the walk's order.
inline std::vector<std::string> pagesBelow(const std::string& root) {
    std::vector<std::string> pages;
    std::vector<std::string> pending{root};
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        DIR* dir = ::opendir(folder.c_str());
        if (!dir)
            continue;
        std::vector<std::pair<std::string, unsigned char>> entries;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                entries.emplace_back(std::string(name), entry->d_type);
        }
        ::closedir(dir);
        std::sort(entries.begin(), entries.end());
        std::vector<std::string> subfolders;
        for (const auto& [name, type] : entries) {
            if (type == DT_DIR && name.front() != '.')
                subfolders.push_back(folder + '/' + name);
            else if (type == DT_REG && isPageName(name))
                pages.push_back(folder + '/' + name);
        }
        for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it)
            pending.push_back(std::move(*it));
    }
    return pages;
}

} // namespace floorwalk
