// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/menu/linelist.h"

#include "core/cp1252.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/textlines.h"

#include <algorithm>
#include <utility>

namespace vintrel {

namespace {

// Keeps lines of text as Windows-1252 bytes in one buffer, with a span of begin and end for each
// line. An edit appends the new bytes and redirects spans, so old bytes stay behind until
// compactIfSparse() packs the buffer. m_used is the total length of the lines in the spans and has
// to follow each change, because text() and the packing size their output by it. Changes are
// framed by a notice to the observers before and one after, either for a range of lines or as a
// reset of the whole list.
[[noreturn]] void throwListIndex(qint64 i) { throw Error(messages::listIndexOutOfBounds(i)); }

} // namespace

// Bytes left behind by earlier edits are counted too, so the number can drop after a packing.
std::size_t LineList::storedBytes() const {
    return static_cast<std::size_t>(m_bytes.size()) + m_spans.size() * sizeof(Span);
}

int LineList::count() const { return static_cast<int>(m_spans.size()); }

// An index out of range gives an empty view here, while the methods that change a line throw. The
// view looks into the buffer and holds only until the list changes.
QByteArrayView LineList::bytesAt(int i) const {
    if (i < 0 || i >= count())
        return {};
    const Span span = m_spans[static_cast<std::size_t>(i)];
    return QByteArrayView(m_bytes.constData() + span.begin, span.end - span.begin);
}

QString LineList::at(int i) const {
    if (i < 0 || i >= count())
        return {};
    return fromWindows1252(bytesAt(i));
}

QStringList LineList::lines() const {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(m_spans.size()));
    for (const Span& span : m_spans)
        lines.append(fromWindows1252(QByteArrayView(m_bytes.constData() + span.begin, span.end - span.begin)));
    return lines;
}

void LineList::replace(int i, const QString& text) {
    checkIndex(i, count());
    aboutToReplace(i, 1, 1);
    Span& span = m_spans[static_cast<std::size_t>(i)];
    // The old length has to be taken off before the span is overwritten. store() adds the new
    // length itself and leaves m_spans alone, so the reference stays good.
    m_used -= span.end - span.begin;
    span = store(text);
    compactIfSparse();
    notifyReplaced(i, 1, 1);
}

void LineList::insert(int i, const QString& text) {
    // One more than the last index is allowed, which is how append() adds at the end.
    checkIndex(i, count() + 1);
    aboutToReplace(i, 0, 1);
    m_spans.insert(m_spans.begin() + i, store(text));
    compactIfSparse();
    notifyReplaced(i, 0, 1);
}

void LineList::append(const QString& text) { insert(count(), text); }

void LineList::remove(int i) {
    checkIndex(i, count());
    removeRange(i, 1);
}

void LineList::removeRange(int first, int count) {
    checkRange(first, count);
    // With a count of 0 the range is still checked, but the observers hear nothing.
    if (count > 0)
        splice(first, count, {});
}

void LineList::replaceRange(int first, int count, const QStringList& lines) {
    checkRange(first, count);
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        spans.push_back(store(line));
    splice(first, count, spans);
}

void LineList::replaceBytes(int first, int count, const std::vector<QByteArray>& lines) {
    checkRange(first, count);
    std::vector<Span> spans;
    spans.reserve(lines.size());
    for (const QByteArray& line : lines)
        spans.push_back(storeBytes(line));
    splice(first, count, spans);
}

void LineList::splice(int first, int count, const std::vector<Span>& spans) {
    // The new lines' bytes are stored by now, but no line has changed yet.
    aboutToReplace(first, count, static_cast<int>(spans.size()));
    const auto begin = m_spans.begin() + first;
    // Has to run before the spans are overwritten below, as it needs the lengths of the lines that
    // go.
    for (auto span = begin; span != begin + count; ++span)
        m_used -= span->end - span->begin;
    // Only the difference in length moves the lines after the range.
    const auto common = std::min(static_cast<std::size_t>(count), spans.size());
    std::copy(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(common), begin);
    if (static_cast<std::size_t>(count) > common)
        m_spans.erase(begin + static_cast<std::ptrdiff_t>(common), begin + count);
    else
        m_spans.insert(begin + static_cast<std::ptrdiff_t>(common), spans.begin() + static_cast<std::ptrdiff_t>(common),
                       spans.end());
    compactIfSparse();
    notifyReplaced(first, count, static_cast<int>(spans.size()));
}

// `to` is the index the line has afterwards: in A B C D a move from 0 to 2 gives B C A D. Only
// spans change places, the bytes stay, and the observers hear of the lines between both ends as
// replaced.
void LineList::move(int from, int to) {
    const int n = count();
    checkIndex(from, n);
    checkIndex(to, n);
    if (from == to)
        return;
    const int first = std::min(from, to);
    const int span = std::max(from, to) - first + 1;
    aboutToReplace(first, span, span);
    const auto begin = m_spans.begin();
    if (from < to)
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    else
        std::rotate(begin + to, begin + from, begin + from + 1);
    notifyReplaced(first, span, span);
}

void LineList::moveRange(int first, int count, int to) {
    checkRange(first, count);
    // `to` is the block's first index after the move, so it can be at most the number of lines
    // outside the block. In A B C D E, moving 2 lines from 0 to 3 gives C D E A B.
    checkIndex(to, this->count() - count + 1);
    if (count == 0 || to == first)
        return;
    // One rotation over the affected span keeps this linear however long the block is.
    const auto begin = m_spans.begin();
    int spanFirst = 0;
    int spanEnd = 0;
    if (to < first) {
        spanFirst = to;
        spanEnd = first + count;
        aboutToReplace(spanFirst, spanEnd - spanFirst, spanEnd - spanFirst);
        std::rotate(begin + to, begin + first, begin + spanEnd);
    } else {
        spanFirst = first;
        spanEnd = to + count;
        aboutToReplace(spanFirst, spanEnd - spanFirst, spanEnd - spanFirst);
        std::rotate(begin + first, begin + first + count, begin + spanEnd);
    }
    notifyReplaced(spanFirst, spanEnd - spanFirst, spanEnd - spanFirst);
}

void LineList::clear() {
    aboutToReset();
    // Assigning new objects gives the memory back, whereas clearing the vector would keep its
    // capacity.
    m_bytes = QByteArray();
    m_spans = std::vector<Span>();
    m_used = 0;
    notifyReset();
}

void LineList::setLines(const QStringList& lines) {
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size();
    QByteArray bytes(size, Qt::Uninitialized);
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(lines.size()));
    char* out = bytes.data();
    for (const QString& line : lines) {
        const qsizetype begin = out - bytes.constData();
        out = encodeWindows1252(line, out);
        spans.push_back({begin, out - bytes.constData()});
    }
    // The new buffer and spans are complete by now, so only the exchange happens between the two
    // notices.
    aboutToReset();
    m_bytes = std::move(bytes);
    m_spans = std::move(spans);
    m_used = size;
    notifyReset();
}

// Works on the given bytes alone and touches no list. Line ends stay in the buffer but are not
// counted in m_used, so a text of very many short lines may be packed at its first edit.
LineList::CutBytes LineList::cutBytes(QByteArray bytes) {
    CutBytes lines;
    lines.m_spans.reserve(static_cast<std::size_t>(lineCountEstimate(QByteArrayView(bytes))));
    forEachLine(QByteArrayView(bytes), [&](qsizetype begin, qsizetype end, qsizetype) {
        lines.m_spans.push_back({begin, end});
        lines.m_used += end - begin;
    });
    // Moved only after the walk, which reads from `bytes`. The spans are offsets and stay right in
    // the new place.
    lines.m_bytes = std::move(bytes);
    return lines;
}

void LineList::setBytes(QByteArray bytes) { setCutBytes(cutBytes(std::move(bytes))); }

void LineList::setCutBytes(CutBytes lines) {
    aboutToReset();
    m_bytes = std::move(lines.m_bytes);
    m_spans = std::move(lines.m_spans);
    m_used = lines.m_used;
    notifyReset();
}

void LineList::appendCutBytes(CutBytes lines) {
    // An empty list takes over the buffer without copying it, and loses any bytes left behind.
    // setCutBytes() sends its own notices, so this comes before aboutToReset().
    if (m_spans.empty()) {
        setCutBytes(std::move(lines));
        return;
    }
    aboutToReset();
    const qsizetype offset = m_bytes.size();
    m_bytes.append(lines.m_bytes);
    m_spans.reserve(m_spans.size() + lines.m_spans.size());
    // The spans were counted from the start of their own buffer, which now begins at `offset`: a
    // line at 10 to 14 behind 100 old bytes lies at 110 to 114.
    for (const Span& span : lines.m_spans)
        m_spans.push_back({span.begin + offset, span.end + offset});
    m_used += lines.m_used;
    notifyReset();
}

QString LineList::text(QStringView lineEnd) const {
    // Every line gets the line end, the last one included: 3 lines of 4 characters with a line end
    // of 2 make 12 + 6 = 18. The loop writes through a bare pointer, so m_used has to be exact.
    QString result(m_used + lineEnd.size() * static_cast<qsizetype>(m_spans.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const Span& span : m_spans) {
        out = fromWindows1252(QByteArrayView(m_bytes.constData() + span.begin, span.end - span.begin), out);
        out = std::copy(lineEnd.begin(), lineEnd.end(), out);
    }
    return result;
}

void LineList::setText(QStringView text) {
    aboutToReset();
    assignText(text);
    notifyReset();
}

QStringList LineList::splitText(QStringView text) {
    QStringList lines;
    forEachLine(text, [&](qsizetype begin, qsizetype end, qsizetype) {
        lines.append(text.sliced(begin, end - begin).toString());
    });
    return lines;
}

void LineList::assignText(QStringView text) {
    // Encoded straight into the new block: at most one byte per character, line ends left out.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::vector<Span> spans;
    char* out = bytes.data();
    forEachLine(text, [&](qsizetype begin, qsizetype end, qsizetype) {
        const qsizetype at = out - bytes.constData();
        out = encodeWindows1252(text.sliced(begin, end - begin), out);
        spans.push_back({at, out - bytes.constData()});
    });
    // Line ends were counted in the block's size but not written, so the length comes from the
    // write position and the rest is cut off.
    m_used = out - bytes.constData();
    bytes.truncate(m_used);
    m_bytes = std::move(bytes);
    m_spans = std::move(spans);
}

// `bytes` must not look into m_bytes, because reserve() may move that buffer before the bytes are
// copied.
LineList::Span LineList::storeBytes(QByteArrayView bytes) {
    const qsizetype begin = m_bytes.size();
    const qsizetype end = begin + bytes.size();
    if (end > m_bytes.capacity())
        m_bytes.reserve(std::max(end, 2 * m_bytes.capacity()));
    m_bytes.append(bytes);
    m_used += bytes.size();
    return {begin, end};
}

std::vector<QByteArray> LineList::copyBytes(int first, int count) const {
    std::vector<QByteArray> lines;
    // A negative count gives no lines. Indexes outside the list give empty ones, since bytesAt()
    // does not throw.
    lines.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = first; i < first + count; ++i)
        lines.push_back(bytesAt(i).toByteArray());
    return lines;
}

void LineList::swapLine(int i, QByteArray& line) {
    checkIndex(i, count());
    aboutToReplace(i, 1, 1);
    // Copied out before the new bytes are stored, which may move the buffer. A second call with
    // the same array puts the old line back.
    QByteArray was = bytesAt(i).toByteArray();
    Span& span = m_spans[static_cast<std::size_t>(i)];
    m_used -= span.end - span.begin;
    span = storeBytes(line);
    line = std::move(was);
    compactIfSparse();
    notifyReplaced(i, 1, 1);
}

// Exchanges the buffers without copying a line. The notices go to this list's observers only.
void LineList::swapLines(LineList& other) {
    aboutToReset();
    std::swap(m_bytes, other.m_bytes);
    std::swap(m_spans, other.m_spans);
    std::swap(m_used, other.m_used);
    notifyReset();
}

LineList::Span LineList::store(QStringView text) {
    const qsizetype begin = m_bytes.size();
    const qsizetype end = begin + text.size();
    // Grown by doubling, so that lines added one by one cost linear time in all.
    if (end > m_bytes.capacity())
        m_bytes.reserve(std::max(end, 2 * m_bytes.capacity()));
    // The room is fixed at one byte for each UTF-16 unit before encoding, so span and m_used are
    // right only while the encoder writes exactly that many.
    m_bytes.resize(end);
    encodeWindows1252(text, m_bytes.data() + begin);
    m_used += text.size();
    return {begin, end};
}

void LineList::compactIfSparse() {
    // Bytes left behind by removed and replaced lines are dropped once they outweigh the lines themselves.
    if (m_bytes.size() <= 2 * m_used + 4096)
        return;
    QByteArray bytes(m_used, Qt::Uninitialized);
    char* out = bytes.data();
    // Copies in the order of the lines, so after moves and edits the buffer follows that order
    // again. m_used has to match the spans here, or the copy would run past the new block.
    for (Span& span : m_spans) {
        const qsizetype begin = out - bytes.constData();
        out = std::copy(m_bytes.constData() + span.begin, m_bytes.constData() + span.end, out);
        span = {begin, out - bytes.constData()};
    }
    m_bytes = std::move(bytes);
}

void LineList::aboutToReplace(int first, int removed, int inserted) const {
    m_heard.before(&LineListObserver::linesAboutToBeReplaced, first, removed, inserted);
}

void LineList::notifyReplaced(int first, int removed, int inserted) const {
    m_heard.after(&LineListObserver::linesReplaced, first, removed, inserted);
}

void LineList::aboutToReset() const { m_heard.before(&LineListObserver::linesAboutToBeReset); }

void LineList::notifyReset() const { m_heard.after(&LineListObserver::linesReset); }

void LineList::checkRange(int first, int count) const {
    const int n = static_cast<int>(m_spans.size());
    checkIndex(first, n + 1);
    // Compared by subtraction, since first + count could overflow an int; the index reported is
    // added up in 64 bits. An empty range may begin right behind the last line.
    if (count < 0 || count > n - first)
        throwListIndex(qint64(first) + count);
}

// `limit` is the first index not allowed: the count for an existing line, one more for a place to
// insert at.
void LineList::checkIndex(int i, int limit) const {
    if (i < 0 || i >= limit) {
        throwListIndex(i);
    }
}

} // namespace vintrel
