#include "core/page/pagesink.h"

#include "core/cp1252.h"

#include <algorithm>

namespace vintrel {

void LineSink::endLine() {
    // An exact copy: the list keeps no spare capacity, and m_line keeps its own for the next line.
    m_lines.append(QString(m_line.constData(), m_line.size()));
    m_line.resize(0);
}

Windows1252Sink::Windows1252Sink(Output output, qsizetype bufferSize)
    : m_output(std::move(output)), m_buffer(std::max<qsizetype>(bufferSize, 2), Qt::Uninitialized) {}

void Windows1252Sink::append(QStringView text) {
    // One character is one byte; a text longer than the buffer goes through it in parts.
    while (!text.isEmpty()) {
        if (m_used == m_buffer.size())
            flush();
        const qsizetype part = std::min(text.size(), m_buffer.size() - m_used);
        encodeWindows1252(text.first(part), m_buffer.data() + m_used);
        m_used += part;
        text = text.sliced(part);
    }
}

void Windows1252Sink::endLine() {
    if (m_buffer.size() - m_used < 2)
        flush();
    m_buffer[m_used++] = '\r';
    m_buffer[m_used++] = '\n';
}

void Windows1252Sink::flush() {
    if (m_used == 0)
        return;
    const qsizetype used = m_used;
    m_used = 0;
    m_output(QByteArrayView(m_buffer.constData(), used));
}

} // namespace vintrel
