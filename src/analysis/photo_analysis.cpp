// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/photo_analysis.h"

#include "analysis/face_finder.h"
#include "analysis/saliency.h"

namespace tessaly {

PhotoFocus analysePhoto(const QImage& working) {
    // Both looks work on a few hundred pixels: the photo is reduced once for both, not once each
    // from its full size (which cost more than the face search itself on a page's photos).
    const QImage photo = reducedForFaceSearch(working);
    PhotoFocus f;
    f.faces = findFaces(photo);
    f.interest = interestRegion(photo);
    return f;
}

} // namespace tessaly
