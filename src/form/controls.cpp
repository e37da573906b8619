// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/controls.h"

#include "core/menu/menutree.h"
#include "core/project/integertext.h"

#include <algorithm>

namespace vintrel {

namespace {

void fire(const Event& event) {
    if (event)
        event();
}

} // namespace

void Control::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    notify();
}

void Control::notify() const {
    if (m_binding)
        m_binding();
}

void EditField::setText(const QString& text) {
    if (m_text == text)
        return;
    m_text = text;
    notify();
    fire(onChange);
}

SpinBox::SpinBox(QString name, int minValue, int maxValue)
    : EditField(std::move(name)), m_min(minValue), m_max(maxValue) {
    setText(QString::number(m_min));
}

int SpinBox::value() const { return texttoint(text()).value_or(0); }

void SpinBox::setValue(std::int64_t value) { setText(QString::number(std::clamp<std::int64_t>(value, m_min, m_max))); }

void SpinBox::step(int delta) { setValue(std::int64_t{value()} + delta); }

void SpinBox::focusLost() {
    // A text that is no number stays as it is; only a number out of range is pulled back.
    const auto number = texttoint(text());
    if (number && (*number < m_min || *number > m_max))
        setValue(*number);
}

bool SpinBox::acceptsTypedChar(QChar c, QChar decimalSeparator) {
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == decimalSeparator;
}

void CheckBox::setChecked(bool checked) {
    if (m_checked == checked)
        return;
    m_checked = checked;
    notify();
    fire(onClick);
}

void CheckBox::click() {
    m_checked = !m_checked;
    notify();
    fire(onClick);
}

void ComboBox::setItems(QStringList items) {
    m_items = std::move(items);
    notify();
}

void ComboBox::pick(int index) {
    if (index < 0 || index >= m_items.size())
        return;
    const QString item = m_items.at(index);
    if (item == text()) {
        // Picking the entry already shown is still a pick.
        fire(onChange);
        return;
    }
    setText(item);
}

void ColorSwatch::setColor(std::int32_t color) {
    if (m_color == color)
        return;
    m_color = color;
    notify();
    fire(onChange);
}

void ColorSwatch::click() { fire(onClick); }

void Button::click() {
    if (isEnabled())
        fire(onClick);
}

void TreeView::select(MenuNode* node) { m_tree.setSelected(node); }

void TreeView::click() { fire(onClick); }

TextArea::TextArea(QString name, LineList& lines) : Control(std::move(name)), m_lines(lines) {
    // A change by code rewrites the text, every line followed by its break again.
    m_lines.setChangeListener([this] { m_finalLineBreak = true; });
}

void TextArea::setPendingText(std::function<QString()> pull) {
    if (onEdit)
        onEdit();
    m_lines.setPendingText([this, pull = std::move(pull)] {
        QString text = pull();
        m_finalLineBreak = text.isEmpty() || text.endsWith(u'\n') || text.endsWith(u'\r');
        return text;
    });
}

void TextArea::linesEdited(int first, int count, const QStringList& lines, bool finalLineBreak) {
    if (onLinesEdited)
        onLinesEdited(first, count, lines);
    else
        m_lines.replaceRange(first, count, lines);
    // After the change, which counts as one made by code.
    m_finalLineBreak = finalLineBreak;
}

void TextArea::setLines(const QStringList& lines) { m_lines.setLines(lines); }

QString TextArea::text() const {
    QString text = m_lines.text();
    if (!m_finalLineBreak && !text.isEmpty())
        text.chop(2);
    return text;
}

void Page::setTabVisible(bool visible) {
    if (m_tabVisible == visible)
        return;
    m_tabVisible = visible;
    notify();
}

} // namespace vintrel

namespace vintrel {

void PageControl::setActivePage(Page* page) {
    if (m_active == page)
        return;
    m_active = page;
    notify();
}

} // namespace vintrel
