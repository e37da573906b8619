// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/announcements.h"
#include "core/menu/menunode.h"
#include "core/menu/nodepool.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

namespace vintrel {

// Told before and after every change so that a view model can translate it one to one, in the order
// Announcements gives.
// A null parent stands for the top level. All methods default to doing nothing.
class MenuTreeObserver {
public:
    virtual ~MenuTreeObserver() = default;
    virtual void nodeAboutToBeInserted(MenuNode* /*parent*/, int /*row*/) {}
    virtual void nodeInserted(MenuNode* /*node*/) {}
    virtual void nodeAboutToBeRemoved(MenuNode* /*parent*/, int /*row*/) {}
    virtual void nodeRemoved() {}
    // destinationRow counts in the destination's children before the node is taken out, as
    // QAbstractItemModel::beginMoveRows expects it.
    virtual void nodeAboutToBeMoved(MenuNode* /*node*/, MenuNode* /*destinationParent*/, int /*destinationRow*/) {}
    virtual void nodeMoved(MenuNode* /*node*/) {}
    virtual void treeAboutToBeReset() {}
    virtual void treeReset() {}
    virtual void nodeTextChanged(MenuNode* /*node*/) {}
};

// A block of nodes taken out of a tree. It holds a share of the space its nodes may live in, so it stays valid
// wherever it is kept, whatever becomes of the tree.
class TakenBlock final {
public:
    TakenBlock() = default;
    MenuNode* node() const { return m_nodes.get(); }
    explicit operator bool() const { return m_nodes != nullptr; }

private:
    friend class MenuTree;
    std::shared_ptr<const void> m_space; // first, so that it outlives the nodes
    std::unique_ptr<MenuNode> m_nodes;
};

// The menu tree: an ordered forest of menu items, addressed by node or by absolute index (pre-order
// position from 0). Node at index and absolute index are O(1) between structural changes; the order is
// rebuilt lazily, iteratively, after a change.
class MenuTree final {
public:
    MenuTree();
    ~MenuTree();
    MenuTree(const MenuTree&) = delete;
    MenuTree& operator=(const MenuTree&) = delete;

    using Heard = Announcements<MenuTreeObserver, MenuTree>;
    // Where views subscribe: only through a tree they may change, so that a const tree tells no one new.
    Heard& announcements() { return m_heard; }
    // Room for `nodes` more nodes, before many are added.
    void reserve(qsizetype nodes);
    // Keeps `bytes` until the tree is next cleared, so that nodes can borrow their texts from them.
    QByteArrayView keepBytes(QByteArray bytes);

    // --- queries
    int count() const;
    int topLevelCount() const { return static_cast<int>(m_roots.size()); }
    MenuNode* topLevel(int row) const { return m_roots[static_cast<std::size_t>(row)].get(); }
    // Raises "Ungültiger Index" for i < 0 or i >= count().
    MenuNode* nodeAt(int index) const;
    // -1 for no node.
    int absoluteIndex(const MenuNode* node) const;
    // Last absolute index of the node's block (the node and everything below it).
    int blockEnd(const MenuNode* node) const;
    // True when y is a proper ancestor of x.
    static bool liesBelow(const MenuNode* x, const MenuNode* y);

    // --- changes
    // New node as last child of s's parent, or as last top-level item when s is null or top-level.
    MenuNode* addSibling(MenuNode* s, const QString& text);
    // The same with the text in Windows-1252, for reading a file without a text per line. A borrowed text
    // must lie in bytes given to keepBytes: the node points into them instead of holding a copy.
    MenuNode* addSiblingBytes(MenuNode* s, QByteArrayView windows1252, TextStorage storage = TextStorage::Copy);
    // New node as last child of p, or as last top-level item when p is null.
    MenuNode* addChild(MenuNode* p, const QString& text);
    MenuNode* addChildBytes(MenuNode* p, QByteArrayView windows1252, TextStorage storage = TextStorage::Copy);
    // n with its block becomes the sibling directly before d; nothing when d lies below n (or is n).
    void moveBefore(MenuNode* n, MenuNode* d);
    // n with its block becomes the sibling directly after d; nothing when d lies below n (or is n).
    void moveAfter(MenuNode* n, MenuNode* d);
    // n with its block becomes the last top-level item.
    void moveToEnd(MenuNode* n);
    // Removes n with its block.
    void remove(MenuNode* n);
    void clear();
    void setText(MenuNode* node, const QString& text);

    // --- for taking a change back
    // Takes n with its block out as remove() does, but hands it over instead of destroying it.
    TakenBlock take(MenuNode* n);
    // Puts a block taken before back in as child `row` of `parent` (of the top level when null).
    MenuNode* put(MenuNode* parent, int row, TakenBlock block);
    // n with its block becomes child `row` of `parent`, counted after the move; nothing when parent lies below n.
    void moveTo(MenuNode* n, MenuNode* parent, int row);
    // Every node of a tree with the pool they live in, outside any tree.
    struct Contents {
        NodePool pool; // first, so that it outlives the nodes
        std::vector<std::unique_ptr<MenuNode>> roots;
        int count = 0;
    };
    // The tree's nodes and `contents` change places; the view hears a reset.
    void swapContents(Contents& contents);
    // The tree's nodes, handed over; the tree is then empty.
    Contents takeContents() {
        Contents contents;
        swapContents(contents);
        return contents;
    }

    // Many changes in a row (reading an outline): its listeners hear one reset at the end instead of
    // every single change. Nests. Nodes added meanwhile come from the tree's pool.
    void beginBulk();
    void endBulk();

    // --- structure queries by absolute index
    bool isSubItem(int i) const;
    int parentIndex(int i) const;
    bool isFirst(int i) const { return i == 0; }
    bool isLast(int i) const { return count() == i + 1; }
    bool isLastBlock(int i) const;

private:
    std::vector<std::unique_ptr<MenuNode>>& siblingsOf(MenuNode* parent);
    void ensureOrder() const;
    void invalidateOrder();
    // Single changes are told, except while a bulk change runs.
    bool tellsEachChange() const { return m_bulkDepth == 0; }
    MenuNode* insertLast(MenuNode* parent, QByteArrayView text, TextStorage storage);
    void relocate(MenuNode* n, MenuNode* newParent, int destinationRow);
    int blockSize(const MenuNode* node) const;
    static void renumber(std::vector<std::unique_ptr<MenuNode>>& siblings, int from);

    // Before the nodes, so that it outlives them.
    NodePool m_pool;
    std::vector<std::unique_ptr<MenuNode>> m_roots;
    Heard m_heard;
    int m_count = 0;
    int m_bulkDepth = 0;
    mutable bool m_orderValid = true;
    mutable std::vector<MenuNode*> m_order;
};

} // namespace vintrel
