// Menu editing on the page "Menü". Every command changes the menu tree and the record list together, so
// that record line i keeps describing the node with absolute index i.
#include "core/form/tform1.h"
#include "core/menu/fields.h"
#include "core/menu/relativeref.h"

namespace vintrel {

namespace {

QString recordLine(const QString& name, const QString& link, const QString& target, const QString& flag) {
    return name + u';' + link + u';' + target + u';' + flag;
}

} // namespace

void TForm1::felderlehr(Control*) {
    const bool filled = !menuname.text().isEmpty() && !menulink.text().isEmpty();
    ToolButton2.setEnabled(filled);
    ToolButton3.setEnabled(filled);
    ToolButton10.setEnabled(filled);
}

void TForm1::menuclick(Control*) {
    MenuNode* selected = m_menuTree.selected();
    if (!selected)
        return;
    const int i = m_menuTree.absoluteIndex(selected);
    menuname.setText(selected->text());
    menulink.setText(gettocken(2, records().at(i)));
    linktarget.setText(gettocken(3, records().at(i)));
    ToolButton7.setEnabled(!m_menuTree.isfirst(i));
    ToolButton8.setEnabled(!(m_menuTree.islast(i) || m_menuTree.islastparent(i)));
    const bool subItem = m_menuTree.ischild(i);
    ToolButton3.setEnabled(!subItem);
    ToolButton2.setEnabled(!subItem);
}

void TForm1::addmenu(Control*) {
    ToolButton5.setEnabled(true);
    MenuNode* node = m_menuTree.addSibling(m_menuTree.selected(), menuname.text());
    records().insert(m_menuTree.absoluteIndex(node),
                     recordLine(menuname.text(), menulink.text(), linktarget.text(), QStringLiteral("no")));
}

void TForm1::addchildmenu(Control*) {
    MenuNode* selected = m_menuTree.selected();
    if (!selected)
        return;
    MenuNode* node = m_menuTree.addChild(selected, menuname.text());
    records().insert(m_menuTree.absoluteIndex(node),
                     recordLine(menuname.text(), menulink.text(), linktarget.text(), QStringLiteral("yes")));
    // The item keeps its own link and target: they come back into use once its sub-items are gone.
    const int i = m_menuTree.absoluteIndex(selected);
    const QString own = records().at(i);
    records().replace(i, recordLine(selected->text(), gettocken(2, own), gettocken(3, own), QStringLiteral("no")));
    ToolButton5.setEnabled(true);
}

void TForm1::editmenu(Control*) {
    MenuNode* selected = m_menuTree.selected();
    if (!selected)
        return;
    records().replace(m_menuTree.absoluteIndex(selected),
                      recordLine(menuname.text(), menulink.text(), linktarget.text(),
                                 selected->hasChildren() ? QStringLiteral("yes") : QStringLiteral("no")));
    m_menuTree.setText(selected, menuname.text());
}

void TForm1::delete_(Control*) {
    MenuNode* selected = m_menuTree.selected();
    if (!selected)
        return;
    const int i = m_menuTree.absoluteIndex(selected);
    records().removeRange(i, m_menuTree.blockEnd(selected) - i + 1);
    m_menuTree.remove(selected);
    if (m_menuTree.count() == 0) {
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
    const int a = m_menuTree.absoluteIndex(m_menuTree.selected());
    up(a);
    if (a == 0)
        return;
    ToolButton7.setEnabled(m_menuTree.absoluteIndex(m_menuTree.selected()) != 0);
    ToolButton8.setEnabled(true);
}

void TForm1::up(int a) {
    MenuNode* node = m_menuTree.nodeAt(a);
    if (a == 0)
        return;
    MenuNode* before = m_menuTree.nodeAt(a - 1);
    records().move(a - 1, m_menuTree.blockEnd(node));
    m_menuTree.moveBefore(node, before);
}

void TForm1::menudown(Control*) {
    const int a = m_menuTree.absoluteIndex(m_menuTree.selected());
    // Without a selection this raises "Ungültiger Index" before anything changes.
    m_menuTree.nodeAt(a);
    const bool blockEndsTree = m_menuTree.islast(a) || m_menuTree.islastparent(a);
    down(a);
    if (blockEndsTree)
        return;
    const int moved = m_menuTree.absoluteIndex(m_menuTree.selected());
    ToolButton8.setEnabled(!(m_menuTree.islast(moved) || m_menuTree.islastparent(moved)));
    ToolButton7.setEnabled(true);
}

void TForm1::down(int a) {
    MenuNode* node = m_menuTree.nodeAt(a);
    if (m_menuTree.islast(a) || m_menuTree.islastparent(a))
        return;
    const int e = m_menuTree.blockEnd(node);
    if (e == a) {
        records().move(a, a + 1);
        // Into the next item's block when it has one, else right after it at its level: a sub-item that
        // swaps with its sibling stays under its parent.
        MenuNode* next = m_menuTree.nodeAt(a + 1);
        if (next->hasChildren())
            m_menuTree.moveBefore(node, m_menuTree.nodeAt(a + 2));
        else
            m_menuTree.moveAfter(node, next);
        return;
    }
    MenuNode* next = m_menuTree.nodeAt(e + 1);
    const int f = m_menuTree.blockEnd(next);
    records().moveRange(e + 1, f - e, a);
    m_menuTree.moveBefore(next, node);
}

void TForm1::Button3Click(Control*) {
    if (!OpenDialog2.execute())
        return;
    menulink.setText(relativeReference(filename.text(), OpenDialog2.fileName()));
}

} // namespace vintrel
