#include "io/image_writer.h"

#include "io/gif_writer.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace tessaly {

namespace {

// Canonical lower-case format name, or empty.
QString canonicalFormat(const QString& format) {
    const QString f = format.toLower();
    if (f == QLatin1String("jpg") || f == QLatin1String("jpeg")) return QStringLiteral("jpeg");
    if (f == QLatin1String("tif") || f == QLatin1String("tiff")) return QStringLiteral("tiff");
    if (f == QLatin1String("bmp") || f == QLatin1String("png") || f == QLatin1String("gif")) return f;
    return {};
}

bool qtCanWrite(const QString& format) {
    return QImageWriter::supportedImageFormats().contains(format.toLatin1());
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
    return f == QLatin1String("gif") || qtCanWrite(f);
}

SaveResult writeImageFile(const QImage& image, const QString& path, const QString& format) {
    const QString f = canonicalFormat(format);
    if (f.isEmpty() || !isWritableFormat(f))
        return SaveResult::failure(QStringLiteral("There is no encoder for the format \"%1\".").arg(format));
    if (image.isNull()) return SaveResult::failure(QStringLiteral("There is no picture to write."));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return SaveResult::failure(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));

    QString error;
    bool written = false;
    if (f == QLatin1String("gif")) {
        written = writeGif(image, file, &error);
    } else {
        QImageWriter writer(&file, f.toLatin1());
        if (f == QLatin1String("jpeg")) writer.setQuality(100);
        // Formats without alpha get the page as it would look on white.
        QImage out = image;
        if (f == QLatin1String("jpeg") || f == QLatin1String("bmp"))
            out = flattenOnWhite(image);
        else if (out.format() == QImage::Format_ARGB32_Premultiplied)
            out = out.convertToFormat(QImage::Format_ARGB32);
        written = writer.write(out);
        if (!written) error = writer.errorString();
    }
    if (!written) {
        file.cancelWriting();
        return SaveResult::failure(QStringLiteral("Cannot write \"%1\": %2").arg(path, error));
    }
    if (!file.commit())
        return SaveResult::failure(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
    return SaveResult::success();
}

} // namespace tessaly
