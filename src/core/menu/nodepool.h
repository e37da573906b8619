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
// leaves its space unused until the pool is released. The pool also keeps the bytes of the file the menu
// was read from, where the nodes made with borrowed texts find them.
class NodePool final {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    // The blocks stay where they are, so the nodes in them go along.
    NodePool(NodePool&&) noexcept = default;
    NodePool& operator=(NodePool&&) noexcept = default;
    // `alignment` is a power of two no larger than that of any scalar.
    void* allocate(std::size_t size, std::size_t alignment);
    QByteArrayView keep(QByteArray bytes);
    // Only once no node from the pool is left.
    void release();
    // What the pool holds: its blocks and the kept bytes.
    std::size_t bytes() const;

private:
    std::vector<QByteArray> m_kept;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::byte* m_next = nullptr;
    std::size_t m_left = 0;
    std::size_t m_blockSize = 0;
    std::size_t m_blockBytes = 0;
};

} // namespace vintrel
