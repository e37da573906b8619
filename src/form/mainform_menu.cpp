// SPDX-License-Identifier: GPL-3.0-or-later
// Menu editing on the page "Menü": each command is one operation of the project, which keeps record line i
// describing the node with absolute index i; the form keeps the fields and the buttons.
#include "core/menu/relativeref.h"
#include "form/mainform.h"

namespace vintrel {

void MainForm::updateAddButtons() {
    const bool filled = !itemName.text().isEmpty() && !itemLink.text().isEmpty();
    addItemButton.setEnabled(filled);
    addSubItemButton.setEnabled(filled);
    changeItemButton.setEnabled(filled);
}

void MainForm::showSelectedItem() {
    const MenuTree& tree = m_project.menu();
    MenuNode* selected = menuTreeView.selected();
    if (!selected)
        return;
    const int i = tree.absoluteIndex(selected);
    const MenuEntry entry = m_project.entry(selected);
    itemName.setText(entry.name);
    itemLink.setText(entry.link);
    itemTarget.setText(entry.target);
    moveUpButton.setEnabled(!tree.isFirst(i));
    moveDownButton.setEnabled(!m_project.blockEndsMenu(i));
    const bool subItem = tree.isSubItem(i);
    addSubItemButton.setEnabled(!subItem);
    addItemButton.setEnabled(!subItem);
}

void MainForm::addItem() {
    deleteItemButton.setEnabled(true);
    m_project.addItem(menuTreeView.selected(), enteredItem());
}

void MainForm::addSubItem() {
    MenuNode* selected = menuTreeView.selected();
    if (!selected)
        return;
    m_project.addSubItem(selected, enteredItem());
    deleteItemButton.setEnabled(true);
}

void MainForm::changeItem() {
    MenuNode* selected = menuTreeView.selected();
    if (!selected)
        return;
    m_project.changeItem(selected, enteredItem());
}

void MainForm::deleteItem() {
    MenuNode* selected = menuTreeView.selected();
    if (!selected)
        return;
    m_project.removeItem(selected);
    if (m_project.menu().count() == 0) {
        deleteItemButton.setEnabled(false);
        moveUpButton.setEnabled(false);
        moveDownButton.setEnabled(false);
        itemName.setText(QString());
        itemLink.setText(QString());
        return;
    }
    showSelectedItem();
}

void MainForm::moveUp() {
    const MenuTree& tree = m_project.menu();
    // Without a selection this raises "Ungültiger Index" before anything changes.
    if (!m_project.moveUp(tree.absoluteIndex(menuTreeView.selected())))
        return;
    moveUpButton.setEnabled(tree.absoluteIndex(menuTreeView.selected()) != 0);
    moveDownButton.setEnabled(true);
}

void MainForm::moveDown() {
    const MenuTree& tree = m_project.menu();
    // Without a selection this raises "Ungültiger Index" before anything changes.
    if (!m_project.moveDown(tree.absoluteIndex(menuTreeView.selected())))
        return;
    moveDownButton.setEnabled(!m_project.blockEndsMenu(tree.absoluteIndex(menuTreeView.selected())));
    moveUpButton.setEnabled(true);
}

void MainForm::browseLink() {
    if (!openLinkDialog.execute())
        return;
    itemLink.setText(relativeReference(outputFile.text(), openLinkDialog.fileName()));
}

} // namespace vintrel
