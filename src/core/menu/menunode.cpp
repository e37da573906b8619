// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/menu/menunode.h"

#include "core/cp1252.h"
#include "core/menu/nodepool.h"

#include <cstring>
#include <utility>

namespace vintrel {

// The text's room follows the node in the same allocation, which is what room() relies on when it
// returns the address just past the node.
void* MenuNode::operator new(std::size_t size, Room room) {
    return ::operator new(size + static_cast<std::size_t>(room.bytes));
}

void* MenuNode::operator new(std::size_t size, Room room, NodePool& pool) {
    return pool.allocate(size + static_cast<std::size_t>(room.bytes), alignof(MenuNode));
}

// The pooled flag is copied first because the node must not be read once its destructor has run. A
// pooled node is only destroyed here; its memory stays with the pool.
void MenuNode::operator delete(MenuNode* node, std::destroying_delete_t) {
    const bool pooled = node->m_pooled;
    node->~MenuNode();
    if (!pooled)
        ::operator delete(node);
}

std::unique_ptr<MenuNode> MenuNode::make(QByteArrayView text, TextStorage storage, NodePool* pool) {
    if (storage == TextStorage::Borrow) {
        // A borrowing node has a room of 0 bytes, so setText() with any non-empty text later gives
        // it a block of its own and never writes into the borrowed bytes.
        std::unique_ptr<MenuNode> node(pool ? new (Room{0}, *pool) MenuNode(0, true)
                                            : new (Room{0}) MenuNode(0, false));
        node->m_text = text.data();
        node->m_textSize = text.size();
        return node;
    }
    std::unique_ptr<MenuNode> node(pool ? new (Room{text.size()}, *pool) MenuNode(text.size(), true)
                                        : new (Room{text.size()}) MenuNode(text.size(), false));
    node->setText(text);
    return node;
}

QString MenuNode::text() const { return fromWindows1252(textBytes()); }

QByteArrayView MenuNode::textBytes() const {
    if (m_textSize == 0) {
        return {};
    }
    return QByteArrayView(m_text, m_textSize);
}

// A 5-byte text goes into a room of 8 bytes, a 12-byte one into a new block. The old block is
// freed only after the copy, so `text` may lie in the node's present bytes; memmove allows for
// overlap within the room.
void MenuNode::setText(QByteArrayView text) {
    const qsizetype size = text.size();
    const bool own = size > m_roomSize;
    char* target = own ? new char[static_cast<std::size_t>(size)] : room();
    if (size > 0) {
        std::memmove(target, text.data(), static_cast<std::size_t>(size));
    }
    if (m_textOwned) {
        delete[] m_text;
    }
    m_text = target;
    m_textSize = size;
    m_textOwned = own;
}

MenuNode::~MenuNode() {
    if (m_textOwned) {
        delete[] m_text;
    }
    // Each node is destroyed only after its children were handed over, so no destructor ever recurses.
    if (!m_children) {
        return;
    }
    std::vector<std::unique_ptr<MenuNode>> pending = std::move(*m_children);
    while (!pending.empty()) {
        std::unique_ptr<MenuNode> node = std::move(pending.back());
        pending.pop_back();
        if (node->m_children) {
            for (std::unique_ptr<MenuNode>& child : *node->m_children) {
                pending.push_back(std::move(child));
            }
            // With its list gone, the node's own destructor returns at the check above instead of
            // starting another loop.
            node->m_children.reset();
        }
    }
}

int MenuNode::depth() const {
    int depth = 0;
    for (const MenuNode* p = m_parent; p; p = p->m_parent) {
        ++depth;
    }
    return depth;
}

} // namespace vintrel
