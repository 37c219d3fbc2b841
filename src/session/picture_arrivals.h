// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "io/decode_budget.h"
#include "io/thumbnail_cache.h"

namespace tessaly {

// A working copy's early stand-in: the desktop's cached thumbnail of the photo enlarged to
// the working copy's size, shown until the photo itself is decoded.
QImage markedPreview(QImage picture);
bool isPreview(const QImage& image);

// Decodes photos' working copies on worker threads, the most wanted first, and hands each to
// the window's thread through a queued signal; where the thumbnail cache holds a photo, its
// thumbnail comes first as a preview. Nothing here waits for a decode but the destructor,
// which lets the decodes already running finish and drops the rest.
class PictureArrivals : public QObject {
    Q_OBJECT
public:
    struct Want {
        QString path;
        QSize size; // the working copy's size from the photo's header
    };

    explicit PictureArrivals(ThumbnailCache cache = ThumbnailCache(QString()), QObject* parent = nullptr);
    ~PictureArrivals() override;

    // Puts these photos in front of those still waiting, in this order; a photo already
    // waiting moves up, one being decoded is not asked for twice.
    void request(const std::vector<Want>& wants);
    // Photos waiting or being decoded.
    int outstanding() const;

    // A project given at start: its photos are decoded while the window is still being built,
    // on one thread that first works out `wants` (reading the project), so the window's thread
    // pays nothing. The next session that turns arriving pictures on takes this instance over,
    // with what it decoded meanwhile (takeEarly); call both on the window's thread.
    static void startEarly(const ThumbnailCache& previews, std::function<std::vector<Want>()> wants);
    static std::unique_ptr<PictureArrivals> takeEarly();

signals:
    void previewArrived(const QString& path, const QImage& picture);
    // The working copy; a null image when the photo cannot be read.
    void arrived(const QString& path, const QImage& workingCopy);

private:
    void work();
    void deliver(const QString& path, const QImage& image, bool preview);

    ThumbnailCache cache;
    DecodeBudget budget;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Want> waiting;
    std::vector<QString> running;
    int undelivered = 0;    // decoded, not yet handed over on the window's thread
    size_t threadLimit = 0; // 0: one per core
    bool stopping = false;
    std::thread finder; // startEarly's: works out what to decode, then asks for it
    std::vector<std::thread> threads;
};

} // namespace tessaly
