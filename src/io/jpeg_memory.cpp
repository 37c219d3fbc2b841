// SPDX-License-Identifier: GPL-3.0-or-later
// libjpeg's own allocator for its large blocks, replaced for the whole program (libjpeg calls it
// through its exported symbol, so this definition is the one used, Qt's JPEG reader included).
// A progressive JPEG needs its whole coefficient buffer (tens of megabytes for a large photo)
// and clears it before use: from plain malloc, every photo paid a kernel fault per 4 KB of it,
// a quarter of the time of a page of progressive photos. Large blocks now come on huge pages.
#include "io/large_allocation.h"

#include <cstddef>
#include <cstdlib>

struct jpeg_common_struct;

extern "C" {

__attribute__((visibility("default"))) void* jpeg_get_large(jpeg_common_struct*, std::size_t size) {
    return tessaly::largeAllocation(size);
}

__attribute__((visibility("default"))) void jpeg_free_large(jpeg_common_struct*, void* object, std::size_t) {
    std::free(object);
}

} // extern "C"
