#include "core/menu/linelist.h"

#include "core/error.h"

#include <algorithm>
#include <utility>

namespace vintrel {

namespace {

[[noreturn]] void throwListIndex(qint64 i) {
    throw Error(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(i));
}

} // namespace

int LineList::count() const {
    sync();
    return static_cast<int>(m_lines.size());
}

QString LineList::at(int i) const {
    sync();
    if (i < 0 || i >= m_lines.size()) {
        return {};
    }
    return m_lines.at(i);
}

const QStringList& LineList::lines() const {
    sync();
    return m_lines;
}

void LineList::replace(int i, const QString& text) {
    sync();
    checkIndex(i, count());
    m_lines[i] = text;
    notifyReplaced(i, 1, 1);
}

void LineList::insert(int i, const QString& text) {
    sync();
    checkIndex(i, count() + 1);
    m_lines.insert(i, text);
    notifyReplaced(i, 0, 1);
}

void LineList::append(const QString& text) { insert(count(), text); }

void LineList::remove(int i) {
    sync();
    checkIndex(i, count());
    m_lines.removeAt(i);
    notifyReplaced(i, 1, 0);
}

void LineList::removeRange(int first, int count) {
    sync();
    const int n = this->count();
    checkIndex(first, n + 1);
    if (count < 0 || count > n - first) {
        throwListIndex(qint64(first) + count);
    }
    if (count == 0) {
        return;
    }
    m_lines.remove(first, count);
    notifyReplaced(first, count, 0);
}

void LineList::move(int from, int to) {
    sync();
    const int n = count();
    checkIndex(from, n);
    checkIndex(to, n);
    if (from == to) {
        return;
    }
    m_lines.move(from, to);
    const int first = std::min(from, to);
    const int span = std::max(from, to) - first + 1;
    notifyReplaced(first, span, span);
}

void LineList::moveRange(int first, int count, int to) {
    sync();
    const int n = this->count();
    checkIndex(first, n + 1);
    if (count < 0 || count > n - first) {
        throwListIndex(qint64(first) + count);
    }
    checkIndex(to, n - count + 1);
    if (count == 0 || to == first) {
        return;
    }
    // One rotation over the affected span keeps this linear however long the block is.
    auto begin = m_lines.begin();
    int spanFirst = 0;
    int spanEnd = 0;
    if (to < first) {
        spanFirst = to;
        spanEnd = first + count;
        std::rotate(begin + to, begin + first, begin + spanEnd);
    } else {
        spanFirst = first;
        spanEnd = to + count;
        std::rotate(begin + first, begin + first + count, begin + spanEnd);
    }
    notifyReplaced(spanFirst, spanEnd - spanFirst, spanEnd - spanFirst);
}

void LineList::clear() {
    sync();
    m_lines.clear();
    notifyReset();
}

void LineList::setLines(QStringList lines) {
    sync();
    m_lines = std::move(lines);
    notifyReset();
}

QString LineList::text() const {
    sync();
    qsizetype size = 0;
    for (const QString& line : std::as_const(m_lines)) {
        size += line.size() + 2;
    }
    QString result;
    result.reserve(size);
    for (const QString& line : std::as_const(m_lines)) {
        result += line;
        result += u"\r\n";
    }
    return result;
}

void LineList::setText(QStringView text) {
    sync();
    m_lines = splitText(text);
    notifyReset();
}

QStringList LineList::splitText(QStringView text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            continue;
        }
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < n) {
        lines.append(text.mid(start).toString());
    }
    return lines;
}

void LineList::setPendingText(std::function<QString()> pull) { m_pull = std::move(pull); }

void LineList::sync() const {
    if (!m_pull) {
        return;
    }
    // Dropped before the call so that a pull which reads the list back does not run twice.
    const std::function<QString()> pull = std::move(m_pull);
    m_pull = nullptr;
    m_lines = splitText(pull());
}

void LineList::notifyReplaced(int first, int removed, int inserted) {
    if (m_changed) {
        m_changed();
    }
    if (m_observer) {
        m_observer->linesReplaced(first, removed, inserted);
    }
}

void LineList::notifyReset() {
    if (m_changed) {
        m_changed();
    }
    if (m_observer) {
        m_observer->linesReset();
    }
}

void LineList::checkIndex(int i, int limit) const {
    if (i < 0 || i >= limit) {
        throwListIndex(i);
    }
}

} // namespace vintrel
