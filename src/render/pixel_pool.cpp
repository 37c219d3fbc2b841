// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/pixel_pool.h"

#include "io/large_allocation.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace tessaly {

namespace {

// Cap on the bytes the free list may hold (128 MiB); a returned block that would push past it is
// freed at once.
constexpr size_t kPoolBytes = size_t(128) << 20;

// A raw allocation and its full size, which includes the slack and may be larger than the picture
// using it.
struct Block {
    void* data;
    size_t size;
};

struct Pool {
    std::mutex mutex;
    std::vector<Block> free;
    size_t bytes = 0;
};

Pool& pool() {
    static Pool* p = new Pool; // outlives every picture, whatever the order of exit
    return *p;
}

// Runs when the last QImage sharing the block lets go. A block the pool keeps has its pointer
// nulled, so the free below does nothing; the Block record itself is always deleted.
void giveBack(void* info) {
    auto* block = static_cast<Block*>(info);
    Pool& p = pool();
    {
        std::lock_guard lock(p.mutex);
        if (p.bytes + block->size <= kPoolBytes) {
            p.free.push_back(*block);
            p.bytes += block->size;
            block->data = nullptr;
        }
    }
    std::free(block->data);
    delete block;
}

} // namespace

QImage pooledImage(int width, int height, QImage::Format format) {
    if (width <= 0 || height <= 0) return {};
    // Four bytes per pixel and no line padding: 1000 × 750 needs 3,000,000 bytes.
    const qsizetype perLine = qsizetype(width) * 4;
    const size_t need = size_t(perLine) * size_t(height);
    auto* block = new Block{nullptr, 0};
    {
        Pool& p = pool();
        std::lock_guard lock(p.mutex);
        // The smallest block that fits, so large ones stay for large pictures.
        size_t best = p.free.size();
        for (size_t i = 0; i < p.free.size(); ++i)
            if (p.free[i].size >= need && (best == p.free.size() || p.free[i].size < p.free[best].size))
                best = i;
        if (best < p.free.size()) {
            *block = p.free[best];
            // The last entry fills the gap, because order in the free list does not matter.
            p.free[best] = p.free.back();
            p.free.pop_back();
            p.bytes -= block->size;
        }
    }
    if (!block->data) {
        // Cells of one page differ by a pixel or two: a little slack lets the next one reuse it.
        block->size = need + need / 32;
        block->data = largeAllocation(block->size);
    }
    // A failed allocation gives a null image rather than a partial one.
    if (!block->data) {
        delete block;
        return {};
    }
    return QImage(static_cast<uchar*>(block->data), width, height, perLine, format, giveBack, block);
}

// The free list is swapped out under the lock and the memory is freed after it is released, so
// other threads do not wait on the frees. Pictures still alive go on returning their blocks
// through giveBack.
void releasePooledMemory() {
    std::vector<Block> kept;
    {
        Pool& p = pool();
        std::lock_guard lock(p.mutex);
        kept.swap(p.free);
        p.bytes = 0;
    }
    for (const Block& b : kept)
        std::free(b.data);
}

// Not pooled: the memory is freed when the last QImage sharing it goes away.
QImage largeImage(int width, int height, QImage::Format format) {
    if (width <= 0 || height <= 0) return {};
    const qsizetype perLine = qsizetype(width) * 4;
    size_t bytes = size_t(perLine) * size_t(height);
    void* data = largeAllocation(bytes);
    if (!data) return {};
    return QImage(
        static_cast<uchar*>(data), width, height, perLine, format, [](void* memory) { std::free(memory); },
        data);
}

} // namespace tessaly
