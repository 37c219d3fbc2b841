// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/thumbnail.h"

#include "io/image_io.h"
#include "io/thumbnail_cache.h"
#include "model/fit_rect.h"

#include <QColorSpace>
#include <QPainter>

namespace tessaly {

namespace {

// An image without a valid colour space is taken as sRGB and returned as is. Otherwise it is first
// brought to a 32-bit RGB format, keeping its alpha channel if it has one, and then converted.
QImage inSrgb(QImage image) {
    const QColorSpace cs = image.colorSpace();
    if (!cs.isValid() || cs == QColorSpace(QColorSpace::SRgb)) return image;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.convertToColorSpace(QColorSpace::SRgb);
    return image;
}

} // namespace

ThumbnailSource decodeThumbnailSource(const QString& path, int box) {
    ThumbnailSource source;
    // The JPEG path goes first. A JPEG that it reports as Failed gives an empty source without
    // trying the general decoders.
    switch (decodeJpegThumbnail(path, box, source)) {
    case JpegThumbnailStatus::Decoded:
        return source;
    case JpegThumbnailStatus::Failed:
        return {};
    case JpegThumbnailStatus::NotHandled:
        break;
    }
    const QSize upright = uprightImageSize(path);
    QImage image;
    if (upright.isValid() && !upright.isEmpty()) {
        // The size asked for is the box-fitted size, bounded by the upright size, so a small photo
        // is never decoded larger than it is.
        QSize need = fitRect(upright.width(), upright.height(), box, box).size().boundedTo(upright);
        image = decodeImageAtLeast(path, need);
    } else {
        // Without a known size, the photo is decoded whole.
        image = decodeImage(path);
    }
    if (image.isNull()) return {};
    source.image = inSrgb(image);
    // The photo's upright size is recorded even when the decoded image is smaller, so later
    // fitting keeps the photo's own proportions.
    source.photoSize = upright.isValid() && !upright.isEmpty() ? upright : image.size();
    return source;
}

// Always returns a side x side white square. A null picture or an empty fitted rect leaves it
// blank.
QImage fittedThumbnail(const QImage& picture, QSize photoSize, int side) {
    QImage thumb(side, side, QImage::Format_RGB32);
    thumb.fill(Qt::white);
    if (picture.isNull()) return thumb;
    // The fit uses photoSize, not the picture's size, so a reduced decode still lands in the right
    // place.
    const QRect r = fitRect(photoSize.width(), photoSize.height(), side, side);
    if (r.isEmpty()) return thumb;
    QPainter p(&thumb);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Qt's smooth scaling averages every source pixel when shrinking, unlike a filtered draw.
    p.drawImage(r.topLeft(), picture.size() == r.size()
                                 ? picture
                                 : picture.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return thumb;
}

Thumbnail makeThumbnail(const QString& path, const ThumbnailCache& cache, int side) {
    if (const auto cached = cache.find(path))
        return {fittedThumbnail(cached->image, cached->photoSize, side), true};
    // Decoded large enough for the cache's own size too, so the desktop can share it.
    const int box = cache.enabled() ? std::max(side, kNormalThumbnailSide) : side;
    const ThumbnailSource source = decodeThumbnailSource(path, box);
    // A photo that cannot be decoded gets a blank square and is not stored in the cache.
    if (source.image.isNull()) return {fittedThumbnail({}, {}, side), false, false};
    cache.store(path, source.image, source.photoSize);
    return {fittedThumbnail(source.image, source.photoSize, side), false};
}

} // namespace tessaly
