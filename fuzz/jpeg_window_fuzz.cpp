// SPDX-License-Identifier: GPL-3.0-or-later
// The JPEG window decoder reads only what a window needs, within a memory limit.
#include "fuzz_support.h"

#include "io/jpeg_window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const QRectF& window : {QRectF(0, 0, 1, 1), QRectF(0.3, 0.2, 0.4, 0.5)}) {
        tessaly::JpegWindowRequest request;
        request.drawnSize = QSize(96, 64);
        request.window = window;
        request.memoryLimit = 64 * 1024 * 1024;
        tessaly::JpegWindow out;
        tessaly::decodeJpegWindow(data, qint64(size), request, out);
    }
    return 0;
}
