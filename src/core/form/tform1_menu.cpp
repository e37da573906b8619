// Menu editing on the page "Menü": each command is one operation of the project, which keeps record line i
// describing the node with absolute index i; the form keeps the fields and the buttons.
#include "core/form/tform1.h"
#include "core/menu/relativeref.h"

namespace vintrel {

void TForm1::felderlehr(Control*) {
    const bool filled = !menuname.text().isEmpty() && !menulink.text().isEmpty();
    ToolButton2.setEnabled(filled);
    ToolButton3.setEnabled(filled);
    ToolButton10.setEnabled(filled);
}

void TForm1::menuclick(Control*) {
    const MenuTree& tree = m_project.menu();
    MenuNode* selected = tree.selected();
    if (!selected)
        return;
    const int i = tree.absoluteIndex(selected);
    const MenuEntry entry = m_project.entry(selected);
    menuname.setText(entry.name);
    menulink.setText(entry.link);
    linktarget.setText(entry.target);
    ToolButton7.setEnabled(!tree.isFirst(i));
    ToolButton8.setEnabled(!m_project.blockEndsMenu(i));
    const bool subItem = tree.isSubItem(i);
    ToolButton3.setEnabled(!subItem);
    ToolButton2.setEnabled(!subItem);
}

void TForm1::addmenu(Control*) {
    ToolButton5.setEnabled(true);
    m_project.addItem(m_project.menu().selected(), enteredItem());
}

void TForm1::addchildmenu(Control*) {
    MenuNode* selected = m_project.menu().selected();
    if (!selected)
        return;
    m_project.addSubItem(selected, enteredItem());
    ToolButton5.setEnabled(true);
}

void TForm1::editmenu(Control*) {
    MenuNode* selected = m_project.menu().selected();
    if (!selected)
        return;
    m_project.changeItem(selected, enteredItem());
}

void TForm1::delete_(Control*) {
    MenuNode* selected = m_project.menu().selected();
    if (!selected)
        return;
    m_project.removeItem(selected);
    if (m_project.menu().count() == 0) {
        ToolButton5.setEnabled(false);
        ToolButton7.setEnabled(false);
        ToolButton8.setEnabled(false);
        menuname.setText(QString());
        menulink.setText(QString());
        return;
    }
    menuclick(&TreeView1);
}

void TForm1::menuup(Control*) {
    const MenuTree& tree = m_project.menu();
    // Without a selection this raises "Ungültiger Index" before anything changes.
    if (!m_project.moveUp(tree.absoluteIndex(tree.selected())))
        return;
    ToolButton7.setEnabled(tree.absoluteIndex(tree.selected()) != 0);
    ToolButton8.setEnabled(true);
}

void TForm1::menudown(Control*) {
    const MenuTree& tree = m_project.menu();
    // Without a selection this raises "Ungültiger Index" before anything changes.
    if (!m_project.moveDown(tree.absoluteIndex(tree.selected())))
        return;
    ToolButton8.setEnabled(!m_project.blockEndsMenu(tree.absoluteIndex(tree.selected())));
    ToolButton7.setEnabled(true);
}

void TForm1::Button3Click(Control*) {
    if (!OpenDialog2.execute())
        return;
    menulink.setText(relativeReference(filename.text(), OpenDialog2.fileName()));
}

} // namespace vintrel
