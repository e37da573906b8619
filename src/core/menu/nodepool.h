// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <memory>
#include <vector>

namespace vintrel {

// Space for the nodes of a menu read in one go, taken from large blocks and given back all at once: a
// million nodes then cost neither a million allocations nor a million frees. A node removed before that
// leaves its space unused until the space goes. The pool also keeps the bytes of the file the menu was read
// from, where the nodes made with borrowed texts find them.
//
// The space goes when its last holder lets go: the pool, and every share handed out. A block of nodes taken out
// of a tree carries a share, so it stays valid wherever it is kept, whatever becomes of the pool.
class NodePool final {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    // The space stays where it is, so the nodes in it go along.
    NodePool(NodePool&&) noexcept = default;
    NodePool& operator=(NodePool&&) noexcept = default;
    // `alignment` is a power of two no larger than that of any scalar.
    void* allocate(std::size_t size, std::size_t alignment);
    QByteArrayView keep(QByteArray bytes);
    // Lets go of the space; it goes once no share of it is left.
    void release() {
        m_space.reset();
        m_others.clear();
    }
    // What the pool's own space holds: its blocks and the kept bytes.
    std::size_t bytes() const;

    // A share that keeps the space, and every space it keeps alive, alive.
    std::shared_ptr<const void> share() const;
    // Keeps another pool's space alive as long as this one's: nodes from there joined this pool's nodes.
    void keepAlive(std::shared_ptr<const void> space);

private:
    struct Space {
        std::vector<QByteArray> kept;
        std::vector<std::unique_ptr<std::byte[]>> blocks;
        std::byte* next = nullptr;
        std::size_t left = 0;
        std::size_t blockSize = 0;
        std::size_t blockBytes = 0;
    };
    Space& space();

    std::shared_ptr<Space> m_space;
    // Held by the pool, never by a space, so that no two spaces can keep each other.
    std::vector<std::shared_ptr<const void>> m_others;
};

} // namespace vintrel
