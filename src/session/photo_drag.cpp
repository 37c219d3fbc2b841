// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/photo_drag.h"

#include "io/image_io.h"
#include "io/native_path.h"
#include "io/thumbnail.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QUrl>

#include <cstring>

#include <sys/stat.h>

namespace tessaly {

namespace {

// The data is UTF-16 text with NUL between the fields: a header, the source cell, then the
// paths. No file name can hold a NUL, and UTF-16 keeps the undecodable bytes a path may carry.
const QString kHeader = QStringLiteral("tessaly-photo-drag-1");

const QString kUriListMime = QStringLiteral("text/uri-list");

constexpr int kDragThumbSide = 50;
constexpr int kDragAlpha = 183;

// A file URL's path as the file system's bytes: percent-escapes are undone into bytes rather
// than UTF-8 text, so a name that is not valid UTF-8 still names its file.
std::optional<QString> localPathOfUrl(const QByteArray& line) {
    const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (bytes.isEmpty() || bytes.contains('\0')) return std::nullopt;
    return pathFromNative(bytes);
}

} // namespace

std::unique_ptr<QMimeData> makePhotoDragData(const PhotoDrag& drag) {
    QString text = kHeader + QChar(0) + QString::number(drag.sourceCell.value_or(-1));
    for (const QString& p : drag.paths)
        text += QChar(0) + p;
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kPhotoDragMime),
                  QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    QList<QUrl> urls;
    for (const QString& p : drag.paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}

std::optional<PhotoDrag> readPhotoDrag(const QMimeData& data) {
    const QString mime = QString::fromLatin1(kPhotoDragMime);
    if (!data.hasFormat(mime)) return std::nullopt;
    const QByteArray bytes = data.data(mime);
    QString text(bytes.size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), bytes.constData(), size_t(text.size()) * 2); // the bytes need not be aligned
    const QStringList fields = text.split(QChar(0));
    if (fields.size() < 2 || fields[0] != kHeader) return std::nullopt;
    bool ok = false;
    const int source = fields[1].toInt(&ok);
    if (!ok || source < -1) return std::nullopt;
    PhotoDrag drag;
    if (source >= 0) drag.sourceCell = source;
    for (qsizetype i = 2; i < fields.size(); ++i)
        if (!fields[i].isEmpty()) drag.paths << fields[i];
    return drag;
}

bool isDroppablePhotoFile(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0)) || !QDir::isAbsolutePath(path)) return false;
    // Opened without waiting (a FIFO would block a plain open); a file manager's file may be a
    // photo under any name, so a name that is no photo's is decided by the content.
    return openRegularFile(path) != nullptr && isPhotoFile(path);
}

QStringList foreignDropFiles(const QMimeData& data) {
    QStringList files;
    if (data.hasFormat(QString::fromLatin1(kPhotoDragMime))) return files;
    if (data.hasFormat(kUriListMime)) {
        for (QByteArray line : data.data(kUriListMime).split('\n')) {
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith('#')) continue;
            if (const std::optional<QString> path = localPathOfUrl(line); path && isDroppablePhotoFile(*path))
                files.push_back(*path);
        }
        return files;
    }
    if (!data.hasText()) return files;
    // Plain text from another program is one path at most, whatever characters it holds.
    QString text = data.text();
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    std::optional<QString> path = text;
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) path = localPathOfUrl(text.toUtf8());
    if (path && isDroppablePhotoFile(*path)) files.push_back(*path);
    return files;
}

QStringList foreignDropRefused(const QMimeData& data) {
    QStringList refused;
    if (data.hasFormat(QString::fromLatin1(kPhotoDragMime)) || !data.hasFormat(kUriListMime)) return refused;
    for (QByteArray line : data.data(kUriListMime).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const std::optional<QString> path = localPathOfUrl(line);
        if (!path || isDroppablePhotoFile(*path)) continue;
        // Looked at, never opened: a FIFO or a device is not reported, only left alone.
        struct stat st {};
        if (::stat(QFile::encodeName(*path).constData(), &st) == 0 && S_ISREG(st.st_mode))
            refused.push_back(*path);
    }
    return refused;
}

QSize dragThumbnailSize(QSize photoSize) {
    const qint64 w = std::max(0, photoSize.width());
    const qint64 h = std::max(0, photoSize.height());
    if (w == h) return {kDragThumbSide, kDragThumbSide};
    // A sliver of a photo still shows as one pixel row or column.
    if (w > h) return {kDragThumbSide, int(std::max<qint64>(1, kDragThumbSide * h / w))};
    return {int(std::max<qint64>(1, kDragThumbSide * w / h)), kDragThumbSide};
}

QImage photoDragImage(const QImage& picture, QSize photoSize, int count) {
    const QSize size = dragThumbnailSize(photoSize.isValid() ? photoSize : QSize());
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter p(&out);
    if (!picture.isNull()) p.drawImage(out.rect(), picture); // the fast, unfiltered stretch
    if (count >= 2) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(16);
        font.setWeight(QFont::Normal);
        p.setFont(font);
        const QString text = QString::number(count);
        const QFontMetrics metrics(font);
        // The blue box is the text's own extent, centred like the text, not the whole picture.
        QRect box(0, 0, metrics.horizontalAdvance(text), metrics.height());
        box.moveCenter(out.rect().center());
        p.fillRect(box, QColor(0, 0, 255));
        p.setPen(QColor(255, 0, 0));
        p.drawText(out.rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    // The whole picture, count included, is see-through at one alpha.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(out.rect(), QColor(0, 0, 0, kDragAlpha));
    p.end();
    return out;
}

DragPixmap photoDragPixmap(const QString& path, int count) {
    // Decoded only as large as the 50-pixel box needs.
    const ThumbnailSource source =
        path.isEmpty() ? ThumbnailSource{} : decodeThumbnailSource(path, kDragThumbSide);
    const QImage image = photoDragImage(source.image, source.photoSize, count);
    return {QPixmap::fromImage(image), QPoint(image.width() + 2, image.height() + 2)};
}

} // namespace tessaly
