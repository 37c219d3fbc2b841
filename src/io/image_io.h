// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/image_header.h"
#include "io/photo_codec.h"
#include "io/photo_kinds.h"
#include "io/scratch_buffer.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "model/cell.h"

namespace tessaly {

// Longest side of a photo's working copy.
inline constexpr int kWorkingCopyMax = 600;

// A decode is refused when it would need more than this many megabytes (the JPEG library's
// own buffers counted, not only the decoded pixels).
inline constexpr int kDecodeAllocationLimitMb = 1024;

// One photo file opened for decoding: only regular files are opened, the kind is decided by the
// content whatever the name says, and the header is read before anything is decoded, so that
// what a decode will cost is known in advance.
class PhotoDecoder {
public:
    explicit PhotoDecoder(const QString& path);

    // Size as the photo stands upright (EXIF orientation applied); invalid when unreadable.
    QSize uprightSize() const;

    // Decode at no less than `minSize` (upright). Where that is smaller than the photo, JPEG
    // decoding scales in the DCT domain. Invalid: full resolution.
    void setMinimumSize(QSize minSize);

    // Decode only the part of the photo inside `fraction` (of the upright photo, 0..1), where
    // the decoder can (JPEG); call after setMinimumSize, which gives the drawn size.
    void setWindow(const QRectF& fraction);

    // Bytes the decode will allocate at its peak; 0 when nothing will be decoded.
    qint64 memoryCost() const;

    // Decodes upright. A null image when the photo cannot be read or would cost more than the
    // allocation limit.
    QImage decode();

    // Why the photo cannot be read, for the user; empty while nothing went wrong.
    QString error() const;

    // The part of the upright photo the last decode spans, in fractions: the whole photo
    // unless a window was decoded.
    QRectF decodedArea() const { return area; }

    // Decode into `buffer` where the decoder can (JPEG windows): the image decode() returns may
    // then borrow that memory until the buffer's next use.
    void setScratch(ScratchBuffer* buffer) { scratch = buffer; }

private:
    bool windowed() const;

    std::unique_ptr<QFile> file;
    std::unique_ptr<QImageReader> reader;
    std::unique_ptr<PhotoCodec> codec; // the kinds Qt does not read
    QString reason;
    ImageHeader header;
    QSize stored;     // full size as stored
    QSize outputSize; // decode size as stored; invalid: full
    bool swapped = false;
    QSize drawnSize; // the minimum size asked for, upright
    QRectF window;   // invalid: the whole photo
    QRectF area{0, 0, 1, 1};
    ScratchBuffer* scratch = nullptr;
};

// The part `window` of a photo as PhotoDecoder decodes it for a minimum size `drawnSize`, cut
// from `whole`: the photo decoded by PhotoDecoder for that size with a whole window. Nothing where
// the part would not have been decoded on its own (not a JPEG it reads so, another picture). The
// part's image borrows the memory of `whole`.
struct DecodedPart {
    QImage image;
    QRectF area; // the part of the upright photo the image spans, in fractions
};
std::optional<DecodedPart> windowOfWhole(const QString& path, QSize drawnSize, const QRectF& window,
                                         const QImage& whole);

// Whether a decode of `cost` bytes is within the allocation limit.
bool decodeCostAllowed(qint64 cost);

// Size of the photo as it stands upright; invalid when unreadable.
QSize uprightImageSize(const QString& path);

// Decodes the whole photo, upright. A null image when it cannot be read.
QImage decodeImage(const QString& path);

// Decodes the photo upright at no less than `minSize`. An invalid `minSize` means full
// resolution.
QImage decodeImageAtLeast(const QString& path, QSize minSize);

// Size of a working copy for a photo of the given size: the longer side capped at 600.
QSize workingCopySize(QSize photo);

// The working copy of a photo (at most 600 pixels on its longer side), premultiplied ARGB.
QImage loadWorkingCopy(const QString& path);
// The same from a decoder just opened (its minimum size is set here).
QImage loadWorkingCopy(PhotoDecoder& decoder);

// A stand-in for a working copy where none is made (the collage maker lays out from the photos'
// header sizes and draws every photo from its file): one transparent pixel that draws nothing.
QImage headerOnlyStandIn();
bool isHeaderOnlyStandIn(const QImage& image);

// Working copies of many photos, decoded on all cores with the sum of their decode costs in
// flight kept within one budget; null images for those that cannot be read.
std::vector<QImage> loadWorkingCopies(const QStringList& paths);

// Loads the photo's working copy into the cell and fits it. False when the file could not be
// decoded: the cell then keeps the path but behaves as an empty cell.
bool setCellPhoto(Cell& cell, const QString& path, const CellDrawContext& ctx);

} // namespace tessaly
