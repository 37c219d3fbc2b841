// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_io.h"

#include "io/color_profile.h"
#include "io/decode_budget.h"
#include "io/jpeg_window.h"
#include "io/native_path.h"
#include "io/parallel.h"

#include <QLoggingCategory>

#include <cmath>
#include <mutex>

namespace tessaly {

namespace {

// Rotate270 includes the Rotate90 bit, so both quarter turns, with or without mirroring, swap
// width and height.
bool swapsSides(QImageIOHandler::Transformations t) {
    return t & QImageIOHandler::TransformationRotate90;
}

// Ceiling division for positive values, e.g. ceilDiv(7, 2) = 4, matching how a scaled decode
// rounds partial pixels up.
int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// The filter that was installed before ours, kept so it still runs for every category.
QLoggingCategory::CategoryFilter earlierFilter = nullptr;

// Lets the earlier filter decide first, then turns off debug, info and warning output for
// categories whose names start with either prefix. Critical messages still pass.
void filterImagePlugins(QLoggingCategory* category) {
    if (earlierFilter) earlierFilter(category);
    const char* name = category->categoryName();
    if (qstrncmp(name, "qt.gui.imageio", 14) == 0 || qstrncmp(name, "qt.imageformats", 15) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
        category->setEnabled(QtWarningMsg, false);
    }
}

// The image plugins log every damaged file they meet ("Corrupt JPEG data..."); such a file
// is already a blank cell with a warning of ours. TESSALY_DEBUG keeps their word.
void quietImagePlugins() {
    // call_once installs the filter a single time even when decoders are built on several threads
    // at once. The environment variable is read only on that first call.
    static std::once_flag once;
    std::call_once(once, [] {
        if (!qEnvironmentVariableIsSet("TESSALY_DEBUG"))
            earlierFilter = QLoggingCategory::installFilter(filterImagePlugins);
    });
}

// Codecs for kinds without a Qt image format; any other kind gets none.
std::unique_ptr<PhotoCodec> makeCodec(ImageKind kind, QFile& file) {
    switch (kind) {
    case ImageKind::Heif:
    case ImageKind::Avif:
        return makeHeifCodec(file);
    case ImageKind::JpegXl:
        return makeJxlCodec(file);
    case ImageKind::Raw:
        return makeRawCodec(file);
    case ImageKind::Svg:
        return makeSvgCodec(file);
    default:
        return nullptr;
    }
}

} // namespace

// The limit is in megabytes, so it is multiplied by 1,048,576 before comparing with a byte count.
bool decodeCostAllowed(qint64 cost) {
    return cost <= qint64(kDecodeAllocationLimitMb) * 1024 * 1024;
}

// Opens the file, reads its header, and builds either a codec or a QImageReader. Each failure
// leaves `reason` set and neither decoder built, which uprightSize and decode treat as unreadable.
PhotoDecoder::PhotoDecoder(const QString& path) {
    quietImagePlugins();
    file = openRegularFile(path, &reason);
    if (!file) return;
    header = readImageHeader(*file);
    // TIFF-based RAWs that do not mark themselves are known by their name.
    if (header.kind == ImageKind::Tiff && isRawName(path)) header.kind = ImageKind::Raw;
    const PhotoKind* kind = photoKind(header.kind);
    if (!kind) {
        reason = QStringLiteral("not a picture Tessaly reads");
        return;
    }
    // A header that no decoder accepts is not handed to one (libpng would print about it).
    if (header.damaged) {
        reason = QStringLiteral("the header is damaged");
        return;
    }
    if (kind->qtFormat.isEmpty()) {
        codec = makeCodec(header.kind, *file);
        // A codec that cannot size the photo passes on its reason. A kind with no codec leaves
        // `reason` empty, and error() then reports that the file cannot be opened.
        if (codec && !codec->uprightSize().isValid()) reason = codec->error();
        return;
    }
    // autoTransform applies the EXIF orientation on read, and the allocation limit matches
    // decodeCostAllowed.
    reader = std::make_unique<QImageReader>(file.get(), kind->qtFormat);
    reader->setAutoTransform(true);
    reader->setAllocationLimit(kDecodeAllocationLimitMb);
    // The reader may not know the size before reading; the header's size is used then.
    stored = reader->size();
    if (!stored.isValid() && header.size.isValid()) stored = header.size;
    swapped = swapsSides(reader->transformation());
}

QSize PhotoDecoder::uprightSize() const {
    if (codec) return codec->uprightSize();
    if (!reader || !stored.isValid()) return {};
    return swapped ? stored.transposed() : stored;
}

// Remembers the drawn size for windowed decoding and, for JPEG, picks the smallest free scale that
// still covers `minSize`. For example, stored 4000×3000 and minimum 600×400: 1/8 gives 500×375
// (too small), 1/4 gives 1000×750, which is taken. If no scale fits, `outputSize` stays invalid
// and the full size is decoded.
void PhotoDecoder::setMinimumSize(QSize minSize) {
    outputSize = QSize();
    drawnSize = minSize;
    if (codec) return codec->setMinimumSize(minSize);
    if (!reader || !minSize.isValid() || !stored.isValid() || reader->format() != "jpeg") return;
    // The size limits are upright; the decoder works on the stored orientation.
    if (swapped) minSize.transpose();
    // libjpeg decodes at 1/2, 1/4 or 1/8 for free; take the smallest that is still large enough.
    for (int denom : {8, 4, 2}) {
        const QSize scaled(ceilDiv(stored.width(), denom), ceilDiv(stored.height(), denom));
        if (scaled.width() >= minSize.width() && scaled.height() >= minSize.height()) {
            outputSize = scaled;
            return;
        }
    }
}

// Clamped to the unit square; a window wholly outside it becomes empty, which turns windowing off.
void PhotoDecoder::setWindow(const QRectF& fraction) {
    window = fraction.intersected(QRectF(0, 0, 1, 1));
}

// Windowing needs a non-empty window, a JPEG, a drawn size from setMinimumSize and a known stored
// size.
bool PhotoDecoder::windowed() const {
    return window.isValid() && !window.isEmpty() && header.kind == ImageKind::Jpeg && drawnSize.isValid() &&
           !drawnSize.isEmpty() && stored.isValid();
}

// For a window, the estimate sizes the decoded part at scale m/8 plus a 48-pixel margin on each
// axis. For example, half the width of a 4000-pixel photo at m = 2 gives 0.5 × 4000 × 2 / 8 + 48 =
// 548 columns.
qint64 PhotoDecoder::memoryCost() const {
    if (codec) return codec->memoryCost();
    if (!reader) return 0;
    if (!windowed()) return decodeMemoryCost(header, stored, outputSize);
    // The window at the scale it decodes at, with the filter's margin and whole blocks around it.
    const QSize need = swapped ? drawnSize.transposed() : drawnSize;
    const int m = jpegScaleNumerator(stored, need);
    const QRectF part = swapped ? window.transposed() : window;
    const QSize decoded(int(std::ceil(part.width() * stored.width() * m / 8)) + 48,
                        int(std::ceil(part.height() * stored.height() * m / 8)) + 48);
    return decodeMemoryCost(header, stored, decoded);
}

QImage PhotoDecoder::decode() {
    // Reset before any return, so a whole-picture decode reports the full unit area.
    area = QRectF(0, 0, 1, 1);
    if (!codec && !reader) return {};
    if (!decodeCostAllowed(memoryCost())) {
        reason = QStringLiteral("too large: decoding it would take %1 MB").arg(memoryCost() >> 20);
        return {};
    }
    if (codec) {
        QImage image = codec->decode();
        if (image.isNull()) reason = codec->error();
        return image;
    }
    // The windowed path maps the file for decodeJpegWindow. A failure returns null. A status that
    // is neither failed nor decoded, or a mapping that fails, falls through to decoding the whole
    // picture with the reader.
    if (windowed()) {
        const qint64 size = file->size();
        if (const uchar* data = file->map(0, size)) {
            JpegWindow part;
            const JpegWindowStatus status = decodeJpegWindow(
                data, size, {drawnSize, window, qint64(kDecodeAllocationLimitMb) * 1024 * 1024, scratch},
                part);
            // Unmapped before checking the status, so no return path leaves the file mapped.
            file->unmap(const_cast<uchar*>(data));
            if (status == JpegWindowStatus::Failed) return {};
            if (status == JpegWindowStatus::Decoded) {
                area = part.area;
                return part.image;
            }
        }
    }
    // The scale picked by setMinimumSize, applied only now so memoryCost above saw the same size.
    if (outputSize.isValid()) reader->setScaledSize(outputSize);
    QImage image;
    if (!reader->read(&image)) {
        reason = reader->errorString();
        return {};
    }
    // Every photo is drawn in sRGB: an embedded profile is converted here, once.
    convertToSrgb(image);
    return image;
}

// Cuts the window from a picture already decoded whole, using the file's bytes through
// cutJpegWindow. A null `whole`, an unreadable or empty file, or any status but Decoded gives
// none.
std::optional<DecodedPart> windowOfWhole(const QString& path, QSize drawnSize, const QRectF& window,
                                         const QImage& whole) {
    const std::unique_ptr<QFile> file = whole.isNull() ? nullptr : openRegularFile(path);
    if (!file) return std::nullopt;
    const qint64 size = file->size();
    const uchar* data = size > 0 ? file->map(0, size) : nullptr;
    if (!data) return std::nullopt;
    JpegWindow part;
    const JpegWindowStatus status =
        cutJpegWindow(data, size, {drawnSize, window.intersected(QRectF(0, 0, 1, 1))}, whole, part);
    file->unmap(const_cast<uchar*>(data));
    if (status != JpegWindowStatus::Decoded) return std::nullopt;
    return DecodedPart{part.image, part.area};
}

// The recorded reason comes first. With no reason and no decoder, the file did not open. Otherwise
// there is no error.
QString PhotoDecoder::error() const {
    if (!reason.isEmpty()) return reason;
    if (!codec && !reader) return QStringLiteral("cannot be opened");
    return {};
}

QSize uprightImageSize(const QString& path) {
    return PhotoDecoder(path).uprightSize();
}

QImage decodeImage(const QString& path) {
    return decodeImageAtLeast(path, QSize());
}

QImage decodeImageAtLeast(const QString& path, QSize minSize) {
    PhotoDecoder decoder(path);
    decoder.setMinimumSize(minSize);
    return decoder.decode();
}

// Shrinks so the longer side equals kWorkingCopyMax, keeping the shape and truncating the shorter
// side. A square goes to the second branch and becomes kWorkingCopyMax on both sides. A very thin
// photo can truncate to zero width or height, which loadWorkingCopy turns into a null image.
QSize workingCopySize(QSize photo) {
    const int w = photo.width();
    const int h = photo.height();
    if (w <= kWorkingCopyMax && h <= kWorkingCopyMax) return photo;
    if (h < w) return QSize(kWorkingCopyMax, static_cast<int>(static_cast<double>(h) / w * kWorkingCopyMax));
    return QSize(static_cast<int>(static_cast<double>(w) / h * kWorkingCopyMax), kWorkingCopyMax);
}

// Decodes at least the working size, so a JPEG can use a cheap scaled decode, then scales to the
// exact target. The target comes from the upright size, so a 1/4-scale decode still ends at the
// working size. When the size is unknown, the decoded picture's own size sets the target.
QImage loadWorkingCopy(PhotoDecoder& decoder) {
    // Some decoders cannot tell the size before reading; those are read whole.
    const QSize upright = decoder.uprightSize();
    const bool sizeKnown = upright.isValid() && !upright.isEmpty();
    decoder.setMinimumSize(sizeKnown ? workingCopySize(upright) : QSize());
    QImage image = decoder.decode();
    if (image.isNull()) return {};
    const QSize target = workingCopySize(sizeKnown ? upright : image.size());
    if (target.isEmpty()) return {};
    // The target already carries the photo's shape, so the aspect ratio does not need keeping
    // again.
    if (image.size() != target) image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // In place: the decoded picture is not shared, so no second copy is made.
    return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage loadWorkingCopy(const QString& path) {
    PhotoDecoder decoder(path);
    return loadWorkingCopy(decoder);
}

// Decodes the files in parallel. Each task holds a share of the decode budget sized by its own
// estimate while it decodes. Results keep the order of `paths`, with a null image for each
// failure.
std::vector<QImage> loadWorkingCopies(const QStringList& paths) {
    std::vector<QImage> images(paths.size());
    DecodeBudget budget;
    parallelFor(int(paths.size()), [&](int i) {
        PhotoDecoder decoder(paths[i]);
        const QSize upright = decoder.uprightSize();
        // Set before memoryCost so the share reflects the scaled decode. loadWorkingCopy sets the
        // same size again.
        decoder.setMinimumSize(upright.isValid() ? workingCopySize(upright) : QSize());
        const DecodeBudget::Share share(budget, decoder.memoryCost());
        images[i] = loadWorkingCopy(decoder);
    });
    return images;
}

// One 1×1 transparent image, built once and returned as a shared copy, tagged with a text key that
// copies keep.
QImage headerOnlyStandIn() {
    static const QImage standIn = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::transparent);
        i.setText(QStringLiteral("tessaly-stand-in"), QStringLiteral("1"));
        return i;
    }();
    return standIn;
}

bool isHeaderOnlyStandIn(const QImage& image) {
    // Both the size and the text key are checked, so an ordinary 1×1 picture is never taken for
    // the tagged one.
    return image.width() == 1 && image.height() == 1 &&
           !image.text(QStringLiteral("tessaly-stand-in")).isEmpty();
}

// An empty path assigns a null picture of 0×0, clearing the cell. The result tells whether a
// picture was loaded.
bool setCellPhoto(Cell& cell, const QString& path, const CellDrawContext& ctx) {
    const QImage working = path.isEmpty() ? QImage() : loadWorkingCopy(path);
    cell.assignPhoto(path, working, working.width(), working.height(), ctx);
    return !working.isNull();
}

} // namespace tessaly
