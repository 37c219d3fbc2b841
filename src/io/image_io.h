#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tessaly {

// Longest side of a photo's working copy.
inline constexpr int kWorkingCopyMax = 600;

// Decoding refuses images whose pixels would need more than this many megabytes.
inline constexpr int kDecodeAllocationLimitMb = 1024;

// File extensions accepted as photos, compared without regard to letter case.
const QStringList& imageExtensions();
bool isAcceptedPhoto(const QString& path);

// Size of the photo as it stands upright (EXIF orientation applied); invalid when unreadable.
QSize uprightImageSize(const QString& path);

// Decodes the whole photo, upright. A null image when it cannot be read.
QImage decodeImage(const QString& path);

// Decodes the photo upright at no less than `minSize` (where it is smaller than the photo,
// JPEG decoding scales in the DCT domain). An invalid `minSize` means full resolution.
QImage decodeImageAtLeast(const QString& path, QSize minSize);

// Size of a working copy for a photo of the given size: the longer side capped at 600.
QSize workingCopySize(QSize photo);

// The working copy of a photo (at most 600 pixels on its longer side), premultiplied ARGB.
QImage loadWorkingCopy(const QString& path);

} // namespace tessaly
