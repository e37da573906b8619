#pragma once

#include <cstddef>
#include <cstdint>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace vintrel {

// The size of a large page, where the system has them.
inline constexpr std::size_t kLargePage = std::size_t(2) << 20;

// Asks for large pages in the whole large pages of [data, data + size) before the memory is first touched: a
// file or a menu of tens of megabytes then costs a few dozen page faults instead of tens of thousands. Only
// advice: where it is not taken, the memory works as before.
inline void adviseLargePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + size) & ~(kLargePage - 1);
    if (last > first)
        (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

} // namespace vintrel
