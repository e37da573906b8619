#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vintrel {

// Told of every change so that a text widget can apply it in place instead of taking the whole text.
class LineListObserver {
public:
    virtual ~LineListObserver() = default;
    // Lines [first, first + removed) were replaced by `inserted` new lines starting at first.
    virtual void linesReplaced(int /*first*/, int /*removed*/, int /*inserted*/) {}
    virtual void linesReset() {}
};

// An ordered list of text lines: the record list, and the source lines of the generated page.
// Its text form ends every line with CR LF.
class LineList final {
public:
    void setObserver(LineListObserver* observer) { m_observer = observer; }
    // Hears of every change made through the list's own operations, not of a pending text being taken.
    void setChangeListener(std::function<void()> listener) { m_changed = std::move(listener); }

    int count() const;
    // The empty text for a position outside the list.
    QString at(int i) const;
    const QStringList& lines() const;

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
    void setLines(QStringList lines);

    // Every line followed by CR LF.
    QString text() const;
    // Lines end at CR LF, CR or LF; the empty text after a final line end is not a line.
    void setText(QStringView text);
    static QStringList splitText(QStringView text);

    // The widget showing the list was edited by the user: its text is the newer one and is taken,
    // without telling the observer, the next time anything reads or changes the list.
    void setPendingText(std::function<QString()> pull);

private:
    void sync() const;
    void notifyReplaced(int first, int removed, int inserted);
    void notifyReset();
    void checkIndex(int i, int limit) const;

    mutable QStringList m_lines;
    mutable std::function<QString()> m_pull;
    LineListObserver* m_observer = nullptr;
    std::function<void()> m_changed;
};

} // namespace vintrel
