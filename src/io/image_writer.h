// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

#include <atomic>
#include <functional>

#include "io/image_format.h"
#include "model/result.h"

namespace tessaly {

// Whether this build can write `format` (BMP needs Qt's plug-in; the others have encoders here).
bool isWritableFormat(ImageFormat format);

// Encodes `image` in `format` onto `device`; on failure `error` names the cause. A PDF gets the
// picture alone on one page (a collage's own PDF, with its captions as text, is drawn instead).
bool writeImage(const QImage& image, QIODevice& device, ImageFormat format, QString* error);

// Writes `image` to `path`. An existing file is replaced only by a complete new one; when
// `cancel` is set by the time the encoding ends, nothing is written at all.
Result writeImageFile(const QImage& image, const QString& path, ImageFormat format,
                      const std::atomic<bool>* cancel = nullptr);

// Encodes straight into `path` with `encode` (which reports its cause in `error`), under the
// same rules as writeImageFile: a complete new file or none (also when `cancel` is set by the
// time it ends), names that are not UTF-8 refused, write failures named.
using FileEncoder = std::function<bool(QIODevice& device, QString* error)>;
Result writeEncodedFile(const QString& path, const FileEncoder& encode,
                        const std::atomic<bool>* cancel = nullptr);

} // namespace tessaly
