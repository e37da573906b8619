// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/html/pageencoding.h"
#include "core/links/sitelinks.h"
#include "core/page/pagesettings.h"
#include "core/site/pageentries.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <string>
#include <vector>

namespace vintrel {

class LineList;
class MenuTree;

// The names of the two files that a site's pages share, in the site's folder.
inline constexpr char kSiteStyleSheet[] = "vintrel-menu.css";
inline constexpr char kSiteScript[] = "vintrel-menu.js";

// How a page writes what stands between its markers: in its encoding, with its line end, each line indented as its
// start marker is.
struct PageLayout {
    PageCharset charset = PageCharset::Utf8;
    std::string lineEnd = "\n";
    QString indent;
    bool operator==(const PageLayout&) const = default;
};

// The menu between a page's markers, without the visitor's page: its bytes, and where the marks of that page go.
struct MenuText {
    QByteArray bytes;
    // For each entry, the byte after "<a" of its link and after "<li" of its item; -1 where there is none.
    std::vector<qsizetype> linkMarks;
    std::vector<qsizetype> itemMarks;
};

// The accessible menu of a project for the pages of a site: the text each page gets, which entry is the page's
// own, and the two shared files. Pages of one folder share one text; it is made once for each folder and layout.
class SiteMenu final {
public:
    // `linkFolder`: where the project's relative links lead from; `siteFolder`: the site's root. Both absolute
    // and clean.
    // `bar`: the top level in one row (MenuScope::bar), else a column.
    SiteMenu(const PageSettings& settings, const MenuTree& tree, const LineList& records, QString linkFolder,
             QString siteFolder, bool bar = false);

    // The entry that is the page's own (PageEntries::currentEntry()).
    int currentEntry(const QString& pagePath, bool folderIndex) const {
        return m_pageEntries.currentEntry(pagePath, folderIndex);
    }
    // The item whose entry holds entry i's, or -1 when i is a top-level item.
    int parentOf(int entry) const { return m_parentOf[static_cast<std::size_t>(entry)]; }

    // The text for the pages in `pageFolder` (absolute, clean) with that layout.
    const MenuText& text(const QString& pageFolder, const PageLayout& layout);

    // The two files, in UTF-8 with LF line ends.
    QByteArray styleSheet() const;
    QByteArray script() const;

private:
    const PageSettings& m_settings;
    const MenuTree& m_tree;
    const LineList& m_records;
    QString m_linkFolder;
    QString m_siteFolder;
    PageEntries m_pageEntries;
    // Each entry's link, taken apart once for all folders.
    std::vector<SiteLink> m_links;
    std::vector<int> m_parentOf;
    bool m_bar;

    // The text of every folder with the places left open where an address depends on the folder: the style
    // sheet's and the script's way to the site's root (link -1) and each relative link (its entry). Made once for
    // each layout; a folder's text is then the frame with its addresses filled in.
    struct Frame {
        struct Hole {
            qsizetype at;
            int link;
        };
        MenuText text;
        std::vector<Hole> holes;
    };
    const Frame& frame(const PageLayout& layout);

    std::vector<std::pair<PageLayout, Frame>> m_frames;
    // The texts of the folder last asked for, one for each layout its pages have.
    QString m_textFolder;
    std::vector<std::pair<PageLayout, MenuText>> m_texts;
};

} // namespace vintrel
