// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/focus_source.h"

#include "analysis/face_finder.h"
#include "analysis/photo_analysis.h"
#include "io/image_io.h"
#include "io/image_sniff.h"
#include "io/jpeg_thumbnail.h"
#include "io/native_path.h"
#include "io/parallel.h"
#include "model/fit_rect.h"

#include <QDateTime>
#include <QFileInfo>

namespace tessaly {

namespace {

// A remembered answer holds while the file is the same file.
QString stampOf(const QString& path) {
    const QFileInfo f(path);
    return QStringLiteral("%1 %2").arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
}

} // namespace

FocusSource::FocusSource(Mode m, FocusCache c, Analyser a, QObject* parent)
    : QObject(parent)
    , mode(m)
    , cache(std::move(c))
    , analyser(a ? std::move(a) : Analyser(analysePhoto)) {
    // One worker: the editor's decoders and painters keep the other cores.
    pool.setMaxThreadCount(1);
}

FocusSource::~FocusSource() {
    pool.clear();
    pool.waitForDone();
}

std::optional<PhotoFocus> FocusSource::remembered(const QString& path) const {
    std::lock_guard<std::mutex> hold(lock);
    const auto it = known.constFind(path);
    if (it == known.constEnd() || it->first != stampOf(path)) return std::nullopt;
    return it->second;
}

void FocusSource::remember(const QString& path, const PhotoFocus& focus) {
    std::lock_guard<std::mutex> hold(lock);
    known.insert(path, {stampOf(path), focus});
}

PhotoFocus FocusSource::work(const QString& path, const QImage& working) {
    if (std::optional<PhotoFocus> stored = cache.find(path)) return *stored;
    // A stand-in (tessaly-cli lays out from headers) or no copy at all: decode one small, a JPEG
    // at 1/8 of its size where that is large enough (a small part of a working copy's cost).
    QImage picture = working;
    if (picture.isNull() || isHeaderOnlyStandIn(picture)) {
        ThumbnailSource small;
        picture = decodeJpegThumbnail(path, kFaceSearchSide, small) == JpegThumbnailStatus::Decoded
                      ? small.image
                      : loadWorkingCopy(path);
    }
    if (picture.isNull()) return {};
    const PhotoFocus focus = analyser(picture);
    {
        std::lock_guard<std::mutex> hold(lock);
        ++analysed;
    }
    cache.store(path, focus);
    return focus;
}

std::optional<PhotoFocus> FocusSource::find(const QString& path, const QImage& working) {
    if (path.isEmpty()) return std::nullopt;
    if (std::optional<PhotoFocus> f = remembered(path)) return f;
    if (mode == Mode::Immediate) {
        const PhotoFocus f = work(path, working);
        remember(path, f);
        return f;
    }
    if (mode == Mode::Known) {
        const std::optional<PhotoFocus> stored = cache.find(path);
        if (stored) remember(path, *stored);
        return stored;
    }
    {
        std::lock_guard<std::mutex> hold(lock);
        if (queued.contains(path)) return std::nullopt;
        queued.insert(path);
    }
    pool.start([this, path, working] {
        const PhotoFocus f = work(path, working);
        remember(path, f);
        QMetaObject::invokeMethod(
            this,
            [this, path, f] {
                {
                    std::lock_guard<std::mutex> hold(lock);
                    queued.remove(path);
                }
                emit arrived(path, f);
            },
            Qt::QueuedConnection);
    });
    return std::nullopt;
}

PhotoFocus FocusSource::fromPhoto(const QString& path, const QImage& whole) {
    if (std::optional<PhotoFocus> f = remembered(path)) return *f;
    // The size a look at the file decodes it at: the smallest of 1/8, 1/4, 1/2 and whole that
    // still covers the photo fitted into the search's square.
    // Other kinds are looked at on their working copy, as ever.
    const std::unique_ptr<QFile> file = whole.isNull() ? nullptr : openRegularFile(path);
    const bool jpeg = file && sniffImageKind(*file) == ImageKind::Jpeg;
    const QSize photo = jpeg ? PhotoDecoder(path).uprightSize() : QSize();
    QImage look;
    if (photo.isValid() && !photo.isEmpty()) {
        const QSize need =
            fitRect(photo.width(), photo.height(), kFaceSearchSide, kFaceSearchSide).size().boundedTo(photo);
        QSize size = photo;
        for (int s : {8, 4, 2}) {
            const QSize scaled((photo.width() + s - 1) / s, (photo.height() + s - 1) / s);
            if (scaled.width() >= need.width() && scaled.height() >= need.height()) {
                size = scaled;
                break;
            }
        }
        if (whole.width() >= size.width() && whole.height() >= size.height())
            look = whole.size() == size ? whole
                                        : whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Too small a picture (or none) is not looked at: the file is, as in the other modes.
    const PhotoFocus f = work(path, look);
    remember(path, f);
    return f;
}

void FocusSource::prepare(const QStringList& paths) {
    QStringList todo;
    for (const QString& p : paths)
        if (!p.isEmpty() && !todo.contains(p) && !remembered(p)) todo.append(p);
    parallelFor(int(todo.size()), [&](int i) { remember(todo[i], work(todo[i], {})); });
}

void FocusSource::waitForIdle() {
    pool.waitForDone();
}

int FocusSource::analysedCount() const {
    std::lock_guard<std::mutex> hold(lock);
    return analysed;
}

} // namespace tessaly
