// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets.h"

#include "core/colors.h"
#include "core/cp1252.h"
#include "form/controls.h"
#include "form/inputrule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <array>

namespace vintrel {

void AnchoredPage::anchor(QWidget* child, Align align, int extent) {
    m_anchors.push_back({child, align, extent});
    if (align == Align::Bottom)
        child->installEventFilter(this);
}

void AnchoredPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

bool AnchoredPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        layOut();
    return QWidget::eventFilter(watched, event);
}

void AnchoredPage::layOut() {
    // What fills the rest lies below whatever is anchored to the top and above what is shown at the bottom.
    int top = 0;
    int bottom = 0;
    for (const Anchor& a : m_anchors) {
        if (a.align == Align::Top)
            top = std::max(top, a.extent);
        else if (a.align == Align::Bottom && !a.child->isHidden())
            bottom = std::max(bottom, a.extent);
    }
    for (const Anchor& a : m_anchors) {
        switch (a.align) {
        case Align::Left:
            a.child->setGeometry(0, 0, a.extent, height());
            break;
        case Align::Top:
            a.child->setGeometry(0, 0, width(), a.extent);
            break;
        case Align::Bottom:
            a.child->setGeometry(0, height() - a.extent, width(), a.extent);
            break;
        case Align::Client:
            a.child->setGeometry(0, top, width(), height() - top - bottom);
            break;
        }
    }
}

QValidator::State Windows1252Validator::validate(QString& input, int& pos) const {
    return acceptFieldInput(input, pos, m_before ? m_before() : QString(), m_refused) ? Acceptable : Invalid;
}

void Windows1252Validator::refuseTyped(QString characters, std::function<QString()> before) {
    m_refused = std::move(characters);
    m_before = std::move(before);
}

MenuTreeView::MenuTreeView(QWidget* parent) : QTreeView(parent) {
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
}

QItemSelectionModel::SelectionFlags MenuTreeView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QTreeView::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

SpinBoxWidget::SpinBoxWidget(SpinBox& model, QWidget* parent)
    : QAbstractSpinBox(parent), m_model(model), m_beep(&QApplication::beep) {
    setObjectName(model.name());
    setButtonSymbols(UpDownArrows);
    setKeyboardTracking(true);
    lineEdit()->setText(model.text());
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setText(text); });
    model.setBinding([this] { refresh(); });
}

void SpinBoxWidget::refresh() {
    if (lineEdit()->text() != m_model.text())
        lineEdit()->setText(m_model.text());
    setEnabled(m_model.isEnabled());
}

void SpinBoxWidget::stepBy(int steps) {
    // One step per arrow, key press or wheel notch; Qt's tenfold steps (Ctrl, page keys) do not exist here.
    if (steps != 0)
        m_model.step(steps > 0 ? 1 : -1);
}

QValidator::State SpinBoxWidget::validate(QString&, int&) const {
    // Pasting and cutting are taken whatever the text; typed keys are filtered in keyPressEvent.
    return QValidator::Acceptable;
}

bool SpinBoxWidget::acceptsTyped(const QString& text) const {
    const QString separator = locale().decimalPoint();
    const QChar decimal = separator.isEmpty() ? QChar(u'.') : separator.front();
    return std::all_of(text.begin(), text.end(), [decimal](QChar c) { return SpinBox::acceptsTypedChar(c, decimal); });
}

namespace {

// Whether the line edit would insert the key's text: the same test Qt's line edit applies, so that
// AltGr characters are filtered and Ctrl shortcuts (paste, cut, undo) pass.
bool insertsText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse || c.isHighSurrogate();
}

} // namespace

void SpinBoxWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_beep();
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Only the arrow keys step.
        event->accept();
        return;
    default:
        break;
    }
    if (insertsText(*event) && !acceptsTyped(event->text())) {
        m_beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

bool SpinBoxWidget::event(QEvent* event) {
    // Composed characters (dead keys, input methods) are typed characters too. Caught here: the spin box
    // passes these events on to its line edit without calling inputMethodEvent.
    if (event->type() == QEvent::InputMethod) {
        auto* composed = static_cast<QInputMethodEvent*>(event);
        if (!composed->commitString().isEmpty() && !acceptsTyped(composed->commitString())) {
            m_beep();
            QInputMethodEvent withoutCommit(composed->preeditString(), composed->attributes());
            QAbstractSpinBox::event(&withoutCommit);
            event->accept();
            return true;
        }
    }
    return QAbstractSpinBox::event(event);
}

void SpinBoxWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // A dialog, another program or the context menu only borrow the focus: the box clamps when the focus
    // moves on to another control or page, so that a dialog opened from the main tool bar reads the
    // value as typed.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_model.focusLost();
}

ColorSwatchWidget::ColorSwatchWidget(ColorSwatch& model, QWidget* parent) : QFrame(parent), m_model(model) {
    setObjectName(model.name());
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    model.setBinding([this] { update(); });
}

std::optional<QColor> ColorSwatchWidget::screenColor(std::int32_t value, const QPalette& palette) {
    if (isRgbColor(value)) {
        const RgbBytes rgb = rgbBytes(value);
        return QColor(rgb.red, rgb.green, rgb.blue);
    }
    const std::optional<int> number = systemColorNumber(value);
    if (!number)
        return std::nullopt;
    struct Role {
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    // The system colours, in the order of their numbers, as this platform's palette has them.
    static constexpr std::array<Role, 25> roles = {{
        {QPalette::Active, QPalette::Button},          // scroll bar
        {QPalette::Active, QPalette::Dark},            // desktop
        {QPalette::Active, QPalette::Highlight},       // active caption
        {QPalette::Inactive, QPalette::Mid},           // inactive caption
        {QPalette::Active, QPalette::Window},          // menu
        {QPalette::Active, QPalette::Base},            // window
        {QPalette::Active, QPalette::Shadow},          // window frame
        {QPalette::Active, QPalette::WindowText},      // menu text
        {QPalette::Active, QPalette::Text},            // window text
        {QPalette::Active, QPalette::HighlightedText}, // caption text
        {QPalette::Active, QPalette::Window},          // active border
        {QPalette::Inactive, QPalette::Window},        // inactive border
        {QPalette::Active, QPalette::Mid},             // application work space
        {QPalette::Active, QPalette::Highlight},       // highlight
        {QPalette::Active, QPalette::HighlightedText}, // highlighted text
        {QPalette::Active, QPalette::Button},          // button face
        {QPalette::Active, QPalette::Dark},            // button shadow
        {QPalette::Disabled, QPalette::Text},          // grey text
        {QPalette::Active, QPalette::ButtonText},      // button text
        {QPalette::Inactive, QPalette::WindowText},    // inactive caption text
        {QPalette::Active, QPalette::Light},           // button highlight
        {QPalette::Active, QPalette::Shadow},          // 3D dark shadow
        {QPalette::Active, QPalette::Midlight},        // 3D light
        {QPalette::Active, QPalette::ToolTipText},     // info text
        {QPalette::Active, QPalette::ToolTipBase},     // info background
    }};
    const auto index = static_cast<std::size_t>(*number);
    if (index >= roles.size())
        return std::nullopt;
    return palette.color(roles[index].group, roles[index].role);
}

void ColorSwatchWidget::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        const QRect inside = contentsRect();
        if (const auto color = screenColor(m_model.color(), palette())) {
            painter.fillRect(inside, *color);
        } else {
            // No colour: the panel's face crossed out.
            painter.fillRect(inside, palette().color(QPalette::Button));
            painter.setPen(QPen(palette().color(QPalette::Dark), 1));
            painter.drawLine(inside.topLeft(), inside.bottomRight());
            painter.drawLine(inside.bottomLeft(), inside.topRight());
        }
        // Given the focus from the findings list: a dotted frame, in the colour that stands out from the swatch's.
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            painter.drawRect(inside.adjusted(1, 1, -2, -2));
        }
    }
    QFrame::paintEvent(event);
}

void ColorSwatchWidget::keyPressEvent(QKeyEvent* event) {
    // With the focus, the keys that press a button open the colour dialog as a click does.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_model.click();
        return;
    }
    QFrame::keyPressEvent(event);
}

void ColorSwatchWidget::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
}

void ColorSwatchWidget::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}

void ColorSwatchWidget::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_model.click();
}

} // namespace vintrel
