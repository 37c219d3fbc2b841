// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/large_allocation.h"

#include <sys/mman.h>

#include <cstdlib>

namespace tessaly {

namespace {

// 2 MiB, the alignment and rounding unit for large buffers.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

} // namespace

void* largeAllocation(std::size_t& bytes) {
    if (bytes < kHugePage) {
        // Small requests round up to whole 4 KiB pages: 5000 becomes 8192.
        bytes = (bytes + 4095) / 4096 * 4096;
        return std::malloc(bytes);
    }
    // Rounds up to a multiple of 2 MiB (3 MiB becomes 4 MiB), which aligned_alloc requires of its
    // size.
    bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* data = std::aligned_alloc(kHugePage, bytes);
    // The madvise result is ignored: memory is usable even if the hint is refused.
    if (data) madvise(data, bytes, MADV_HUGEPAGE);
    return data;
}

void* GrowingBuffer::reserve(std::size_t bytes) {
    if (bytes > capacity) {
        // The old block is freed before the new one is allocated, so both never exist at once;
        // contents are not copied.
        data.reset();
        capacity = 0;
        // One eighth of spare room is added before rounding: 8 MiB becomes 9 MiB.
        std::size_t size = bytes + bytes / 8;
        data.reset(static_cast<unsigned char*>(largeAllocation(size)));
        // On failure `capacity` stays 0, so the next call tries to allocate again.
        if (!data) return nullptr;
        capacity = size;
    }
    return data.get();
}

bool GrowingBuffer::holds(const void* p) const {
    const auto* b = static_cast<const unsigned char*>(p);
    return data && b && b >= data.get() && b < data.get() + capacity;
}

} // namespace tessaly
