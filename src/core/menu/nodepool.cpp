// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/menu/nodepool.h"

#include <algorithm>
#include <utility>

namespace vintrel {

// Hands out node space from the front of the newest block and holds on to the bytes that borrowed
// texts point into. The space is made by the first allocate or keep, so an unused pool holds none
// and its share is null. keepAlive adds the spaces of other pools, and share bundles them with the
// pool's own.
NodePool::Space& NodePool::space() {
    if (!m_space)
        m_space = std::make_shared<Space>();
    return *m_space;
}

void* NodePool::allocate(std::size_t size, std::size_t alignment) {
    constexpr std::size_t kMaxBlock = std::size_t(8) << 20;
    Space& s = space();
    size = (size + alignment - 1) & ~(alignment - 1);
    if (size > s.left) {
        // Blocks grow with the menu, so a small one takes little.
        const std::size_t grown = s.blocks.empty() ? std::size_t(64) << 10 : std::min(2 * s.blockSize, kMaxBlock);
        // A request above the doubled size sets the block size itself: a first request of 100000
        // bytes opens a block of 100000, not 65536.
        s.blockSize = std::max(size, grown);
        s.blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(s.blockSize));
        s.blockBytes += s.blockSize;
        s.next = s.blocks.back().get();
        s.left = s.blockSize;
    }
    void* at = s.next;
    s.next += size;
    s.left -= size;
    return at;
}

QByteArrayView NodePool::keep(QByteArray bytes) {
    Space& s = space();
    s.kept.push_back(std::move(bytes));
    return s.kept.back();
}

std::shared_ptr<const void> NodePool::share() const {
    if (m_others.empty())
        return m_space;
    // A copy of the list, so a space added by a later keepAlive is not held by this share.
    auto all = std::make_shared<std::vector<std::shared_ptr<const void>>>(m_others);
    all->push_back(m_space);
    return all;
}

void NodePool::keepAlive(std::shared_ptr<const void> other) {
    if (!other || other == m_space)
        return;
    if (std::find(m_others.begin(), m_others.end(), other) == m_others.end())
        m_others.push_back(std::move(other));
}

std::size_t NodePool::bytes() const {
    if (!m_space)
        return 0;
    std::size_t total = m_space->blockBytes;
    for (const QByteArray& kept : m_space->kept)
        total += static_cast<std::size_t>(kept.size());
    return total;
}

} // namespace vintrel
