#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace vintrel {

class MenuTree;

// Space for the nodes of a menu read in one go, taken from large blocks and given back all at once: a
// million nodes then cost neither a million allocations nor a million frees. A node removed before that
// leaves its space unused until the pool is released. The pool also keeps the bytes of the file the menu
// was read from, where its nodes find their texts.
class NodePool final {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    // The blocks stay where they are, so the nodes in them go along.
    NodePool(NodePool&&) noexcept = default;
    NodePool& operator=(NodePool&&) noexcept = default;
    void* allocate(std::size_t size);
    QByteArrayView keep(QByteArray bytes);
    bool keeps(QByteArrayView text) const;
    // Only once no node from the pool is left.
    void release();

private:
    std::vector<QByteArray> m_kept;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::byte* m_next = nullptr;
    std::size_t m_left = 0;
    std::size_t m_blockSize = 0;
};

// One menu item. Owned by its parent (or by the tree for top-level items); destroyed iteratively so
// that an outline nested a million levels deep cannot exhaust the stack.
class MenuNode final {
public:
    ~MenuNode();
    MenuNode(const MenuNode&) = delete;
    MenuNode& operator=(const MenuNode&) = delete;
    // A node from its tree's pool gives its space back with the whole pool.
    static void operator delete(MenuNode* node, std::destroying_delete_t);

    QString text() const;
    // The text in Windows-1252, which holds every text of the program (other characters become "?").
    QByteArrayView textBytes() const;
    MenuNode* parent() const { return m_parent; }
    int childCount() const { return m_children ? static_cast<int>(m_children->size()) : 0; }
    MenuNode* child(int row) const { return (*m_children)[static_cast<std::size_t>(row)].get(); }
    bool hasChildren() const { return m_children && !m_children->empty(); }
    MenuNode* lastChild() const { return hasChildren() ? m_children->back().get() : nullptr; }
    // Position among its siblings, or among the top-level items.
    int row() const { return m_row; }
    // Number of ancestors: 0 for a top-level item. O(depth).
    int depth() const;
    // Display state only: nothing but the tree view reads it.
    bool isExpanded() const { return m_expanded; }

private:
    friend class MenuTree;

    // Bytes after the node, in the node's own block.
    struct Room {
        qsizetype bytes;
    };
    static void* operator new(std::size_t size, Room room);
    static void operator delete(void* node, Room) { ::operator delete(node); }
    static void* operator new(std::size_t size, Room room, NodePool& pool);
    static void operator delete(void*, Room, NodePool&) {}

    // A node with the text (in Windows-1252) in the room after it: one block for both, from the pool when
    // one is given. A text in bytes the pool keeps stays where it is.
    static std::unique_ptr<MenuNode> make(QByteArrayView text, NodePool* pool = nullptr);
    MenuNode(qsizetype roomSize, bool pooled) : m_roomSize(roomSize), m_pooled(pooled) {}
    char* room() { return reinterpret_cast<char*>(this + 1); }
    void setText(QByteArrayView text);

    // The text's bytes: in the room when they fit there, in bytes the pool keeps, or (after a longer text was
    // set) in a block of their own. A menu of a million items holds a million texts, and a QString would cost
    // each of them three words and a block twice the size.
    const char* m_text = room();
    qsizetype m_textSize = 0;
    qsizetype m_roomSize;
    MenuNode* m_parent = nullptr;
    // Made when the first child comes: most nodes of a menu have none, and an empty list would still cost
    // each of them three words.
    std::unique_ptr<std::vector<std::unique_ptr<MenuNode>>> m_children;
    int m_row = 0;
    // Pre-order position and the last position of the block; valid while the tree's order is valid.
    int m_index = -1;
    int m_blockEnd = -1;
    bool m_expanded = false;
    bool m_pooled;
    bool m_textOwned = false;
};

// Told before and after every change so that a view model can translate it one to one.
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
    virtual void nodeExpansionChanged(MenuNode* /*node*/) {}
    virtual void selectionChanged(MenuNode* /*selected*/) {}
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

    void setObserver(MenuTreeObserver* observer) { m_observer = observer; }
    // Room for `nodes` more nodes, before many are added.
    void reserve(qsizetype nodes);
    // Keeps `bytes` until the tree is next cleared. A node added during a bulk change with a text that lies in
    // them takes the text from there instead of a copy of its own, so a menu read from a file holds its texts
    // once.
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

    MenuNode* selected() const { return m_selected; }
    void setSelected(MenuNode* node);

    // --- changes
    // New node as last child of s's parent, or as last top-level item when s is null or top-level.
    MenuNode* addSibling(MenuNode* s, const QString& text);
    // The same with the text in Windows-1252, for reading a file without a text per line.
    MenuNode* addSiblingBytes(MenuNode* s, QByteArrayView windows1252);
    // New node as last child of p, or as last top-level item when p is null.
    MenuNode* addChild(MenuNode* p, const QString& text);
    MenuNode* addChildBytes(MenuNode* p, QByteArrayView windows1252);
    // n with its block becomes the sibling directly before d; nothing when d lies below n (or is n).
    void moveBefore(MenuNode* n, MenuNode* d);
    // n with its block becomes the sibling directly after d; nothing when d lies below n (or is n).
    void moveAfter(MenuNode* n, MenuNode* d);
    // n with its block becomes the last top-level item.
    void moveToEnd(MenuNode* n);
    // Removes n with its block. When the selection was inside it, the next sibling, else the previous
    // sibling, else the parent becomes selected.
    void remove(MenuNode* n);
    void clear();
    void setText(MenuNode* node, const QString& text);

    // --- for taking a change back
    // Takes n with its block out as remove() does, but hands it over instead of destroying it. A block from the
    // tree's pool must be put back or destroyed before the pool is released.
    std::unique_ptr<MenuNode> take(MenuNode* n);
    // Puts a block taken before back in as child `row` of `parent` (of the top level when null).
    MenuNode* put(MenuNode* parent, int row, std::unique_ptr<MenuNode> block);
    // n with its block becomes child `row` of `parent`, counted after the move; nothing when parent lies below n.
    void moveTo(MenuNode* n, MenuNode* parent, int row);
    // Every node of a tree with the pool they live in, outside any tree.
    struct Contents {
        NodePool pool; // first, so that it outlives the nodes
        std::vector<std::unique_ptr<MenuNode>> roots;
        int count = 0;
    };
    // The tree's nodes and `contents` change places; the view hears a reset, and nothing is selected.
    void swapContents(Contents& contents);

    // Many changes in a row (reading an outline): the observer hears one reset at the end instead of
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
    // The observer to tell of a single change: none while a bulk change runs.
    MenuTreeObserver* observer() const { return m_bulkDepth == 0 ? m_observer : nullptr; }
    MenuNode* insertLast(MenuNode* parent, QByteArrayView text);
    void relocate(MenuNode* n, MenuNode* newParent, int destinationRow);
    void setExpanded(MenuNode* node, bool expanded);
    void announceSelection();
    int blockSize(const MenuNode* node) const;
    static void renumber(std::vector<std::unique_ptr<MenuNode>>& siblings, int from);

    // Before the nodes, so that it outlives them.
    NodePool m_pool;
    std::vector<std::unique_ptr<MenuNode>> m_roots;
    MenuNode* m_selected = nullptr;
    MenuTreeObserver* m_observer = nullptr;
    int m_count = 0;
    int m_bulkDepth = 0;
    bool m_selectionChangedInBulk = false;
    mutable bool m_orderValid = true;
    mutable std::vector<MenuNode*> m_order;
};

} // namespace vintrel
