// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdlib>

namespace tessaly {

// At least `bytes` (rounded up in place) for a large buffer, freed with std::free. Large ones
// are asked for on huge pages: first touching a fresh buffer costs a kernel fault per page, and
// on a virtual machine those faults were most of an export's time in the kernel.
void* largeAllocation(std::size_t& bytes);

// Frees what largeAllocation gave, for std::unique_ptr.
struct LargeAllocationDeleter {
    void operator()(void* data) const { std::free(data); }
};

} // namespace tessaly
