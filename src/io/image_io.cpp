#include "io/image_io.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace tessaly {

namespace {

void prepareReader(QImageReader& reader) {
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kDecodeAllocationLimitMb);
}

bool swapsSides(QImageIOHandler::Transformations t) {
    return t & QImageIOHandler::TransformationRotate90;
}

int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

} // namespace

const QStringList& imageExtensions() {
    static const QStringList list{"bmp", "jpeg", "jpg", "png", "gif", "tif", "tiff"};
    return list;
}

bool isAcceptedPhoto(const QString& path) {
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return false;
    return imageExtensions().contains(path.mid(dot + 1), Qt::CaseInsensitive);
}

QSize uprightImageSize(const QString& path) {
    QImageReader reader(path);
    prepareReader(reader);
    QSize s = reader.size();
    if (!s.isValid()) return {};
    if (swapsSides(reader.transformation())) s.transpose();
    return s;
}

QImage decodeImage(const QString& path) {
    return decodeImageAtLeast(path, QSize());
}

QImage decodeImageAtLeast(const QString& path, QSize minSize) {
    QImageReader reader(path);
    prepareReader(reader);
    const QSize raw = reader.size();
    if (minSize.isValid() && raw.isValid() && reader.format() == "jpeg") {
        // The size limits are upright; the decoder works on the stored orientation.
        if (swapsSides(reader.transformation())) minSize.transpose();
        // libjpeg decodes at 1/2, 1/4 or 1/8 for free; take the smallest that is still large enough.
        for (int denom : {8, 4, 2}) {
            const QSize scaled(ceilDiv(raw.width(), denom), ceilDiv(raw.height(), denom));
            if (scaled.width() >= minSize.width() && scaled.height() >= minSize.height()) {
                reader.setScaledSize(scaled);
                break;
            }
        }
    }
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

QSize workingCopySize(QSize photo) {
    const int w = photo.width();
    const int h = photo.height();
    if (w <= kWorkingCopyMax && h <= kWorkingCopyMax) return photo;
    if (h < w) return QSize(kWorkingCopyMax, static_cast<int>(static_cast<double>(h) / w * kWorkingCopyMax));
    return QSize(static_cast<int>(static_cast<double>(w) / h * kWorkingCopyMax), kWorkingCopyMax);
}

QImage loadWorkingCopy(const QString& path) {
    // Some decoders cannot tell the size before reading; those are read whole.
    const QSize upright = uprightImageSize(path);
    const bool sizeKnown = upright.isValid() && !upright.isEmpty();
    QImage image = sizeKnown ? decodeImageAtLeast(path, workingCopySize(upright)) : decodeImage(path);
    if (image.isNull()) return {};
    const QSize target = workingCopySize(sizeKnown ? upright : image.size());
    if (target.isEmpty()) return {};
    if (image.size() != target) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace tessaly
