// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

namespace tessaly {

// An image reduced to a palette of at most 256 colours.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;        // opaque colours
    std::vector<std::uint8_t> pixels; // row by row
    int transparentIndex = -1;        // palette entry standing for transparent pixels, or -1
};

// Median-cut quantisation over a 15-bit colour histogram. Pixels with alpha below half are
// transparent and share one palette entry.
IndexedImage quantizeImage(const QImage& image, int maxColors = 256);

} // namespace tessaly
