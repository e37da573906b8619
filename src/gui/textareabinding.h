// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/menu/linelist.h"

#include <QObject>

#include <optional>

namespace vintrel {

class TextArea;
class TextEditor;

// Binds a text editor to the text area it shows. Both ways only the lines that change travel: the model's changes
// are applied in place, a new text goes in in large pieces, and each edit of the user hands the model the few lines
// it touched. A new text for an editor that is not shown waits until it is shown.
class TextAreaBinding final : public QObject, private LineListObserver {
    Q_OBJECT
public:
    TextAreaBinding(TextEditor* widget, TextArea& model);

    // The editor's text with its line ends as "\n", every character as typed; one waiting for a new text gets it.
    static QString plainText(TextEditor* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void linesReplaced(int first, int removed, int inserted) override;
    void linesReset() override;
    void catchUp();
    void showLines();
    // The lines [first, first + count) of the model as the editor holds them, each ended by CR LF.
    QByteArray editorBytes(int first, int count) const;
    // Scintilla is about to insert or delete `length` bytes at `position`.
    void aboutToChange(int position, int type, int length);
    // The lines the last change touched go to the model.
    void handOver();

    TextEditor* m_widget;
    TextArea& m_model;
    // The editor is being changed from the model, or the model from the editor: neither is told again.
    bool m_applying = false;
    bool m_handingOver = false;
    // The editor's text is out of date and is renewed before it is shown, focused or typed into.
    bool m_stale = false;
    // The lines a change is making in the editor, handed over once it is made: Scintilla tells of a change before
    // it happens and, through QScintilla, tells no more without costs that grow with the text.
    struct Edit {
        int first;
        int count;
        // Where the lines start, and the bytes after them, which the change leaves as they are.
        long from;
        long after;
        bool toTheEnd;
    };
    std::optional<Edit> m_edit;
    Subscription m_listening;
};

} // namespace vintrel
