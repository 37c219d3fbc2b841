// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace tessaly {

// A picture whose memory comes from, and goes back to, a process-wide pool of recently freed
// pictures: photos placed for a page one after another then reuse pages the kernel has already
// handed out instead of clearing fresh ones. The pool keeps a bounded number of bytes.
QImage pooledImage(int width, int height, QImage::Format format);

// Frees what the pool keeps: a finished export gives its memory back to a window that stays open.
void releasePooledMemory();

// A large picture of its own memory (huge pages where the system gives them); null when the
// memory cannot be had. For buffers that live long and are drawn over many times.
QImage largeImage(int width, int height, QImage::Format format);

} // namespace tessaly
