// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/page/sitemarkup.h"
#include "core/page/sitestyle.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTemporaryFile;

namespace vintrel {

class LineList;
class MenuTree;
struct PageSettings;

// The menu in every page of a site: each *.htm and *.html file below the site's folder that holds the markers
// gets the accessible menu between them, made for its own folder, with the page itself marked. Every byte
// outside the markers stays. All pages or none: every changed page is staged beside itself first, and only when
// all of them (and the two shared files) could be written are they put in place. A page that would not change is
// not written at all.

struct SiteUpdate {
    QString siteFolder;
    // Where the project's relative links lead from.
    QString linkFolder;
    bool dryRun = false;
    // The site's markup the project keeps; with AsSite the menu is written in it, without the two shared files.
    SiteMarkup markup;
    SiteStyle style = SiteStyle::OwnVertical;
};

enum class PageOutcome { Changed, Unchanged, WithoutMarkers, Error };

struct PageReport {
    // The page's path in the site, with "/" between folders; "" for the site's folder itself.
    QString page;
    PageOutcome outcome = PageOutcome::Unchanged;
    QString error;
};

// What a run did, a line a page: the pages of each folder by name, then its folders by name, then the pages
// reached through a symbolic link. The lines wait in a temporary file, so that a site of any size costs the same
// memory; the errors are kept at hand.
class SiteReport final {
public:
    SiteReport();
    ~SiteReport();
    SiteReport(SiteReport&&) noexcept;
    SiteReport& operator=(SiteReport&&) noexcept;

    void add(const PageReport& page);

    // True when a page could not be updated; no page was then changed, and none reads "geändert".
    bool failed = false;

    int count(PageOutcome outcome) const;
    // "SEITE: geändert" and the like, one a page that is no error, in order.
    void forEachLine(const std::function<void(const QString& line)>& line) const;
    QStringList lines() const;
    // "SEITE: Fehler: TEXT", one an error.
    QStringList errorLines() const;

private:
    std::array<int, 4> m_counts{};
    std::vector<PageReport> m_errors;
    // A character for the outcome, the page's path in UTF-8, a line end; the older part in the file.
    QByteArray m_pending;
    std::unique_ptr<QTemporaryFile> m_spilled;
};

// Raises "Ordner %1 gibt es nicht" when the site's folder is not one; the caller has made sure that the menu does
// not stop short.
SiteReport updateSite(const PageSettings& settings, const MenuTree& tree, const LineList& records,
                      const SiteUpdate& update);

} // namespace vintrel
