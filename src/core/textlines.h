#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <cstring>

namespace vintrel {

// What a project file holds before its first NUL byte; nothing from the NUL on is read.
inline QByteArrayView beforeNul(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return bytes;
    const void* nul = std::memchr(bytes.data(), 0, static_cast<std::size_t>(bytes.size()));
    return nul ? bytes.first(static_cast<const char*>(nul) - bytes.data()) : bytes;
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
        while (end < size && data[end] != u'\r' && data[end] != u'\n')
            ++end;
        qsizetype next = end;
        if (next < size)
            next += data[next] == u'\r' && next + 1 < size && data[next + 1] == u'\n' ? 2 : 1;
        visit(begin, end, next);
        begin = next;
    }
}

} // namespace vintrel
