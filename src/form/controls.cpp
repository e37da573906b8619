// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/controls.h"

#include "core/menu/menutree.h"
#include "core/project/integertext.h"

#include <algorithm>
#include <utility>

namespace vintrel {

namespace {

// Keeps the state of the form's controls and tells others when it changes. Value setters such as
// EditField::setText() return early on an equal value; otherwise they store it, call the binding
// through notify() and then fire the event, so handlers find both the state and the binding's side
// up to date. TreeView and TextArea refer to a menu tree and a line list kept elsewhere and
// subscribe to their changes. TreeView prepares in the calls before a change what it applies in
// those after it, so that its selection and expanded nodes do not outlive the nodes.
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

// Only the binding is told: onChange does not fire here, even when the index changes with the
// items.
void ChoiceBox::setItems(QStringList items, int index) {
    if (items == m_items && index == m_index)
        return;
    m_items = std::move(items);
    // With three items, 7 becomes 2 and -1 becomes 0; an empty list gives -1 whatever was asked
    // for.
    m_index = std::clamp(index, m_items.isEmpty() ? -1 : 0, static_cast<int>(m_items.size()) - 1);
    notify();
}

// An index out of range is ignored, not clamped, so -1 cannot clear the choice.
void ChoiceBox::setIndex(int index) {
    if (index < 0 || index >= m_items.size() || index == m_index)
        return;
    m_index = index;
    notify();
    fire(onChange);
}

SpinBox::SpinBox(QString name, int minValue, int maxValue)
    : EditField(std::move(name)), m_min(minValue), m_max(maxValue) {
    setText(QString::number(m_min));
}

// A text that is no number counts as 0, even where 0 is out of range. With bounds 5 and 50, a step
// of 1 from such a text gives 1, which setValue() raises to 5.
int SpinBox::value() const { return parseInteger(text()).value_or(0); }

void SpinBox::setValue(std::int64_t value) { setText(QString::number(std::clamp<std::int64_t>(value, m_min, m_max))); }

// Added in 64 bits, so a step beyond the range of int reaches the clamp in setValue() without
// overflowing.
void SpinBox::step(int delta) { setValue(std::int64_t{value()} + delta); }

void SpinBox::focusLost() {
    // A text that is no number stays as it is; only a number out of range is pulled back.
    const auto number = parseInteger(text());
    // With bounds 1 and 99, "120" becomes "99".
    if (number && (*number < m_min || *number > m_max))
        setValue(*number);
}

// Judges one character without its place, so "1+-" can be typed; whether the text is a number
// shows only when it is parsed.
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

// The text stays as it is, even if it is not among the new items, and onChange does not fire.
void ComboBox::setItems(QStringList items) {
    m_items = std::move(items);
    notify();
}

void ComboBox::pick(int index) {
    if (index < 0 || index >= m_items.size())
        return;
    // A copy, since a handler called by setText() may replace the items.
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

TreeView::TreeView(QString name, const MenuTree& tree, MenuTree::Heard& treeHeard)
    : Control(std::move(name)), m_tree(tree), m_listening(treeHeard.subscribe(*this)) {}

// Null clears the selection. The observers hear of it before onSelectionChanged fires.
void TreeView::select(MenuNode* node) {
    if (node == m_selected)
        return;
    m_selected = node;
    m_heard.after(&TreeViewObserver::selectionChanged, node);
    fire(onSelectionChanged);
}

bool TreeView::isExpanded(const MenuNode* node) const {
    return std::find(m_expanded.begin(), m_expanded.end(), node) != m_expanded.end();
}

void TreeView::setExpanded(MenuNode* node, bool expanded) {
    if (isExpanded(node) == expanded)
        return;
    if (expanded)
        m_expanded.push_back(node);
    else
        std::erase(m_expanded, node);
    m_heard.after(&TreeViewObserver::nodeExpansionChanged, node, expanded);
}

// Called while the node still hangs in the tree, as finding its siblings and what lies below it
// needs the links. The new selection is chosen here and made in nodeRemoved().
void TreeView::nodeAboutToBeRemoved(MenuNode* parent, int row) {
    MenuNode* node = parent ? parent->child(row) : m_tree.topLevel(row);
    m_selectionMoves = m_selected && (m_selected == node || MenuTree::liesBelow(m_selected, node));
    if (m_selectionMoves) {
        const int last = (parent ? parent->childCount() : m_tree.topLevelCount()) - 1;
        auto sibling = [&](int r) { return parent ? parent->child(r) : m_tree.topLevel(r); };
        // Of three siblings, removing row 0 or 1 selects the one after it, and removing row 2
        // selects row 1. An only child leaves the selection to its parent, which is null at the
        // top level.
        m_selectionAfterRemoval = row < last ? sibling(row + 1) : row > 0 ? sibling(row - 1) : parent;
    }
    // A removed node may be destroyed, and a new one may later take its address.
    std::erase_if(m_expanded, [node](const MenuNode* x) { return x == node || MenuTree::liesBelow(x, node); });
}

void TreeView::nodeRemoved() {
    if (m_selectionMoves) {
        // Cleared first, because handlers called by select() may remove another node and set it
        // anew.
        m_selectionMoves = false;
        select(m_selectionAfterRemoval);
    }
}

// Noted now, because after the move the node names only its new parent.
void TreeView::nodeAboutToBeMoved(MenuNode* node, MenuNode*, int) { m_movedFrom = node->parent(); }

void TreeView::nodeMoved(MenuNode* node) {
    MenuNode* parent = node->parent();
    if (parent)
        setExpanded(parent, true);
    // A parent that lost its last child is folded, so it would not reappear expanded when it gets
    // children again. A move within one parent leaves it open.
    if (m_movedFrom && m_movedFrom != parent && !m_movedFrom->hasChildren())
        setExpanded(m_movedFrom, false);
    m_movedFrom = nullptr;
}

// Here m_selectionMoves records that there was a selection to lose; nobody is told until
// treeReset().
void TreeView::treeAboutToBeReset() {
    // The old nodes may be gone before the reset ends.
    m_selectionMoves = m_selected != nullptr;
    m_selected = nullptr;
    m_expanded.clear();
}

// select(nullptr) would return early, since the selection is already null, so the observers and
// the event are called directly.
void TreeView::treeReset() {
    if (m_selectionMoves) {
        m_selectionMoves = false;
        m_heard.after(&TreeViewObserver::selectionChanged, nullptr);
        fire(onSelectionChanged);
    }
}

void TreeView::click() { fire(onClick); }

// The edit function keeps a reference to the lines, so they must outlive the area. Setting
// m_ownLines is what makes setLines() work; an area built with an edit function of its own ignores
// that call.
TextArea::TextArea(QString name, LineList& lines)
    : TextArea(
          std::move(name), std::as_const(lines), lines.announcements(),
          [&lines](int first, int count, const QStringList& edited) { lines.replaceRange(first, count, edited); }) {
    m_ownLines = &lines;
}

TextArea::TextArea(QString name, const LineList& lines, LineList::Heard& heard, Edit edit)
    : Control(std::move(name)), m_lines(lines), m_heard(heard), m_edit(std::move(edit)),
      m_listening(heard.subscribe(*this)) {}

void TextArea::linesEdited(int first, int count, const QStringList& lines, bool finalLineBreak) {
    m_edit(first, count, lines);
    // After the change, which counts as one made by code.
    m_finalLineBreak = finalLineBreak;
}

void TextArea::setLines(const QStringList& lines) {
    if (m_ownLines)
        m_ownLines->setLines(lines);
}

// Chopping two characters counts on the list's text ending its last line with a two-character line
// break.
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

// Only the pointer is kept, so the page must live for as long as it is the active one.
void PageControl::setActivePage(Page* page) {
    if (m_active == page)
        return;
    m_active = page;
    notify();
}

} // namespace vintrel
