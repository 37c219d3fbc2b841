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

// Canonical lower-case format name, or empty.
QString canonicalFormat(const QString& format) {
    const QString f = format.toLower();
    if (f == QLatin1String("jpg") || f == QLatin1String("jpeg")) return QStringLiteral("jpeg");
    if (f == QLatin1String("tif") || f == QLatin1String("tiff")) return QStringLiteral("tiff");
    if (f == QLatin1String("bmp") || f == QLatin1String("png") || f == QLatin1String("gif") ||
        f == QLatin1String("pdf"))
        return f;
    return {};
}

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

QString formatForPath(const QString& path) {
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || path.indexOf(QLatin1Char('/'), dot) >= 0) return {};
    return canonicalFormat(path.mid(dot + 1));
}

bool isWritableFormat(const QString& format) {
    const QString f = canonicalFormat(format);
    if (f.isEmpty()) return false;
    // GIF, PDF, JPEG, PNG and TIFF have encoders of their own here.
    return f != QLatin1String("bmp") || qtCanWrite(f);
}

bool writeImage(const QImage& image, QIODevice& device, const QString& format, QString* error) {
    const QString f = canonicalFormat(format);
    WriteGuard guarded(device);
    bool written = false;
    QString why;
    if (f == QLatin1String("gif")) {
        written = writeGif(image, guarded, &why);
    } else if (f == QLatin1String("pdf")) {
        written = writeImagePdf(image, guarded, &why);
    } else if (f == QLatin1String("jpeg")) {
        written = writeJpeg(image, guarded, kJpegQuality, &why);
    } else if (f == QLatin1String("png")) {
        written = writePng(image, guarded, &why);
    } else if (f == QLatin1String("tiff")) {
        written = writeTiff(image, guarded, &why);
    } else {
        QImageWriter writer(&guarded, f.toLatin1());
        // Formats without alpha get the page as it would look on white; an opaque page is
        // written as RGB, with no alpha channel to carry.
        QImage out = image;
        if (f == QLatin1String("bmp")) {
            out = flattenOnWhite(image);
        } else if (out.format() == QImage::Format_ARGB32_Premultiplied) {
            out = out.convertToFormat(QImage::Format_ARGB32);
        }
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

SaveResult writeImageFile(const QImage& image, const QString& path, const QString& format,
                          const std::atomic<bool>* cancel) {
    const QString f = canonicalFormat(format);
    if (f.isEmpty() || !isWritableFormat(f))
        return SaveResult::failure(
            QCoreApplication::translate("Export", "There is no encoder for the format \"%1\".").arg(format));
    if (image.isNull())
        return SaveResult::failure(QCoreApplication::translate("Export", "There is no picture to write."));

    return writeEncodedFile(
        path, [&](QIODevice& device, QString* error) { return writeImage(image, device, f, error); }, cancel);
}

SaveResult writeEncodedFile(const QString& path, const FileEncoder& encode, const std::atomic<bool>* cancel) {
    const QString shown = displayPath(path);
    // A name that is not valid UTF-8 cannot be passed to the file through Qt unchanged:
    // refuse it rather than write under another name.
    if (nativePath(path) != QFile::encodeName(path))
        return SaveResult::failure(
            QStringLiteral("Cannot write \"%1\": the name is not valid UTF-8.").arg(shown));

    QSaveFile file(path);
    // Unbuffered: a write that fails part way is retried at once for the rest, which is
    // when the system names the cause.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveResult::failure(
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
        return SaveResult::failure(QCoreApplication::translate("Export", "The export was cancelled."));
    }
    if (!written) {
        file.cancelWriting();
        return SaveResult::failure(
            QCoreApplication::translate("Export", "Cannot write \"%1\": %2").arg(shown, error));
    }
    if (!file.commit())
        return SaveResult::failure(
            QCoreApplication::translate("Export", "Cannot write \"%1\": %2").arg(shown, file.errorString()));
    return SaveResult::success();
}

} // namespace tessaly
