// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace vintrel {

class TextEditor;

// The search under a text area: a field, previous and next, match case. Ctrl+F opens it, F3 and Shift+F3 find the
// next and the previous match from anywhere on the page, Escape closes it and gives the text area the focus back.
// It takes its room from the text area only while it is open.
class FindBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 24;
    // `page` carries the keys; `beep` sounds when nothing matches.
    FindBar(TextEditor* editor, QWidget* page, std::function<void()> beep);

    // Opens with the field focused, holding the editor's selection when it lies on one line.
    void open();
    void dismiss();
    // The next or previous match of the field's text; opens the bar when the field is empty.
    bool find(bool forward);

private:
    TextEditor* m_editor;
    QLineEdit* m_text;
    QToolButton* m_previous;
    QToolButton* m_next;
    QCheckBox* m_matchCase;
    std::function<void()> m_beep;
};

} // namespace vintrel
