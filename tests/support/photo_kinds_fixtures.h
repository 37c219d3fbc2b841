// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tessaly::test {

// Writes `image` as `name` in `dir` through Debian's encoder of that kind, chosen by the name's
// extension (heic: heif-enc, avif: avifenc, webp: cwebp, jxl: cjxl, dng: our own writer, svg:
// four rectangles drawn as the image's quadrants, others: Qt), losslessly where the encoder
// can. `extra` goes to the encoder's command line. Empty when the encoder failed.
QString encodePhoto(const QTemporaryDir& dir, const QString& name, const QImage& image,
                    const QStringList& extra = {});

// A minimal linear DNG (16-bit RGB samples as a camera would store them after demosaicing)
// with an orientation tag and, when given, a preview as cameras store one; Debian has no RAW
// writer.
bool writeDng(const QString& path, const QImage& image, int orientation = 1, const QImage& preview = {});

// A HEIC of `image` (lossy, at high quality) with `thumbnail` as its thumbnail item, whatever
// that shows: phones' thumbnails, as a test needs them.
bool writeHeic(const QString& path, const QImage& image, const QImage& thumbnail);

// An animated WebP of the given frames (img2webp).
QString encodeAnimatedWebp(const QTemporaryDir& dir, const QString& name, const QList<QImage>& frames);

} // namespace tessaly::test
