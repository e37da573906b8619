// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/findbar.h"

#include "core/messages.h"
#include "gui/texteditor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace vintrel {

namespace {

// Without a focus policy a click on the button leaves the focus where it was, so the user can go
// on typing in the field after stepping through matches.
QToolButton* barButton(QWidget* bar, const QString& name, QStyle::StandardPixmap icon, const QString& hint) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(bar->style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

FindBar::FindBar(TextEditor* editor, QWidget* page, std::function<void()> beep)
    : QWidget(page), m_editor(editor), m_beep(std::move(beep)) {
    // The name is derived from the editor's, so the editor has to be named first: an editor called
    // "x" gives "xFindBar".
    setObjectName(editor->objectName() + QStringLiteral("FindBar"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setPlaceholderText(messages::findField());
    m_text->setAccessibleName(messages::findField());
    m_previous = barButton(this, QStringLiteral("findPrevious"), QStyle::SP_ArrowUp, messages::findPreviousHint());
    m_next = barButton(this, QStringLiteral("findNext"), QStyle::SP_ArrowDown, messages::findNextHint());
    m_matchCase = new QCheckBox(messages::matchCaseCaption(), this);
    m_matchCase->setObjectName(QStringLiteral("findMatchCase"));
    m_matchCase->setToolTip(messages::matchCaseHint());
    QToolButton* closeButton =
        barButton(this, QStringLiteral("findClose"), QStyle::SP_TitleBarCloseButton, messages::closeFindHint());

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    row->addWidget(m_text, 1);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(m_matchCase);
    row->addWidget(closeButton);

    connect(m_previous, &QToolButton::clicked, this, [this] { find(false); });
    connect(m_next, &QToolButton::clicked, this, [this] { find(true); });
    connect(closeButton, &QToolButton::clicked, this, &FindBar::dismiss);
    connect(m_text, &QLineEdit::returnPressed, this, [this] { find(true); });
    // The context limits a key to `on` and the widgets inside it. Keys set on the page work from
    // the text area and from the bar, and do not meet the same keys of another page's bar.
    const auto key = [this](QWidget* on, const QKeySequence& sequence, auto action) {
        auto* shortcut = new QShortcut(sequence, on);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(page, QKeySequence::Find, [this] { open(); });
    key(page, QKeySequence(Qt::Key_F3), [this] { find(true); });
    key(page, QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { find(false); });
    key(this, QKeySequence(Qt::SHIFT | Qt::Key_Return), [this] { find(false); });
    key(this, QKeySequence(Qt::Key_Escape), [this] { dismiss(); });
    // The explicit hide keeps the bar closed when Qt shows the page with its children.
    hide();
}

void FindBar::open() {
    const QString selected = m_editor->selectedText();
    // A selection that runs over a line break leaves the field's earlier text in place, as does an
    // empty one.
    if (!selected.isEmpty() && !selected.contains(u'\n') && !selected.contains(u'\r'))
        m_text->setText(selected);
    show();
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
}

// The text stays in the hidden field, so F3 goes on searching for it with the bar closed.
void FindBar::dismiss() {
    hide();
    m_editor->setFocus(Qt::ShortcutFocusReason);
}

bool FindBar::find(bool forward) {
    // Opening may fill the field from the selection, but nothing is searched in this call and no
    // beep sounds; the next call searches.
    if (m_text->text().isEmpty()) {
        open();
        return false;
    }
    const bool found = m_editor->find(m_text->text(), m_matchCase->isChecked(), forward);
    // Calling an empty std::function would throw, hence the test of `m_beep`.
    if (!found && m_beep)
        m_beep();
    return found;
}

} // namespace vintrel
