// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstddef>
#include <memory>

#include "io/large_allocation.h"

namespace tessaly {

// Memory one worker thread decodes into photo after photo: it only grows, so after the first
// photos the kernel no longer hands out and clears fresh pages for every decode. A picture made
// by image() borrows the memory: it must be drawn or copied before the next one is made.
class ScratchBuffer {
public:
    // A picture over the buffer (grown as needed); null when the memory cannot be had.
    QImage image(int width, int height, QImage::Format format) {
        if (width <= 0 || height <= 0) return {};
        const qsizetype perLine = qsizetype(width) * 4;
        const size_t need = size_t(perLine) * size_t(height);
        if (need > capacity) {
            data.reset();
            capacity = 0;
            // Room to spare: the next photo is often a little larger.
            size_t bytes = need + need / 8;
            data.reset(static_cast<uchar*>(largeAllocation(bytes)));
            if (!data) return {};
            capacity = bytes;
        }
        return QImage(data.get(), width, height, perLine, format);
    }

    // Whether `picture` still lies in this buffer's memory.
    bool holds(const QImage& picture) const {
        const uchar* p = picture.constBits();
        return data && p && p >= data.get() && p < data.get() + capacity;
    }

private:
    std::unique_ptr<uchar[], LargeAllocationDeleter> data;
    size_t capacity = 0;
};

} // namespace tessaly
