// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/controls.h"

#include <QAbstractItemModel>

namespace vintrel {

// Shows the menu tree to a QTreeView. It holds no data of its own: every change the tree announces
// becomes the matching begin/end pair, so the view is never rebuilt as a whole for a single change. It listens to the
// tree, whose changes `treeHeard` tells, and to the form's tree view for the selection and the expanded items; the
// tree view listens from before, so its selection follows a change only once the model has ended it.
class MenuTreeModel final : public QAbstractItemModel, private MenuTreeObserver, private TreeViewObserver {
    Q_OBJECT
public:
    MenuTreeModel(TreeView& view, MenuTree::Heard& treeHeard, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QModelIndex indexOf(const MenuNode* node) const;
    static MenuNode* nodeOf(const QModelIndex& index);

Q_SIGNALS:
    void expansionChanged(const QModelIndex& index, bool expanded);
    void selectedNodeChanged(const QModelIndex& index);
    void nodeMovedTo(const QModelIndex& index);

private:
    void nodeAboutToBeInserted(MenuNode* parent, int row) override;
    void nodeInserted(MenuNode* node) override;
    void nodeAboutToBeRemoved(MenuNode* parent, int row) override;
    void nodeRemoved() override;
    void nodeAboutToBeMoved(MenuNode* node, MenuNode* destinationParent, int destinationRow) override;
    void nodeMoved(MenuNode* node) override;
    void treeAboutToBeReset() override;
    void treeReset() override;
    void nodeTextChanged(MenuNode* node) override;
    void nodeExpansionChanged(MenuNode* node, bool expanded) override;
    void selectionChanged(MenuNode* selected) override;

    const MenuTree& m_tree;
    bool m_moving = false;
    Subscription m_treeListening;
    Subscription m_viewListening;
};

} // namespace vintrel
