// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/menutreemodel.h"

namespace vintrel {

// Shows the menu tree to Qt as a one-column item model without copying it: each valid index
// carries its node's pointer, and rows and texts are read from the nodes on demand. The tree
// announces a structural change before and after making it, and the handlers turn each pair into
// Qt's begin and end calls, so the two must stay matched. Selection and expansion, which Qt item
// models do not hold, go out as signals.
MenuTreeModel::MenuTreeModel(TreeView& view, MenuTree::Heard& treeHeard, QObject* parent)
    : QAbstractItemModel(parent), m_tree(view.tree()),
      m_treeListening(treeHeard.subscribe(static_cast<MenuTreeObserver&>(*this))),
      m_viewListening(view.announcements().subscribe(static_cast<TreeViewObserver&>(*this))) {}

MenuNode* MenuTreeModel::nodeOf(const QModelIndex& index) {
    return index.isValid() ? static_cast<MenuNode*>(index.internalPointer()) : nullptr;
}

// A null node becomes the invalid index, Qt's name for the root, so top-level nodes need no
// special case. The row is asked of the node now, so the index is good only until the structure
// changes.
QModelIndex MenuTreeModel::indexOf(const MenuNode* node) const {
    if (!node)
        return {};
    return createIndex(node->row(), 0, const_cast<MenuNode*>(node));
}

QModelIndex MenuTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    const MenuNode* p = nodeOf(parent);
    if (p)
        return row < p->childCount() ? createIndex(row, 0, p->child(row)) : QModelIndex();
    return row < m_tree.topLevelCount() ? createIndex(row, 0, m_tree.topLevel(row)) : QModelIndex();
}

QModelIndex MenuTreeModel::parent(const QModelIndex& child) const {
    const MenuNode* node = nodeOf(child);
    return node ? indexOf(node->parent()) : QModelIndex();
}

// By Qt's convention only column 0 has children.
int MenuTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    const MenuNode* p = nodeOf(parent);
    return p ? p->childCount() : m_tree.topLevelCount();
}

int MenuTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant MenuTreeModel::data(const QModelIndex& index, int role) const {
    const MenuNode* node = nodeOf(index);
    if (!node || role != Qt::DisplayRole)
        return {};
    return node->text();
}

Qt::ItemFlags MenuTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void MenuTreeModel::nodeAboutToBeInserted(MenuNode* parent, int row) { beginInsertRows(indexOf(parent), row, row); }

void MenuTreeModel::nodeInserted(MenuNode*) { endInsertRows(); }

void MenuTreeModel::nodeAboutToBeRemoved(MenuNode* parent, int row) { beginRemoveRows(indexOf(parent), row, row); }

void MenuTreeModel::nodeRemoved() { endRemoveRows(); }

// The destination row counts as before the move. For a node in row 1 under the same parent, 1 and
// 2 both mean its own place and are refused, while 3 moves it one down.
void MenuTreeModel::nodeAboutToBeMoved(MenuNode* node, MenuNode* destinationParent, int destinationRow) {
    // Qt refuses a move onto the node's own place; the tree then changes nothing either.
    m_moving =
        beginMoveRows(indexOf(node->parent()), node->row(), node->row(), indexOf(destinationParent), destinationRow);
}

// Ending a move Qt refused would break the model's bookkeeping, hence the flag. The signal follows
// in either case, after the end call, with the index of the node's present row.
void MenuTreeModel::nodeMoved(MenuNode* node) {
    if (m_moving)
        endMoveRows();
    m_moving = false;
    Q_EMIT nodeMovedTo(indexOf(node));
}

void MenuTreeModel::treeAboutToBeReset() { beginResetModel(); }

void MenuTreeModel::treeReset() { endResetModel(); }

void MenuTreeModel::nodeTextChanged(MenuNode* node) {
    const QModelIndex index = indexOf(node);
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole});
}

void MenuTreeModel::nodeExpansionChanged(MenuNode* node, bool expanded) {
    Q_EMIT expansionChanged(indexOf(node), expanded);
}

// No selection arrives as null and goes out as an invalid index.
void MenuTreeModel::selectionChanged(MenuNode* selected) { Q_EMIT selectedNodeChanged(indexOf(selected)); }

} // namespace vintrel
