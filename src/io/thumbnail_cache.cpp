// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/thumbnail_cache.h"

#include "io/png_text.h"
#include "io/private_files.h"
#include "model/fit_rect.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QUrl>

namespace tessaly {

namespace {

// Whole seconds since the epoch: the same unit `store` writes into Thumb::MTime and `sameMtime`
// compares against.
qint64 mtimeOf(const QFileInfo& info) {
    return info.lastModified().toSecsSinceEpoch();
}

// Thumb::MTime is whole seconds; some writers add a fraction, which the comparison drops.
bool sameMtime(const QString& stored, qint64 mtime) {
    // A stamp of "1234.5" compares as 1234. An empty or non-numeric stamp leaves `ok` false, so it
    // never matches.
    bool ok = false;
    const qint64 value = stored.section(QLatin1Char('.'), 0, 0).toLongLong(&ok);
    return ok && value == mtime;
}

} // namespace

ThumbnailCache::ThumbnailCache(QString root)
    : folder(std::move(root)) {}

QString ThumbnailCache::defaultRoot() {
    // A relative XDG_CACHE_HOME is ignored as well as an empty one, and the home folder's .cache
    // is used instead.
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/thumbnails");
}

QByteArray ThumbnailCache::uriOf(const QString& path) {
    // The path is made absolute first, so a relative and an absolute spelling of one photo give
    // the same URI and so the same cache file.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
}

QString ThumbnailCache::fileNameOf(const QString& path) {
    // The name is the 32 hex digits of the MD5 of the encoded URI, plus ".png". It is the same
    // name under normal/ and large/.
    return QString::fromLatin1(QCryptographicHash::hash(uriOf(path), QCryptographicHash::Md5).toHex()) +
           QStringLiteral(".png");
}

std::optional<ThumbnailCache::Entry> ThumbnailCache::find(const QString& path) const {
    // A disabled cache, or a path that is not an existing file, finds nothing and reads no cache
    // file.
    if (!enabled()) return std::nullopt;
    const QFileInfo photo(path);
    if (!photo.isFile()) return std::nullopt;
    const qint64 mtime = mtimeOf(photo);
    const QString uri = QString::fromLatin1(uriOf(path));
    const QString name = fileNameOf(path);
    // normal/ is tried before large/, and the first file that passes every check below is
    // returned.
    for (const char* size : {"normal", "large"}) {
        const QString file = folder + QLatin1Char('/') + QLatin1String(size) + QLatin1Char('/') + name;
        if (!QFileInfo::exists(file)) continue;
        QFile f(file);
        // A file larger than 4 MiB (4 << 20 = 4194304 bytes) is skipped unread.
        if (!f.open(QIODevice::ReadOnly) || f.size() > (qint64(4) << 20)) continue;
        const QByteArray bytes = f.readAll();
        // The keys come first, so a stale thumbnail costs no decode.
        const QHash<QString, QString> texts = readPngTexts(bytes);
        QString stamp = texts.value(QStringLiteral("Thumb::MTime"));
        QString storedUri = texts.value(QStringLiteral("Thumb::URI"));
        QImage image;
        // The full decode happens only when either key is missing from the quick read. It leaves
        // the pixels in `image`, so the decode below is not repeated.
        if (stamp.isEmpty() || storedUri.isEmpty()) {
            // Some writers put the keys after the pixels, or compress them.
            if (!image.loadFromData(bytes, "png")) continue;
            stamp = image.text(QStringLiteral("Thumb::MTime"));
            storedUri = image.text(QStringLiteral("Thumb::URI"));
        }
        // Both keys must match: a photo modified since, or a thumbnail written for another path,
        // is stale and passed over.
        if (!sameMtime(stamp, mtime) || storedUri != uri) continue;
        // The pixels are decoded only now when both keys came from the quick read.
        if (image.isNull() && !image.loadFromData(bytes, "png")) continue;
        // Images over 256 px on either side are not accepted as cache thumbnails.
        if (image.isNull() || image.width() > 256 || image.height() > 256) continue;
        // `photoSize` starts as the image's own size. Width and height texts that are missing or
        // not positive read as 0 and keep it.
        Entry e{image, image.size()};
        const int w = image.text(QStringLiteral("Thumb::Image::Width")).toInt();
        const int h = image.text(QStringLiteral("Thumb::Image::Height")).toInt();
        if (w > 0 && h > 0) e.photoSize = QSize(w, h);
        return e;
    }
    return std::nullopt;
}

bool ThumbnailCache::store(const QString& path, const QImage& picture, QSize photoSize) const {
    if (!enabled() || picture.isNull() || photoSize.isEmpty()) return false;
    const QFileInfo photo(path);
    // Never thumbnails of thumbnails.
    if (!photo.isFile() || photo.absoluteFilePath().startsWith(folder + QLatin1Char('/'))) return false;
    // ~/.cache itself may not exist yet on a new account.
    if (!makePrivateFolder(folder + QStringLiteral("/normal"))) return false;

    // A photo already within 128 px on both sides keeps its own size; for example, 100x80 stays
    // 100x80. Only a larger one is fitted into the square.
    QSize size = photoSize;
    if (size.width() > kNormalThumbnailSide || size.height() > kNormalThumbnailSide)
        size = fitRect(size.width(), size.height(), kNormalThumbnailSide, kNormalThumbnailSide).size();
    // An empty fitted size writes nothing.
    if (size.isEmpty()) return false;
    // `size` already has the photo's proportions, so ignoring the aspect ratio here only stretches
    // `picture` to those exact pixels.
    QImage thumb = picture.size() == size
                       ? picture
                       : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Alpha is kept only when the thumbnail has an alpha channel.
    thumb = thumb.convertToFormat(thumb.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    thumb.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(uriOf(path)));
    thumb.setText(QStringLiteral("Thumb::MTime"), QString::number(mtimeOf(photo)));
    // The photo's size in bytes.
    thumb.setText(QStringLiteral("Thumb::Size"), QString::number(photo.size()));
    thumb.setText(QStringLiteral("Thumb::Image::Width"), QString::number(photoSize.width()));
    thumb.setText(QStringLiteral("Thumb::Image::Height"), QString::number(photoSize.height()));
    thumb.setText(QStringLiteral("Software"), QStringLiteral("Tessaly"));

    // Written under a temporary name and renamed, so no reader ever sees half a file.
    QSaveFile file(folder + QStringLiteral("/normal/") + fileNameOf(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The permissions go on the temporary file, so the renamed file is private from the moment it
    // appears.
    file.setPermissions(kOwnerOnly);
    QImageWriter writer(&file, "png");
    writer.setQuality(60); // light compression: the file is small either way, the time is not
    if (!writer.write(thumb)) {
        // Cancelling makes the QSaveFile discard the temporary file, and no partial thumbnail
        // replaces an existing one.
        file.cancelWriting();
        return false;
    }
    // The rename happens only on commit, which returns false when it fails.
    return file.commit();
}

} // namespace tessaly
