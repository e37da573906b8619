// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site/sitereport.h"

#include "core/messages.h"

#include <QTemporaryFile>

namespace vintrel {

// Collects the outcome of each page and gives it back as counts, page lists or message lines.
// add() counts every page, sets errors aside whole and packs the others into short byte records,
// which move from memory to a temporary file once they reach a size limit. Readers go through the
// file first and the memory after it, which keeps the order of adding. The special members are
// defined here because the header only declares QTemporaryFile, and destroying its unique_ptr
// needs the full type.
SiteReport::SiteReport() = default;
SiteReport::~SiteReport() = default;
SiteReport::SiteReport(SiteReport&&) noexcept = default;
SiteReport& SiteReport::operator=(SiteReport&&) noexcept = default;

namespace {

// Indexed by PageOutcome's value, so both must keep the same order: WithoutMarkers is 2 and gives
// 'W'. 'E' only fills its slot, as add() writes no record for an error.
constexpr std::array<char, 7> kOutcomeLetters = {'C', 'U', 'W', 'E', 'M', 'A', 'N'};
constexpr qsizetype kKeptBytes = qsizetype(1) << 20;

} // namespace

void SiteReport::add(const PageReport& page) {
    ++m_counts[static_cast<std::size_t>(page.outcome)];
    if (page.outcome == PageOutcome::Error) {
        m_errors.push_back(page);
        return;
    }
    m_pending.append(kOutcomeLetters[static_cast<std::size_t>(page.outcome)]);
    m_pending.append(page.page.toUtf8());
    m_pending.append('\n');
    if (m_pending.size() < kKeptBytes)
        return;
    if (!m_spilled) {
        m_spilled = std::make_unique<QTemporaryFile>();
        // Without a temporary file the lines stay in memory.
        if (!m_spilled->open()) {
            // With the pointer empty again, the next page that is no error tries anew to open a
            // file.
            m_spilled.reset();
            return;
        }
    }
    if (m_spilled->write(m_pending) == m_pending.size())
        m_pending.clear();
}

// After a failed run with 3 pages recorded as Changed, this gives 0 for Changed and notChanged()
// gives 3.
int SiteReport::count(PageOutcome outcome) const {
    const auto at = [this](PageOutcome o) { return m_counts[static_cast<std::size_t>(o)]; };
    // A run that stopped changed nothing: its pages are as they were.
    if (failed && (outcome == PageOutcome::Changed || outcome == PageOutcome::Marked))
        return 0;
    return at(outcome);
}

int SiteReport::notChanged() const { return failed ? m_counts[static_cast<std::size_t>(PageOutcome::Changed)] : 0; }

void SiteReport::forEachLine(const std::function<void(const QString& line)>& line) const {
    const auto say = [&](QByteArrayView entry) {
        const QString page = QString::fromUtf8(entry.sliced(1));
        switch (entry.front()) {
        case 'C':
            // `failed` is read when the line is made, so a page recorded before the failing one
            // also reads as not changed.
            line(failed ? messages::pageNotChanged(page) : messages::pageChanged(page));
            break;
        case 'U':
            line(messages::pageUnchanged(page));
            break;
        case 'M':
            line(failed ? messages::pageNotMarked(page) : messages::pageMarked(page));
            break;
        case 'A':
            line(messages::pageAlreadyMarked(page));
            break;
        case 'N':
            line(messages::pageWithoutMenu(page));
            break;
        default:
            line(messages::pageWithoutMarkers(page));
            break;
        }
    };
    const auto sayAll = [&](QByteArrayView bytes) {
        qsizetype from = 0;
        for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', from)) {
            say(bytes.sliced(from, end - from));
            from = end + 1;
        }
        // The start of the unfinished last record: for "Ca\nUb" it is 3, and "Ub" waits for the
        // next block to complete it.
        return from;
    };
    if (m_spilled) {
        m_spilled->seek(0);
        QByteArray carried;
        while (!m_spilled->atEnd()) {
            carried += m_spilled->read(kKeptBytes);
            carried.remove(0, sayAll(carried));
        }
        // Reading moved the file's position; back at the end, a later add() appends instead of
        // overwriting records.
        m_spilled->seek(m_spilled->size());
    }
    sayAll(m_pending);
}

// Unlike count(), this goes by the recorded outcome alone and does not look at `failed`.
QStringList SiteReport::pages(PageOutcome outcome, int limit) const {
    QStringList out;
    if (outcome == PageOutcome::Error || limit <= 0)
        return out;
    // The lines of a large site wait in the file: read only as far as the first ones.
    const char letter = kOutcomeLetters[static_cast<std::size_t>(outcome)];
    const auto take = [&](QByteArrayView bytes) {
        qsizetype from = 0;
        for (qsizetype end = bytes.indexOf('\n'); end >= 0 && out.size() < limit; end = bytes.indexOf('\n', from)) {
            if (bytes[from] == letter)
                out.append(QString::fromUtf8(bytes.sliced(from + 1, end - from - 1)));
            from = end + 1;
        }
        return from;
    };
    if (m_spilled) {
        m_spilled->seek(0);
        QByteArray carried;
        while (!m_spilled->atEnd() && out.size() < limit) {
            carried += m_spilled->read(kKeptBytes);
            carried.remove(0, take(carried));
        }
        m_spilled->seek(m_spilled->size());
    }
    if (out.size() < limit)
        take(m_pending);
    return out;
}

QStringList SiteReport::lines() const {
    QStringList out;
    forEachLine([&out](const QString& line) { out.append(line); });
    return out;
}

QStringList SiteReport::errorLines() const {
    QStringList out;
    for (const PageReport& page : m_errors)
        out.append(messages::pageError(page.page, page.error));
    return out;
}

} // namespace vintrel
