// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/menu/nodepool.h"

#include <algorithm>
#include <utility>

namespace vintrel {

void* NodePool::allocate(std::size_t size, std::size_t alignment) {
    constexpr std::size_t kMaxBlock = std::size_t(8) << 20;
    size = (size + alignment - 1) & ~(alignment - 1);
    if (size > m_left) {
        // Blocks grow with the menu, so a small one takes little.
        const std::size_t grown = m_blocks.empty() ? std::size_t(64) << 10 : std::min(2 * m_blockSize, kMaxBlock);
        m_blockSize = std::max(size, grown);
        m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_blockSize));
        m_blockBytes += m_blockSize;
        m_next = m_blocks.back().get();
        m_left = m_blockSize;
    }
    void* at = m_next;
    m_next += size;
    m_left -= size;
    return at;
}

QByteArrayView NodePool::keep(QByteArray bytes) {
    m_kept.push_back(std::move(bytes));
    return m_kept.back();
}

void NodePool::release() {
    m_kept.clear();
    m_blocks.clear();
    m_next = nullptr;
    m_left = 0;
    m_blockSize = 0;
    m_blockBytes = 0;
}

std::size_t NodePool::bytes() const {
    std::size_t total = m_blockBytes;
    for (const QByteArray& kept : m_kept)
        total += static_cast<std::size_t>(kept.size());
    return total;
}

} // namespace vintrel
