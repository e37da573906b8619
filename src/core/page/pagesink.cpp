#include "core/page/pagesink.h"

#include "core/cp1252.h"

#include <algorithm>
#include <cstring>

namespace vintrel {

void LineSink::appendBytesSlowly(QByteArrayView windows1252) {
    const qsizetype used = m_line.size();
    m_line.resize(used + windows1252.size());
    fromWindows1252(windows1252, m_line.data() + used);
}

void LineSink::endLine() {
    // An exact copy: the list keeps no spare capacity, and m_line keeps its own for the next line.
    m_lines.append(QString(m_line.constData(), m_line.size()));
    m_line.resize(0);
}

Windows1252Sink::Windows1252Sink(Output output, qsizetype bufferSize)
    : m_output(std::move(output)), m_buffer(std::max<qsizetype>(bufferSize, 2), Qt::Uninitialized) {
    lendBuffer(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

// One character is one byte; a piece longer than the buffer goes through it in parts.
template <class View, class Copy> void Windows1252Sink::put(View piece, Copy copy) {
    while (!piece.isEmpty()) {
        if (m_next == m_end)
            flush();
        const qsizetype part = std::min<qsizetype>(piece.size(), m_end - m_next);
        copy(piece.first(part), m_next);
        m_next += part;
        piece = piece.sliced(part);
    }
}

void Windows1252Sink::append(QStringView text) {
    put(text, [](QStringView part, char* out) { encodeWindows1252(part, out); });
}

void Windows1252Sink::appendBytesSlowly(QByteArrayView windows1252) {
    put(windows1252,
        [](QByteArrayView part, char* out) { std::memcpy(out, part.data(), static_cast<std::size_t>(part.size())); });
}

void Windows1252Sink::endLine() {
    if (m_end - m_next < 2)
        flush();
    *m_next++ = '\r';
    *m_next++ = '\n';
}

void Windows1252Sink::flush() {
    char* const begin = m_buffer.data();
    const qsizetype used = m_next - begin;
    if (used == 0)
        return;
    m_next = begin;
    m_output(QByteArrayView(begin, used));
}

} // namespace vintrel
