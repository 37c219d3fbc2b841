// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/photo_color.h"

#include <QColorSpace>
#include <QPointF>

namespace tessaly {

void convertCicpToSrgb(QImage& image, int primaries, int transfer) {
    // Chromaticities of red, green and blue for the primaries the cameras use besides BT.709.
    struct Primaries {
        int code;
        QPointF r, g, b;
    };
    // Code points as numbered in H.273. Transfer code 8, tested below, is H.273's linear transfer.
    static const Primaries known[] = {
        {9, {0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}},  // BT.2020
        {12, {0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}}, // Display P3
    };
    const Primaries* p = nullptr;
    for (const Primaries& k : known)
        if (k.code == primaries) p = &k;
    const bool linear = transfer == 8;
    // Unknown primaries with a non-linear transfer leave the image as it is.
    if (!p && !linear) return;
    const QPointF d65(0.3127, 0.3290);
    // Known primaries with any non-linear transfer are given the sRGB curve. Unknown primaries
    // with a linear transfer are taken as sRGB primaries with linear light.
    const QColorSpace source =
        p ? QColorSpace(d65, p->r, p->g, p->b,
                        linear ? QColorSpace::TransferFunction::Linear : QColorSpace::TransferFunction::SRgb)
          : QColorSpace(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Linear);
    if (!source.isValid()) return;
    // The image is brought into a 32-bit format before the colour space is set; alpha is kept if
    // present.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.setColorSpace(source);
    image.convertToColorSpace(QColorSpace::SRgb);
}

} // namespace tessaly
