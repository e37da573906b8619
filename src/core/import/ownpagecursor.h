// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace vintrel::ownpage {

// A place in one line of Vintrel's own page, taking its known pieces one after the other.
class Cursor {
public:
    explicit Cursor(QStringView line) : m_rest(line) {}
    bool take(QStringView piece);
    bool take(QLatin1StringView piece);
    // The text up to the next `end`, which is taken as well; nothing when no `end` follows.
    std::optional<QStringView> until(QChar end);
    // The rest of the line before `suffix`, which must end it; everything is taken.
    std::optional<QStringView> before(QStringView suffix);
    std::optional<QStringView> before(QLatin1StringView suffix);
    // HTML text up to `end`, which is taken as well: the text holds no '<', so the first one must start `end`.
    std::optional<QStringView> text(QLatin1StringView end);
    // A whole number of decimal digits, as the writers write a size.
    std::optional<std::int32_t> number();
    // Six hex digits, red first, as a colour value.
    std::optional<std::int32_t> color();
    bool atEnd() const { return m_rest.isEmpty(); }
    QStringView rest() const { return m_rest; }

private:
    QStringView m_rest;
};

// The lines of a page, taken one after the other.
class Lines {
public:
    explicit Lines(const QStringList& lines) : m_lines(lines) {}
    bool take(QStringView line);
    bool take(QLatin1StringView line);
    bool atEnd() const { return m_at >= m_lines.size(); }
    const QString& current() const { return m_lines[m_at]; }
    const QString& ahead(qsizetype n) const;
    void skip(qsizetype n = 1) { m_at += n; }
    // From 1, as an editor counts.
    int lineNumber() const { return static_cast<int>(m_at) + 1; }

private:
    const QStringList& m_lines;
    qsizetype m_at = 0;
};

} // namespace vintrel::ownpage
