// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>

#include <vector>

namespace tessaly {

// What a crop of a photo should keep: the faces found in it and, failing those, the part that
// stands out. Boxes are fractions (0..1) of the upright photo's width and height, so they hold
// for the working copy, the full-size photo and a stand-in of either size alike.
struct PhotoFocus {
    std::vector<QRectF> faces;
    QRectF interest; // empty: nothing stands out (a flat photo), keep the crop centred

    bool empty() const { return faces.empty() && interest.isEmpty(); }
    bool operator==(const PhotoFocus& o) const { return faces == o.faces && interest == o.interest; }
};

} // namespace tessaly
