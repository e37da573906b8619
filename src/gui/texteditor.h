// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/qsci.h"

#include <QByteArray>

#include <functional>
#include <optional>

class QsciLexerHTML;
class QTimer;

namespace vintrel {

// One of the window's two text areas, a Scintilla editor: it keeps a text of any size in a gap buffer and lays out
// only what is on screen. The text is UTF-8 with CR LF line ends; what the project files cannot store (a character
// outside Windows-1252) is refused with a beep, typed, composed, pasted or dropped. Colours follow the palette.
class TextEditor final : public QsciScintilla {
    Q_OBJECT
public:
    enum class Kind {
        // A page's source: HTML highlighting, a fixed-width font, no line wrapping, scroll bars.
        PageSource,
        // The record list: plain text in the window's font, kept without the bytes highlighting would need.
        RecordList,
    };
    TextEditor(Kind kind, const QFont& font, QWidget* parent);

    void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

    // --- the text as Scintilla counts it: bytes of UTF-8, lines ended by CR, LF or CR LF
    long length() const { return SendScintilla(SCI_GETLENGTH); }
    int lineCount() const { return int(SendScintilla(SCI_GETLINECOUNT)); }
    int lineAt(long position) const {
        return int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    }
    // Where line `line` starts; the length for a line past the last.
    long lineStart(int line) const;
    QByteArray bytes(long from, long to) const;
    // Replaces [from, to) with `utf8`.
    void replaceBytes(long from, long to, QByteArrayView utf8);
    // Starts a new text put in by appendBytes() in pieces, with room for `size` bytes made at once; it starts no
    // undo history, and endText() ends it with the caret at the start.
    void beginText(long size);
    void appendBytes(QByteArrayView utf8);
    void endText();
    // The width of the line numbers follows their count.
    void fitLineNumbers();

    // Selects the next match of `text` after the selection, or with `forward` false the one before it, going round
    // at the end; false when there is none, and the selection stays.
    bool find(const QString& text, bool matchCase, bool forward);

public Q_SLOTS:
    void paste() override;
    void cut() override;
    void undo() override;
    void redo() override;

Q_SIGNALS:
    // An event or a command that may have changed the text has ended.
    void changesEnded();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void changeEvent(QEvent* event) override;

private:
    void refuse();
    void applyColours();
    // Scintilla keeps the text in a gap buffer, and an edit first moves the gap to itself: the first key after a
    // new text went in, or far from the last edit, would move tens of megabytes at once. While the program is idle
    // the gap follows the caret instead, a few megabytes at a turn.
    void followCaret();
    void moveGapTowardsCaret();
    std::optional<long> nextGapStep() const;
    void moveGapTo(long position);

    Kind m_kind;
    QsciLexerHTML* m_lexer = nullptr;
    std::function<void()> m_beep;
    int m_numberDigits = 0;
    QTimer* m_gapFollower = nullptr;
};

} // namespace vintrel
