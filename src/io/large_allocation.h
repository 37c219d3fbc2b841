// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace tessaly {

// At least `bytes` (rounded up in place) for a large buffer, freed with std::free. Large ones
// are asked for on huge pages: first touching a fresh buffer costs a kernel fault per page, and
// on a virtual machine those faults were most of an export's time in the kernel.
void* largeAllocation(std::size_t& bytes);

// Memory that only grows, one per thread, reused from photo to photo: after the first photos
// the kernel no longer hands out and clears fresh pages. It grows with room to spare (the next
// photo is often a little larger), and what it held is neither cleared nor carried over.
class GrowingBuffer {
public:
    // At least `bytes`; null when the memory cannot be had.
    void* reserve(std::size_t bytes);
    // Whether `p` lies in this buffer's memory.
    bool holds(const void* p) const;

private:
    struct Free {
        void operator()(unsigned char* data) const { std::free(data); }
    };
    std::unique_ptr<unsigned char[], Free> data;
    std::size_t capacity = 0;
};

} // namespace tessaly
