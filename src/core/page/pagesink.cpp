// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/page/pagesink.h"

#include "core/cp1252.h"
#include "core/utf8.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vintrel {

// No buffer is lent, so every non-empty byte piece comes here. Each byte becomes one UTF-16 unit,
// so the line grows by the piece's size.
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

LineListSink::LineListSink(LineList& lines) : m_lines(lines) { reserve(qsizetype(1) << 16); }

// The size of m_block is its room, not its content, which ends at m_next. With 65536 bytes of
// room, 65000 used and 1000 wanted, the block grows to 131072.
char* LineListSink::reserve(qsizetype bytes) {
    const qsizetype used = m_next ? m_next - m_block.constData() : 0;
    if (m_end - m_next < bytes) {
        // Doubling keeps a page of millions of pieces linear; a large block grows in place.
        m_block.resize(std::max(used + bytes, 2 * m_block.size()));
        // The resize may have moved the block, so both pointers are set again.
        lendBuffer(m_block.data() + used, m_block.data() + m_block.size());
    }
    return m_next;
}

void LineListSink::append(QStringView text) { m_next = encodeWindows1252(text, reserve(text.size())); }

void LineListSink::appendBytesSlowly(QByteArrayView windows1252) {
    char* out = reserve(windows1252.size());
    std::memcpy(out, windows1252.data(), static_cast<std::size_t>(windows1252.size()));
    m_next = out + windows1252.size();
}

void LineListSink::endLine() {
    *reserve(1) = '\n';
    ++m_next;
}

void LineListSink::finish() {
    // Cuts off the room never written, which needs m_next while it still points into the block.
    m_block.truncate(m_next - m_block.constData());
    m_block.squeeze();
    m_lines.appendCutBytes(LineList::cutBytes(std::exchange(m_block, QByteArray())));
    // The old block is handed over; null pointers make reserve() count 0 bytes as used and start a
    // fresh one, so the sink can go on.
    lendBuffer(nullptr, nullptr);
    reserve(qsizetype(1) << 16);
}

// At least two bytes, so that CR LF fits after a flush(). Destruction hands nothing on, so the
// caller has to flush() after the last line.
Windows1252Sink::Windows1252Sink(Output output, qsizetype bufferSize)
    : m_output(std::move(output)), m_buffer(std::max<qsizetype>(bufferSize, 2), Qt::Uninitialized) {
    lendBuffer(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

// One character is one byte; a piece longer than the buffer goes through it in parts.
template <class View, class Copy> void Windows1252Sink::put(View piece, Copy copy) {
    // With an empty buffer of 4 bytes, a piece of 10 goes in as 4, 4 and 2, and the last 2 wait
    // there for the next flush.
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
    // Reset before the call, so that bytes are not handed on twice if m_output throws. The view
    // holds only during the call, since later pieces overwrite the buffer.
    m_next = begin;
    m_output(QByteArrayView(begin, used));
}

Utf8Sink::Utf8Sink(Output output, qsizetype bufferSize)
    : m_output(std::move(output)), m_buffer(std::max<qsizetype>(bufferSize, 4), Qt::Uninitialized),
      m_at(m_buffer.data()), m_limit(m_buffer.data() + m_buffer.size()) {}

void Utf8Sink::putCodePoint(char32_t c) {
    // Four bytes is the longest UTF-8 form, so a character is never split between two outputs.
    if (m_limit - m_at < 4)
        flush();
    m_at = putUtf8(c, m_at);
}

void Utf8Sink::append(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The halves D83D and DE00 become the one code point 1F600, written as four bytes.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            putCodePoint(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            // A surrogate without its other half has no UTF-8 form.
            putCodePoint(c.isSurrogate() ? char32_t(0xFFFD) : char32_t(c.unicode()));
        }
    }
}

void Utf8Sink::appendBytesSlowly(QByteArrayView windows1252) {
    // Decoded once, then looked up by byte: 0x80 gives U+20AC, three bytes in UTF-8. The index
    // goes through unsigned char because a plain char may be negative.
    static const QString kCodePage = [] {
        QByteArray all(256, Qt::Uninitialized);
        for (int byte = 0; byte < 256; ++byte)
            all[byte] = static_cast<char>(byte);
        return fromWindows1252(all);
    }();
    for (const char byte : windows1252)
        putCodePoint(kCodePage[static_cast<unsigned char>(byte)].unicode());
}

void Utf8Sink::endLine() {
    if (m_limit - m_at < 2)
        flush();
    *m_at++ = '\r';
    *m_at++ = '\n';
}

// Also needed after the last line, to hand on what is still buffered; an empty buffer makes no
// call.
void Utf8Sink::flush() {
    char* const begin = m_buffer.data();
    const qsizetype used = m_at - begin;
    if (used == 0)
        return;
    m_at = begin;
    m_output(QByteArrayView(begin, used));
}

} // namespace vintrel
