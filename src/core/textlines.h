#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <algorithm>
#include <cstring>

namespace vintrel {

// What a project file holds before its first NUL byte; nothing from the NUL on is read.
inline QByteArrayView beforeNul(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return bytes;
    const void* nul = std::memchr(bytes.data(), 0, static_cast<std::size_t>(bytes.size()));
    return nul ? bytes.first(static_cast<const char*>(nul) - bytes.data()) : bytes;
}

// Where `c` first stands in data[from, size), or size.
inline qsizetype findByte(const char* data, qsizetype size, qsizetype from, char c) {
    const void* hit = std::memchr(data + from, c, static_cast<std::size_t>(size - from));
    return hit ? static_cast<const char*>(hit) - data : size;
}

// The one rule by which every text is cut into lines, the files' bytes and a text area's text alike: a line
// ends at CR LF, at a CR alone or at an LF alone; a last line without a line end is a line, the empty text
// after a final line end is none. `visit(begin, end, next)` is called for each line in order with its
// content [begin, end) and the position where the next line starts, so [end, next) is its line end.
template <class View, class Visit> void forEachLine(View text, Visit&& visit) {
    const auto* data = text.data();
    const qsizetype size = text.size();
    // Bytes are searched with memchr, a CR and an LF each from where the last search for it stopped, so every
    // byte is looked at once however the lines end.
    qsizetype nextCr = -1;
    qsizetype nextLf = -1;
    qsizetype begin = 0;
    while (begin < size) {
        qsizetype end = begin;
        if constexpr (sizeof(*data) == 1) {
            // An empty line, the common case of a file of many lines, needs no search.
            if (nextCr < begin)
                nextCr = data[begin] == '\r' ? begin : findByte(data, size, begin, '\r');
            if (nextLf < begin)
                nextLf = data[begin] == '\n' ? begin : findByte(data, size, begin, '\n');
            end = std::min(nextCr, nextLf);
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

// The number of lines forEachLine() finds, for sizing what is built from them.
template <class View> qsizetype lineCount(View text) {
    qsizetype count = 0;
    forEachLine(text, [&count](qsizetype, qsizetype, qsizetype) { ++count; });
    return count;
}

} // namespace vintrel
