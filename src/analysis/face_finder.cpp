// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/face_finder.h"

#include <dlib/image_processing/frontal_face_detector.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <sstream>
#include <string>

namespace tessaly {

// dlib's frontal face detector as it serializes, unpacked at build time.
extern const unsigned char kFrontalFaceModel[];
extern const std::size_t kFrontalFaceModelSize;

namespace {

// dlib's own get_frontal_face_detector() unpacks the same bytes first, for about half a second.
dlib::frontal_face_detector builtDetector() {
    std::istringstream in(
        std::string(reinterpret_cast<const char*>(kFrontalFaceModel), kFrontalFaceModelSize));
    dlib::frontal_face_detector d;
    dlib::deserialize(d, in);
    return d;
}

// The detector's scanner keeps state while it runs: one per thread, copied from one built once.
dlib::frontal_face_detector& detector() {
    static const dlib::frontal_face_detector built = builtDetector();
    thread_local dlib::frontal_face_detector d = built;
    return d;
}

} // namespace

QImage reducedForFaceSearch(const QImage& photo) {
    const int side = std::max(photo.width(), photo.height());
    if (side <= kFaceSearchSide) return photo;
    const double s = double(kFaceSearchSide) / side;
    return photo.scaled(std::max(1, int(photo.width() * s)), std::max(1, int(photo.height() * s)),
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::vector<QRectF> findFaces(const QImage& photo) {
    if (photo.isNull() || photo.width() < 2 || photo.height() < 2) return {};
    const QImage grey = reducedForFaceSearch(photo).convertToFormat(QImage::Format_Grayscale8);
    dlib::array2d<unsigned char> pixels(grey.height(), grey.width());
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(&pixels[y][0], grey.constScanLine(y), size_t(grey.width()));

    std::vector<QRectF> faces;
    const double w = grey.width(), h = grey.height();
    for (const dlib::rectangle& r : detector()(pixels)) {
        // The detector's box runs from the brows to the chin; the head reaches further up.
        const double bw = r.width(), bh = r.height();
        const QRectF head(QPointF((r.left() - 0.1 * bw) / w, (r.top() - 0.35 * bh) / h),
                          QPointF((r.right() + 1 + 0.1 * bw) / w, (r.bottom() + 1 + 0.1 * bh) / h));
        const QRectF kept = head.intersected(QRectF(0, 0, 1, 1));
        if (!kept.isEmpty()) faces.push_back(kept);
    }
    return faces;
}

} // namespace tessaly
