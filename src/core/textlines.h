// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vintrel {

// What a project file holds before its first NUL byte; nothing from the NUL on is read.
inline QByteArrayView beforeNul(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return bytes;
    const void* nul = std::memchr(bytes.data(), 0, static_cast<std::size_t>(bytes.size()));
    return nul ? bytes.first(static_cast<const char*>(nul) - bytes.data()) : bytes;
}

// The high bit of each byte of `word` that equals one of Cs, and no other bit.
template <char... Cs> constexpr std::uint64_t bytesEqualTo(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    const auto equal = [word](unsigned char c) {
        const std::uint64_t x = word ^ (kOnes * c);
        return ~(((x & kLow7) + kLow7) | x | kLow7);
    };
    return (equal(static_cast<unsigned char>(Cs)) | ...);
}

// Calls `visit(position)` for each of the bytes `Cs` in data[from, size), in order, for as long as it returns
// true. Eight bytes are tested at a time: lines and fields are short, and a library search for each of them
// costs more in calls than in looking.
template <char... Cs, class Visit> void forEachByteOf(const char* data, qsizetype size, qsizetype from, Visit&& visit) {
    qsizetype at = from;
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + at, sizeof word);
            for (std::uint64_t hits = bytesEqualTo<Cs...>(word); hits != 0; hits &= hits - 1) {
                if (!visit(at + std::countr_zero(hits) / 8))
                    return;
            }
        }
    }
    for (; at < size; ++at) {
        if (((data[at] == Cs) || ...) && !visit(at))
            return;
    }
}

// Where the first of the bytes `Cs` stands in data[from, size), or size.
template <char... Cs> qsizetype findFirstOf(const char* data, qsizetype size, qsizetype from) {
    qsizetype found = size;
    forEachByteOf<Cs...>(data, size, from, [&found](qsizetype at) {
        found = at;
        return false;
    });
    return found;
}

// The one rule by which every text is cut into lines, the files' bytes and a text area's text alike: a line
// ends at CR LF, at a CR alone or at an LF alone; a last line without a line end is a line, the empty text
// after a final line end is none. `visit(begin, end, next)` is called for each line in order with its
// content [begin, end) and the position where the next line starts, so [end, next) is its line end.
template <class View, class Visit> void forEachLine(View text, Visit&& visit) {
    const auto* data = text.data();
    const qsizetype size = text.size();
    qsizetype begin = 0;
    while (begin < size) {
        qsizetype end = begin;
        if constexpr (sizeof(*data) == 1) {
            // An empty line, the common case of a file of many lines, needs no search.
            const char first = data[begin];
            end = first == '\r' || first == '\n' ? begin : findFirstOf<'\r', '\n'>(data, size, begin + 1);
        } else {
            while (end < size && data[end] != u'\r' && data[end] != u'\n')
                ++end;
        }
        qsizetype next = end;
        if (next < size)
            next += data[next] == u'\r' && next + 1 < size && data[next + 1] == u'\n' ? 2 : 1;
        visit(begin, end, next);
        begin = next;
    }
}

// About as many lines as forEachLine() finds, for sizing what is built from them without a pass over the whole
// text: the LFs of its first 64 KiB, scaled to its size with an eighth to spare, and never more than a line per
// eight bytes, so that an unusual start cannot ask for far more room than the text needs. Exact for a short text
// of LF-ended lines; a guess too small costs a reallocation, one too large only address space never touched.
inline qsizetype lineCountEstimate(QByteArrayView bytes) {
    constexpr qsizetype kSample = qsizetype(64) << 10;
    const QByteArrayView sample = bytes.first(std::min(bytes.size(), kSample));
    qsizetype count = 0;
    for (const char c : sample)
        count += c == '\n';
    if (sample.size() == bytes.size())
        return count + 1;
    return std::min(count * (bytes.size() / sample.size()) / 8 * 9, bytes.size() / 8) + 1;
}

} // namespace vintrel
