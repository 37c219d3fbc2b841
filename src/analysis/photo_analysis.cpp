// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/photo_analysis.h"

#include "analysis/face_finder.h"
#include "analysis/saliency.h"

namespace tessaly {

PhotoFocus analysePhoto(const QImage& working) {
    PhotoFocus f;
    f.faces = findFaces(working);
    f.interest = interestRegion(working);
    return f;
}

} // namespace tessaly
