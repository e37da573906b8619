// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace vintrel {

class MenuTree;
class NodePool;

// How a node holds the text it is given in Windows-1252: a copy of its own, or the given bytes themselves,
// borrowed from bytes its tree keeps until it is cleared (MenuTree::keepBytes), so that a menu read from a
// file holds its texts once.
enum class TextStorage { Copy, Borrow };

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
    // one is given. A borrowed text stays where it is.
    static std::unique_ptr<MenuNode> make(QByteArrayView text, TextStorage storage, NodePool* pool);
    MenuNode(qsizetype roomSize, bool pooled) : m_roomSize(roomSize), m_pooled(pooled) {}
    char* room() { return reinterpret_cast<char*>(this + 1); }
    void setText(QByteArrayView text);

    // The text's bytes: in the room when they fit there, borrowed from bytes the tree keeps, or (after a longer text
    // was set) in a block of their own. A menu of a million items holds a million texts, and a QString would cost each
    // of them three words and a block twice the size.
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
    bool m_pooled;
    bool m_textOwned = false;
};

} // namespace vintrel
