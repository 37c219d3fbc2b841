// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/color_quantizer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tessaly {

namespace {

// One bin per 15-bit colour: 5 bits each for red, green and blue.
constexpr int kBins = 1 << 15;

// Keeps the top 5 bits of each channel, red highest: red 255, green 0, blue 8 gives (31 << 10) |
// (0 << 5) | 1 = 31745.
inline int binOf(QRgb c) {
    return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
}

// The pixels that fell into a bin and the sums of their full 8-bit channels, so a bin's mean keeps
// more precision than its 5-bit index.
struct Bin {
    std::uint64_t count = 0;
    std::uint64_t r = 0, g = 0, b = 0;
};

// A box of bins in 5-bit colour space, starting as the whole cube.
struct Box {
    std::array<int, 3> lo{0, 0, 0};
    std::array<int, 3> hi{31, 31, 31}; // inclusive, 5-bit channel values
    std::uint64_t count = 0;
};

// Channel ch of a bin index: 0 red, 1 green, 2 blue.
int channelOfBin(int bin, int ch) {
    return (bin >> (10 - 5 * ch)) & 31;
}

// Shrinks the box to the bins it really holds and counts its pixels.
void shrink(Box& box, const std::vector<Bin>& bins) {
    // Starts inverted so the first filled bin sets both bounds; a box with no pixels keeps its old
    // bounds and a count of 0.
    std::array<int, 3> lo{31, 31, 31}, hi{0, 0, 0};
    std::uint64_t count = 0;
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                const Bin& bin = bins[(r << 10) | (g << 5) | b];
                if (!bin.count) continue;
                count += bin.count;
                lo = {std::min(lo[0], r), std::min(lo[1], g), std::min(lo[2], b)};
                hi = {std::max(hi[0], r), std::max(hi[1], g), std::max(hi[2], b)};
            }
    box.count = count;
    if (count) {
        box.lo = lo;
        box.hi = hi;
    }
}

// Splits `box` at the median of its longest side; false when it is a single bin.
bool split(Box& box, Box& other, const std::vector<Bin>& bins) {
    int axis = 0;
    for (int ch = 1; ch < 3; ++ch)
        if (box.hi[ch] - box.lo[ch] > box.hi[axis] - box.lo[axis]) axis = ch;
    // A box with no extent along its longest side has none on any side, so it is a single bin.
    if (box.hi[axis] == box.lo[axis]) return false;

    std::array<std::uint64_t, 32> slice{};
    for (int r = box.lo[0]; r <= box.hi[0]; ++r)
        for (int g = box.lo[1]; g <= box.hi[1]; ++g)
            for (int b = box.lo[2]; b <= box.hi[2]; ++b) {
                const int bin = (r << 10) | (g << 5) | b;
                slice[channelOfBin(bin, axis)] += bins[bin].count;
            }
    std::uint64_t acc = 0;
    int cut = box.lo[axis];
    // Stops one below hi so the upper part is never empty. With slices of 10, 0 and 30 pixels the
    // sum never reaches half first, so the cut falls on the second slice and the upper box keeps
    // the 30.
    for (int v = box.lo[axis]; v < box.hi[axis]; ++v) {
        acc += slice[v];
        cut = v;
        if (acc * 2 >= box.count) break;
    }
    // Both parts are shrunk again, which also tightens them on the other two axes.
    other = box;
    box.hi[axis] = cut;
    other.lo[axis] = cut + 1;
    shrink(box, bins);
    shrink(other, bins);
    return true;
}

// Weights every bin's exact 8-bit sums by its pixel count; an empty box gives black.
QRgb meanColor(const Box& box, const std::vector<Bin>& bins) {
    std::uint64_t n = 0, r = 0, g = 0, b = 0;
    for (int rr = box.lo[0]; rr <= box.hi[0]; ++rr)
        for (int gg = box.lo[1]; gg <= box.hi[1]; ++gg)
            for (int bb = box.lo[2]; bb <= box.hi[2]; ++bb) {
                const Bin& bin = bins[(rr << 10) | (gg << 5) | bb];
                n += bin.count;
                r += bin.r;
                g += bin.g;
                b += bin.b;
            }
    if (!n) return qRgb(0, 0, 0);
    return qRgb(int(r / n), int(g / n), int(b / n));
}

} // namespace

IndexedImage quantizeImage(const QImage& source, int maxColors) {
    IndexedImage out;
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    out.width = image.width();
    out.height = image.height();
    if (image.isNull()) return out;
    // At least two entries, and no more than a byte index can name.
    maxColors = std::clamp(maxColors, 2, 256);

    std::vector<Bin> bins(kBins);
    bool anyTransparent = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            // Pixels below half alpha stay out of the histogram; they only call for the
            // transparent entry.
            if (qAlpha(c) < 128) {
                anyTransparent = true;
                continue;
            }
            Bin& bin = bins[binOf(c)];
            ++bin.count;
            bin.r += qRed(c);
            bin.g += qGreen(c);
            bin.b += qBlue(c);
        }
    }

    // One palette slot is kept back for the transparent entry when any pixel needs it.
    const int colorSlots = anyTransparent ? maxColors - 1 : maxColors;
    std::vector<Box> boxes(1);
    shrink(boxes[0], bins);
    // An image with no opaque pixel gets no colour boxes.
    if (boxes[0].count == 0) boxes.clear();
    while (!boxes.empty() && int(boxes.size()) < colorSlots) {
        // Split the box that holds the most pixels and can still be split.
        int best = -1;
        for (int i = 0; i < int(boxes.size()); ++i) {
            const Box& b = boxes[i];
            // The comparison covers all three axes, so only single-bin boxes are passed over.
            const bool splittable = b.lo != b.hi;
            if (splittable && (best < 0 || b.count > boxes[best].count)) best = i;
        }
        if (best < 0) break;
        Box other;
        if (!split(boxes[best], other, bins)) break;
        boxes.push_back(other);
    }
    for (const Box& b : boxes)
        out.palette.push_back(meanColor(b, bins));
    // The transparent entry follows every opaque colour; its RGB is black.
    if (anyTransparent) {
        out.transparentIndex = int(out.palette.size());
        out.palette.push_back(qRgb(0, 0, 0));
    }
    if (out.palette.empty()) out.palette.push_back(qRgb(0, 0, 0));

    // Each bin maps to its nearest palette colour.
    const int opaqueColors = int(boxes.size());
    std::vector<std::uint8_t> lookup(kBins, 0);
    for (int bin = 0; bin < kBins; ++bin) {
        if (!bins[bin].count) continue;
        // Matches by the bin's own mean colour against the opaque entries only, so no bin maps to
        // the transparent entry.
        const int r = int(bins[bin].r / bins[bin].count);
        const int g = int(bins[bin].g / bins[bin].count);
        const int b = int(bins[bin].b / bins[bin].count);
        int best = 0;
        int bestDist = std::numeric_limits<int>::max();
        for (int i = 0; i < opaqueColors; ++i) {
            const QRgb p = out.palette[i];
            const int dr = qRed(p) - r, dg = qGreen(p) - g, db = qBlue(p) - b;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        lookup[bin] = std::uint8_t(best);
    }

    out.pixels.resize(size_t(out.width) * out.height);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* dst = out.pixels.data() + size_t(y) * out.width;
        for (int x = 0; x < image.width(); ++x)
            dst[x] = qAlpha(line[x]) < 128 ? std::uint8_t(out.transparentIndex) : lookup[binOf(line[x])];
    }
    return out;
}

} // namespace tessaly
