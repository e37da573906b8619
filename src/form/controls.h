// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/menu/linelist.h"
#include "core/menu/menutree.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace vintrel {

// An event of a control. The window's UI map connects it to a handler; an unconnected event does nothing.
using Event = std::function<void()>;

// What every control model shares: its name (also its widget's objectName), its enabled state, and the binding
// that a widget registers to hear of every change of the model's state.
class Control {
public:
    explicit Control(QString name) : m_name(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return m_name; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void setBinding(std::function<void()> binding) { m_binding = std::move(binding); }

protected:
    void notify() const;

private:
    QString m_name;
    bool m_enabled = true;
    std::function<void()> m_binding;
};

// Single-line edit field. Its change event fires after every real change of the text, whoever made it;
// setting the text that is already there fires nothing.
class EditField : public Control {
public:
    using Control::Control;

    const QString& text() const { return m_text; }
    void setText(const QString& text);

    Event onChange;

private:
    QString m_text;
};

// Spin box: a text, read as a number only when asked. Setting a value or stepping clamps into the range;
// a typed text out of range stays until the focus leaves.
class SpinBox : public EditField {
public:
    SpinBox(QString name, int minValue, int maxValue);

    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    // The text read as a whole number; 0 for a text that is no number. Not clamped.
    int value() const;
    void setValue(std::int64_t value);
    void step(int delta);
    void focusLost();

    // Typed characters the box takes; everything else is refused with a beep.
    static bool acceptsTypedChar(QChar c, QChar decimalSeparator);

private:
    int m_min;
    int m_max;
};

// Two-state check box. A user click toggles and then fires; code fires only on a real change, after the
// new state is in place.
class CheckBox : public Control {
public:
    explicit CheckBox(QString name, bool checked = false) : Control(std::move(name)), m_checked(checked) {}

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    void click();

    Event onClick;

private:
    bool m_checked;
};

// Editable combo box: an edit field with an item list. Filling the list fires nothing; picking an item
// replaces the text and fires the change event.
class ComboBox : public EditField {
public:
    using EditField::EditField;

    const QStringList& items() const { return m_items; }
    void setItems(QStringList items);
    void pick(int index);

private:
    QStringList m_items;
};

// Combo box without an edit field: one of its entries is chosen. Choosing another entry, by the user or in code,
// fires the change event; filling the list fires nothing.
class ChoiceBox : public Control {
public:
    using Control::Control;

    const QStringList& items() const { return m_items; }
    // The entries and the one chosen, at once.
    void setItems(QStringList items, int index);
    int index() const { return m_index; }
    void setIndex(int index);

    Event onChange;

private:
    QStringList m_items;
    int m_index = -1;
};

// Panel used as a colour swatch. Holds any 32-bit colour value; clicking it fires its click event, a real
// change of its colour its change event.
class ColorSwatch : public Control {
public:
    explicit ColorSwatch(QString name, std::int32_t color = 0) : Control(std::move(name)), m_color(color) {}

    std::int32_t color() const { return m_color; }
    void setColor(std::int32_t color);
    void click();

    Event onClick;
    Event onChange;

private:
    std::int32_t m_color;
};

// Tool button or push button. A disabled button runs nothing.
class Button : public Control {
public:
    Button(QString name, bool enabled) : Control(std::move(name)) { setEnabled(enabled); }

    void click();

    Event onClick;
};

// Hears what the tree view adds to the tree's own changes: which item is selected and which are expanded. A view
// of the tree hears the tree's changes from the tree itself.
class TreeViewObserver {
public:
    virtual ~TreeViewObserver() = default;
    virtual void nodeExpansionChanged(MenuNode* /*node*/, bool /*expanded*/) {}
    virtual void selectionChanged(MenuNode* /*selected*/) {}
};

// The tree view over the menu tree. Selecting (mouse or keyboard) runs no handler; a mouse click in the
// view, after it has selected what it hit, fires the click event.
// The tree view's model: the menu as the document holds it, with what only the window knows about it: the
// selected item and the expanded ones. It listens to the tree from the moment it is made, so that it hears a change
// before every view made after it and is told the change is done after them: the selection stays on a living node
// only once every view has the change. When the selected block is removed, the next sibling, else the previous one,
// else the parent becomes selected. A node that receives a moved item is expanded, one that loses its last child is
// collapsed.
class TreeView : public Control, private MenuTreeObserver {
public:
    TreeView(QString name, const MenuTree& tree, MenuTree::Heard& treeHeard);

    const MenuTree& tree() const { return m_tree; }
    using Heard = Announcements<TreeViewObserver, TreeView>;
    Heard& announcements() { return m_heard; }

    MenuNode* selected() const { return m_selected; }
    void select(MenuNode* node);
    bool isExpanded(const MenuNode* node) const;
    void click();

    Event onClick;
    // After every change of the selected node, whoever made it: the user's keys, mouse or code.
    Event onSelectionChanged;

private:
    void nodeAboutToBeRemoved(MenuNode* parent, int row) override;
    void nodeRemoved() override;
    void nodeAboutToBeMoved(MenuNode* node, MenuNode* destinationParent, int destinationRow) override;
    void nodeMoved(MenuNode* node) override;
    void treeAboutToBeReset() override;
    void treeReset() override;
    void setExpanded(MenuNode* node, bool expanded);

    const MenuTree& m_tree;
    Heard m_heard;
    MenuNode* m_selected = nullptr;
    // Few: only items that received a moved item.
    std::vector<const MenuNode*> m_expanded;
    // Between the two halves of a removal, a move or a reset.
    MenuNode* m_selectionAfterRemoval = nullptr;
    bool m_selectionMoves = false;
    MenuNode* m_movedFrom = nullptr;
    Subscription m_listening;
};

// Multi-line text area showing a list of lines that lives elsewhere, as the tree view shows the tree.
class TextArea : public Control, private LineListObserver {
public:
    // The user changed lines [first, first + count) of the widget into `lines`.
    using Edit = std::function<void(int first, int count, const QStringList& lines)>;

    // Over lines the form owns and changes.
    TextArea(QString name, LineList& lines);
    // Over lines the document owns, whose changes `heard` tells: what the user types goes to `edit`, which hands it
    // to the document.
    TextArea(QString name, const LineList& lines, LineList::Heard& heard, Edit edit);

    const LineList& lines() const { return m_lines; }
    // Where the widget's binding subscribes to the lines' changes.
    LineList::Heard& announcements() { return m_heard; }

    // The user changed lines [first, first + count) of the widget into `lines`, and the text now ends with a line
    // break or not: only those lines are handed over. The lines cannot tell whether the text ended with a line
    // break; the text area remembers it.
    void linesEdited(int first, int count, const QStringList& lines, bool finalLineBreak);
    // Code that replaces the whole text does it here, so that every line is followed by a line break again.
    // Only for lines the form owns.
    void setLines(const QStringList& lines);
    // The text as it stands: every line followed by CR LF, except a last line the user left without a break.
    QString text() const;

private:
    // A change by code rewrites the text, every line followed by its break again.
    void linesReplaced(int, int, int) override { m_finalLineBreak = true; }
    void linesReset() override { m_finalLineBreak = true; }

    const LineList& m_lines;
    LineList::Heard& m_heard;
    LineList* m_ownLines = nullptr;
    Edit m_edit;
    bool m_finalLineBreak = true;
    Subscription m_listening;
};

// A page of the page control; only its tab can be hidden.
class Page : public Control {
public:
    using Control::Control;

    bool isTabVisible() const { return m_tabVisible; }
    void setTabVisible(bool visible);

private:
    bool m_tabVisible = true;
};

} // namespace vintrel

namespace vintrel {

// The page control: which page is shown.
class PageControl : public Control {
public:
    PageControl(QString name, std::vector<Page*> pages) : Control(std::move(name)), m_pages(std::move(pages)) {}

    const std::vector<Page*>& pages() const { return m_pages; }
    Page* activePage() const { return m_active; }
    void setActivePage(Page* page);

private:
    std::vector<Page*> m_pages;
    Page* m_active = nullptr;
};

} // namespace vintrel
