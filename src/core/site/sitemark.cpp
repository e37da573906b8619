// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site/sitemark.h"

#include "core/error.h"
#include "core/html/pageencoding.h"
#include "core/messages.h"
#include "core/safefile.h"
#include "core/site/sitewalk.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintrel {

namespace {

// Puts marker comments around the blocks that an earlier read located in a site's pages.
// markSite() takes the pages in turn, checks that each file still has the recorded size and time,
// and collects up to four insertions for it. Sorted by place and rank, these cut the old bytes
// into slices, which are staged with the marker texts between them. The pages share one file set,
// committed after the last page and only if none failed, so a single fault leaves the whole site
// unwritten.
struct Insertion {
    // An offset into the bytes as they were read, not shifted by markers put in before it.
    qsizetype at;
    // Ends before starts at one place, the inner pair's end first and the outer pair's start first.
    int order;
    QByteArray text;
};

// The byte at `at` in the page's encoding, as an ASCII character, or 0.
char charAt(QByteArrayView bytes, qsizetype at, PageCharset charset) {
    if (at < 0 || at >= bytes.size())
        return 0;
    if (!isUtf16(charset))
        return bytes[at];
    // A lone last byte is no whole UTF-16 unit.
    if (at + 1 >= bytes.size())
        return 0;
    const char first = bytes[at];
    const char second = bytes[at + 1];
    // "<" is the bytes 3C 00 in little-endian order and 00 3C in big-endian; a unit whose other
    // byte is not zero is no ASCII character and gives 0.
    if (charset == PageCharset::Utf16LE)
        return second == 0 ? first : 0;
    return first == 0 ? second : 0;
}

// Whether the two places fit the page: inside it, on whole code units, a tag's start at `begin` unless the pair goes
// inside the body.
bool fits(QByteArrayView bytes, qsizetype begin, qsizetype end, PageCharset charset) {
    const qsizetype unit = isUtf16(charset) ? 2 : 1;
    if (begin < 0 || end < begin || end > bytes.size() || begin % unit != 0 || end % unit != 0)
        return false;
    const char first = charAt(bytes, begin, charset);
    const char before = end >= unit ? charAt(bytes, end - unit, charset) : 0;
    // One sign is enough: a tag begins at the pair's start, a tag ends right before its end, or
    // the pair ends with the page or right before a tag.
    return (first == '<' || before == '>' || end == bytes.size() || charAt(bytes, end, charset) == '<');
}

// The mode bits are tested besides access(), since access() lets root write even where no write
// bit is set.
bool isReadOnly(const QByteArray& path, const struct stat& st) {
    return (st.st_mode & 0222) == 0 || ::access(path.constData(), W_OK) != 0;
}

} // namespace

SiteReport markSite(const QString& root, const std::vector<PageMarks>& pages, bool dryRun) {
    SiteReport report;
    FileSet files;
    QByteArray bytes;
    // The loop goes on after a failure, so that the report still covers the pages that follow;
    // `report.failed` only stops staging and the commit.
    const auto fail = [&report](PageReport& page, const QString& text) {
        page.outcome = PageOutcome::Error;
        page.error = text;
        report.failed = true;
    };
    for (const PageMarks& marks : pages) {
        PageReport page{marks.path, PageOutcome::WithoutMenu, {}};
        if (marks.unreadable) {
            fail(page, messages::fileUnreadable());
        } else if (marks.alreadyMarked) {
            page.outcome = PageOutcome::AlreadyMarked;
        } else if (marks.menuBegin >= 0) {
            // Set ahead of the checks: each that fails turns it into Error, and the later steps
            // ask for Marked before they go on.
            page.outcome = PageOutcome::Marked;
            const QString path = root + u'/' + marks.path;
            const QByteArray encoded = QFile::encodeName(path);
            struct stat st {};
            qint64 size = -1;
            qint64 modified = 0;
            if (!readPageFile(path, bytes, &size, &modified) || ::stat(encoded.constData(), &st) != 0) {
                fail(page, messages::fileUnreadable());
            } else if (size != marks.size || modified != marks.modified) {
                // The recorded places are byte offsets, which mean nothing in a page that has
                // changed since.
                fail(page, messages::pageChangedSinceRead());
            } else {
                const PageCharset charset = pageCharset(bytes);
                std::vector<Insertion> insertions;
                if (!fits(bytes, marks.menuBegin, marks.menuEnd, charset)) {
                    fail(page, messages::menuPlaceNotFound());
                } else {
                    insertions.push_back({marks.menuBegin, 2, encodeAscii("<!-- vintrel-menu -->", charset)});
                    insertions.push_back({marks.menuEnd, 1, encodeAscii("<!-- /vintrel-menu -->", charset)});
                }
                // A section's block beside the menu's or inside it, never across its edge.
                const bool inside = marks.submenuBegin >= marks.menuBegin && marks.submenuEnd <= marks.menuEnd;
                const bool beside = marks.submenuEnd <= marks.menuBegin || marks.submenuBegin >= marks.menuEnd;
                // A page without a submenu has -1 here, which would otherwise pass as beside the
                // menu. A submenu block that crosses the menu's edge, equals the menu's block or
                // does not fit gets no markers, and that is no error: the menu's pair still goes
                // in.
                if (marks.submenuBegin >= 0 && (inside || beside) &&
                    !(marks.submenuBegin == marks.menuBegin && marks.submenuEnd == marks.menuEnd) &&
                    fits(bytes, marks.submenuBegin, marks.submenuEnd, charset)) {
                    insertions.push_back(
                        {marks.submenuBegin, inside ? 3 : 2, encodeAscii("<!-- vintrel-submenu -->", charset)});
                    insertions.push_back(
                        {marks.submenuEnd, inside ? 0 : 1, encodeAscii("<!-- /vintrel-submenu -->", charset)});
                }
                // With the menu at 100 to 500 and a submenu at 100 to 300, both starts fall on 100
                // and rank 2 puts the menu's before the submenu's 3. With the submenu at 500 to
                // 700, the menu's end (1) comes before the submenu's start (2).
                std::stable_sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) {
                    return a.at != b.at ? a.at < b.at : a.order < b.order;
                });
                // Tested in a dry run too, so that its report names the pages that could not be
                // written.
                if (page.outcome == PageOutcome::Marked && isReadOnly(encoded, st))
                    fail(page, messages::pageReadOnly());
                if (page.outcome == PageOutcome::Marked && !dryRun && !report.failed) {
                    std::vector<QByteArrayView> pieces;
                    qsizetype from = 0;
                    for (const Insertion& insertion : insertions) {
                        // Insertions at 100 and 500 in a page of 800 bytes give the slices 0 to
                        // 100, 100 to 500 and 500 to 800 with a marker between each two; two
                        // insertions at one place have an empty slice between them.
                        pieces.push_back(QByteArrayView(bytes).sliced(from, insertion.at - from));
                        pieces.push_back(insertion.text);
                        from = insertion.at;
                    }
                    pieces.push_back(QByteArrayView(bytes).sliced(from));
                    try {
                        files.stage(path, pieces, messages::fileUnwritable());
                    } catch (const Error& error) {
                        fail(page, error.message());
                    }
                }
            }
        }
        report.add(page);
    }
    if (!report.failed && !dryRun) {
        try {
            files.commit(messages::fileUnwritable());
        } catch (const Error& error) {
            // A failed commit belongs to no single page, so its line in the report has no path.
            report.add({QString(), PageOutcome::Error, error.message()});
            report.failed = true;
        }
    }
    return report;
}

} // namespace vintrel
