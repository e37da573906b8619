// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/ownpagecursor.h"

namespace vintrel::ownpage {

namespace {

// Matches a page strictly from front to back: Lines compares whole lines, Cursor takes pieces off
// the front of one line, and both move on only past what matched. A call that fails here leaves
// the position as it was, so a caller can try another form at the same place. The texts returned
// are views into the line's characters, which must outlive them.
template <class Piece> bool takePiece(QStringView& rest, Piece piece) {
    if (!rest.startsWith(piece))
        return false;
    rest = rest.sliced(piece.size());
    return true;
}

// The suffix counts only at the very end, so the same characters earlier stay in the text:
// `a">b">` before `">` gives `a">b`.
template <class Piece> std::optional<QStringView> takeBefore(QStringView& rest, Piece suffix) {
    if (!rest.endsWith(suffix))
        return std::nullopt;
    const QStringView text = rest.chopped(suffix.size());
    rest = {};
    return text;
}

} // namespace

bool Cursor::take(QStringView piece) { return takePiece(m_rest, piece); }
bool Cursor::take(QLatin1StringView piece) { return takePiece(m_rest, piece); }
std::optional<QStringView> Cursor::before(QStringView suffix) { return takeBefore(m_rest, suffix); }
std::optional<QStringView> Cursor::before(QLatin1StringView suffix) { return takeBefore(m_rest, suffix); }

std::optional<QStringView> Cursor::text(QLatin1StringView end) {
    const qsizetype at = m_rest.indexOf(u'<');
    if (at < 0 || !m_rest.sliced(at).startsWith(end))
        return std::nullopt;
    const QStringView text = m_rest.first(at);
    m_rest = m_rest.sliced(at + end.size());
    return text;
}

std::optional<QStringView> Cursor::until(QChar end) {
    const qsizetype at = m_rest.indexOf(end);
    if (at < 0)
        return std::nullopt;
    const QStringView text = m_rest.first(at);
    m_rest = m_rest.sliced(at + 1);
    return text;
}

std::optional<std::int32_t> Cursor::number() {
    qsizetype digits = 0;
    // Nine digits always fit an int32; a tenth stays in the rest for the next take to meet.
    // isDigit() also accepts other scripts' digits, hence the ASCII limit.
    while (digits < m_rest.size() && digits < 9 && m_rest[digits].isDigit() && m_rest[digits].unicode() < 128)
        ++digits;
    if (digits == 0)
        return std::nullopt;
    const std::int32_t value = m_rest.first(digits).toInt();
    m_rest = m_rest.sliced(digits);
    return value;
}

std::optional<std::int32_t> Cursor::color() {
    if (m_rest.size() < 6)
        return std::nullopt;
    std::uint32_t rgb = 0;
    for (const QChar c : m_rest.first(6)) {
        const int digit = c.unicode() < 128 ? QChar::fromLatin1(char(c.unicode())).digitValue() : -1;
        const int letter = c >= u'A' && c <= u'F'   ? c.unicode() - u'A' + 10
                           : c >= u'a' && c <= u'f' ? c.unicode() - u'a' + 10
                                                    : -1;
        if (digit < 0 && letter < 0)
            return std::nullopt;
        rgb = (rgb << 4) | static_cast<std::uint32_t>(digit >= 0 ? digit : letter);
    }
    m_rest = m_rest.sliced(6);
    // Red moves to the lowest byte and blue to the third: "FF8000" is read as 0xFF8000 and
    // returned as 0x0080FF.
    return static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

bool Lines::take(QStringView line) {
    if (m_at >= m_lines.size() || m_lines[m_at] != line)
        return false;
    ++m_at;
    return true;
}

bool Lines::take(QLatin1StringView line) {
    if (m_at >= m_lines.size() || m_lines[m_at] != line)
        return false;
    ++m_at;
    return true;
}

// Past the last line this gives an empty string, static because a reference is returned; it looks
// the same as an empty line.
const QString& Lines::ahead(qsizetype n) const {
    static const QString none;
    return m_at + n < m_lines.size() ? m_lines[m_at + n] : none;
}

} // namespace vintrel::ownpage
