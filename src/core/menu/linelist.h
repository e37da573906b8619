// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/announcements.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace vintrel {

// Told before and after every change so that a text widget can apply it in place instead of taking the whole text.
class LineListObserver {
public:
    virtual ~LineListObserver() = default;
    // Lines [first, first + removed) are about to give way to `inserted` new lines starting at first.
    virtual void linesAboutToBeReplaced(int /*first*/, int /*removed*/, int /*inserted*/) {}
    // Lines [first, first + removed) were replaced by `inserted` new lines starting at first.
    virtual void linesReplaced(int /*first*/, int /*removed*/, int /*inserted*/) {}
    // Every line is about to change.
    virtual void linesAboutToBeReset() {}
    virtual void linesReset() {}
};

// An ordered list of text lines: the record list, and the source lines of the generated page.
// Its text form ends every line with CR LF. The lines are held as their Windows-1252 bytes in one block, since
// every text of the program fits that code page (a character that does not becomes "?"); a line turns into a
// QString only when asked for one.
class LineList final {
public:
    // A line's bytes in the list's block. Lines removed or replaced leave their bytes behind until the block
    // is compacted, so no change moves other lines' bytes.
    struct Span {
        qsizetype begin;
        qsizetype end;
    };
    // A Windows-1252 text cut into lines as setText() cuts, not yet in a list: the cutting needs no list and
    // may run on another thread.
    class CutBytes {
        friend class LineList;
        QByteArray m_bytes;
        std::vector<Span> m_spans;
        qsizetype m_used = 0;
    };
    static CutBytes cutBytes(QByteArray bytes);

    using Heard = Announcements<LineListObserver, LineList>;
    // Where views subscribe: only through a list they may change, so that a const list tells no one new. The
    // listeners stay with the list when its lines are copied or swapped.
    Heard& announcements() { return m_heard; }

    int count() const;
    // Bytes the list keeps for its lines, without copying them.
    std::size_t storedBytes() const;
    // The empty text for a position outside the list.
    QString at(int i) const;
    // Line i in Windows-1252, valid until the list next changes; empty outside the list.
    QByteArrayView bytesAt(int i) const;
    QStringList lines() const;

    // Positions out of range raise an Error; commands check before they call.
    void replace(int i, const QString& text);
    void insert(int i, const QString& text);
    void append(const QString& text);
    void remove(int i);
    void removeRange(int first, int count);
    // Line `from` is taken out, then inserted at `to` of the shortened list.
    void move(int from, int to);
    // Lines [first, first + count) are taken out, then inserted in their order at `to` of the shortened list.
    void moveRange(int first, int count, int to);
    void clear();
    void setLines(const QStringList& lines);
    // The lines of a Windows-1252 text, cut as setText() cuts; the bytes are kept, not copied.
    void setBytes(QByteArray bytes);
    void setCutBytes(CutBytes lines);
    // The lines after those the list holds, in one piece; an empty list takes their bytes without a copy.
    void appendCutBytes(CutBytes lines);
    // Lines [first, first + count) become `lines`, in one splice: what a hand edit of a few lines changes.
    void replaceRange(int first, int count, const QStringList& lines);

    // --- for taking a change back
    // Lines [first, first + count) in Windows-1252, copied.
    std::vector<QByteArray> copyBytes(int first, int count) const;
    // Puts lines in Windows-1252 in at `at`, in one splice.
    void insertBytes(int at, const std::vector<QByteArray>& lines) { replaceBytes(at, 0, lines); }
    // Lines [first, first + count) become `lines` (Windows-1252), in one splice.
    void replaceBytes(int first, int count, const std::vector<QByteArray>& lines);
    // Line i becomes `line` (Windows-1252), and `line` what line i was.
    void swapLine(int i, QByteArray& line);
    // Every line changes place with `other`'s, whose listeners hear nothing.
    void swapLines(LineList& other);

    // Every line followed by `lineEnd`.
    QString text(QStringView lineEnd = u"\r\n") const;
    // Lines end at CR LF, CR or LF; the empty text after a final line end is not a line.
    void setText(QStringView text);
    static QStringList splitText(QStringView text);

private:
    void assignText(QStringView text);
    Span store(QStringView text);
    Span storeBytes(QByteArrayView bytes);
    void compactIfSparse();
    void checkRange(int first, int count) const;
    // Lines [first, first + count) give way to `spans`, already stored.
    void splice(int first, int count, const std::vector<Span>& spans);
    void aboutToReplace(int first, int removed, int inserted) const;
    void notifyReplaced(int first, int removed, int inserted) const;
    void aboutToReset() const;
    void notifyReset() const;
    void checkIndex(int i, int limit) const;

    QByteArray m_bytes;
    std::vector<Span> m_spans;
    // Bytes of m_bytes that belong to a line.
    qsizetype m_used = 0;
    Heard m_heard;
};

} // namespace vintrel
