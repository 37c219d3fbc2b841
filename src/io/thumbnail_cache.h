// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace tessaly {

// The desktop's shared thumbnail cache (the freedesktop.org layout that file managers and photo
// viewers share): PNG files under normal/ (128 px) and large/ (256 px), named by the MD5 of the
// photo's file URI and valid while their Thumb::MTime matches the photo's modification time.
// Safe to use from several threads at once.
class ThumbnailCache {
public:
    // `root` is the thumbnails folder itself; an empty root turns the cache off.
    explicit ThumbnailCache(QString root = defaultRoot());

    // $XDG_CACHE_HOME/thumbnails, or ~/.cache/thumbnails when that is not set.
    static QString defaultRoot();
    // file:// URI of a local path, as the cache names it, and the cache's file name for it.
    static QByteArray uriOf(const QString& path);
    static QString fileNameOf(const QString& path);

    struct Entry {
        QImage image;    // at most 256 px, the photo fitted
        QSize photoSize; // the photo's own size where the thumbnail records it, else the image's
    };
    // A valid thumbnail of the photo, or nothing.
    std::optional<Entry> find(const QString& path) const;
    // Writes the normal-size thumbnail of a decoded photo (`picture` covering 128 px fitted),
    // atomically and private to the user. False when it could not be written.
    bool store(const QString& path, const QImage& picture, QSize photoSize) const;

    QString root() const { return folder; }
    bool enabled() const { return !folder.isEmpty(); }

private:
    QString folder;
};

// Side of the cache's normal-size thumbnails.
inline constexpr int kNormalThumbnailSide = 128;

} // namespace tessaly
