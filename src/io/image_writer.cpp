// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_writer.h"

#include "io/gif_writer.h"
#include "io/jpeg_writer.h"
#include "io/native_path.h"
#include "io/png_writer.h"
#include "io/tiff_writer.h"
#include "io/write_guard.h"
#include "model/page_size.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace tessaly {

namespace {

constexpr int kJpegQuality = 100;

bool qtCanWrite(const QString& format) {
    return QImageWriter::supportedImageFormats().contains(format.toLatin1());
}

// The picture alone on a page of its proportions, each pixel a dot at the default print resolution.
bool writeImagePdf(const QImage& image, QIODevice& device, QString* why) {
    QPdfWriter pdf(&device);
    pdf.setResolution(kDefaultPageDpi);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageSize(
        QPageSize(QSizeF(image.width() * 72.0 / kDefaultPageDpi, image.height() * 72.0 / kDefaultPageDpi),
                  QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter g;
    if (!g.begin(&pdf)) {
        *why = QStringLiteral("the PDF could not be started");
        return false;
    }
    g.drawImage(QRectF(0, 0, g.device()->width(), g.device()->height()), image, QRectF(image.rect()));
    return g.end();
}

QImage flattenOnWhite(const QImage& image) {
    if (!image.hasAlphaChannel()) return image;
    QImage out(image.size(), QImage::Format_RGB32);
    if (out.isNull()) return out;
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

} // namespace

bool isWritableFormat(ImageFormat format) {
    return format != ImageFormat::Bmp || qtCanWrite(imageFormatName(format));
}

bool writeImage(const QImage& image, QIODevice& device, ImageFormat format, QString* error) {
    WriteGuard guarded(device);
    bool written = false;
    QString why;
    if (format == ImageFormat::Gif) {
        written = writeGif(image, guarded, &why);
    } else if (format == ImageFormat::Pdf) {
        written = writeImagePdf(image, guarded, &why);
    } else if (format == ImageFormat::Jpeg) {
        written = writeJpeg(image, guarded, kJpegQuality, &why);
    } else if (format == ImageFormat::Png) {
        written = writePng(image, guarded, &why);
    } else if (format == ImageFormat::Tiff) {
        written = writeTiff(image, guarded, &why);
    } else {
        QImageWriter writer(&guarded, imageFormatName(format).toLatin1());
        // BMP has no alpha: it gets the page as it would look on white.
        const QImage out = flattenOnWhite(image);
        written = !out.isNull() && writer.write(out);
        if (!written)
            why =
                out.isNull() ? QStringLiteral("Not enough memory to encode the page.") : writer.errorString();
    }
    // A failed write names the cause ("No space left on device") where an encoder says
    // "Unknown error", and fails the file even where the encoder went on (TIFF does).
    if (guarded.failed()) {
        written = false;
        why = guarded.failureReason();
    }
    if (!written && error) *error = why;
    return written;
}

Result writeImageFile(const QImage& image, const QString& path, ImageFormat format,
                      const std::atomic<bool>* cancel) {
    if (!isWritableFormat(format))
        return Result::failure(
            QCoreApplication::translate("Export", "There is no encoder for the format \"%1\".")
                .arg(imageFormatName(format)));
    if (image.isNull())
        return Result::failure(QCoreApplication::translate("Export", "There is no picture to write."));

    return writeEncodedFile(
        path, [&](QIODevice& device, QString* error) { return writeImage(image, device, format, error); },
        cancel);
}

Result writeEncodedFile(const QString& path, const FileEncoder& encode, const std::atomic<bool>* cancel) {
    const QString shown = displayPath(path);
    // A name that is not valid UTF-8 cannot be passed to the file through Qt unchanged:
    // refuse it rather than write under another name.
    if (nativePath(path) != QFile::encodeName(path))
        return Result::failure(
            QStringLiteral("Cannot write \"%1\": the name is not valid UTF-8.").arg(shown));

    QSaveFile file(path);
    // Unbuffered: a write that fails part way is retried at once for the rest, which is
    // when the system names the cause.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Result::failure(
            QCoreApplication::translate("Export", "Cannot write \"%1\": %2").arg(shown, file.errorString()));

    QString error;
    bool written = false;
    {
        WriteGuard guarded(file);
        written = encode(guarded, &error);
        if (guarded.failed()) {
            written = false;
            error = guarded.failureReason();
        }
    }
    if (cancel && cancel->load()) {
        file.cancelWriting();
        return Result::failure(QCoreApplication::translate("Export", "The export was cancelled."));
    }
    if (!written) {
        file.cancelWriting();
        return Result::failure(
            QCoreApplication::translate("Export", "Cannot write \"%1\": %2").arg(shown, error));
    }
    if (!file.commit())
        return Result::failure(
            QCoreApplication::translate("Export", "Cannot write \"%1\": %2").arg(shown, file.errorString()));
    return Result::success();
}

} // namespace tessaly
