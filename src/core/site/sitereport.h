// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTemporaryFile;

namespace vintrel {

// The last three are marking's: the markers put around the page's copy of the menu, already there, or no copy.
enum class PageOutcome { Changed, Unchanged, WithoutMarkers, Error, Marked, AlreadyMarked, WithoutMenu };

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

    // True when a page could not be updated; no page was then changed, and none reads "geändert": the pages the run
    // would have changed read "nicht geändert".
    bool failed = false;

    int count(PageOutcome outcome) const;
    // The pages a failed run would have changed; 0 for a run that did not fail.
    int notChanged() const;
    // The first `limit` pages with that outcome (no error), in the report's order.
    QStringList pages(PageOutcome outcome, int limit) const;
    // "SEITE: geändert" and the like, one a page that is no error, in order.
    void forEachLine(const std::function<void(const QString& line)>& line) const;
    QStringList lines() const;
    // "SEITE: Fehler: TEXT", one an error.
    QStringList errorLines() const;

private:
    std::array<int, 7> m_counts{};
    std::vector<PageReport> m_errors;
    // A character for the outcome, the page's path in UTF-8, a line end; the older part in the file.
    QByteArray m_pending;
    std::unique_ptr<QTemporaryFile> m_spilled;
};

} // namespace vintrel
