// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "io/large_allocation.h"

namespace tessaly {

// Memory one worker thread decodes into photo after photo (a GrowingBuffer). A picture made by
// image() borrows the memory: it must be drawn or copied before the next one is made.
class ScratchBuffer {
public:
    // A picture over the buffer (grown as needed); null when the memory cannot be had.
    QImage image(int width, int height, QImage::Format format) {
        if (width <= 0 || height <= 0) return {};
        const qsizetype perLine = qsizetype(width) * 4;
        void* memory = buffer.reserve(size_t(perLine) * size_t(height));
        if (!memory) return {};
        return QImage(static_cast<uchar*>(memory), width, height, perLine, format);
    }

    // Whether `picture` still lies in this buffer's memory.
    bool holds(const QImage& picture) const { return buffer.holds(picture.constBits()); }

private:
    GrowingBuffer buffer;
};

} // namespace tessaly
