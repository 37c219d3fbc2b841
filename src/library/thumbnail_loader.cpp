// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/thumbnail_loader.h"

#include "io/thumbnail.h"

#include <QMetaObject>

#include <algorithm>

namespace tessaly {

// What the workers of one run share. The inputs are const: every thread (the owner's too) may
// only read them. A non-const QStringList::operator[] detaches, and two threads detaching the
// same list at once free the data the caller's own copy still holds.
struct ThumbnailLoader::Run {
    Run(const QStringList& p, const ThumbnailCache& c, int g)
        : paths(p)
        , cache(c)
        , generation(g) {}
    const QStringList paths;
    const ThumbnailCache cache;
    const int generation;
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
};

ThumbnailLoader::ThumbnailLoader(QObject* parent)
    : QObject(parent) {}

ThumbnailLoader::~ThumbnailLoader() {
    stop();
}

int ThumbnailLoader::workerCount() {
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

int ThumbnailLoader::start(const QStringList& paths, const ThumbnailCache& cache) {
    stop();
    run = std::make_shared<Run>(paths, cache, ++currentGeneration);
    nextIndex = 0;
    early.clear();
    isRunning = true;
    const int count = paths.isEmpty() ? 1 : std::min<int>(workerCount(), int(paths.size()));
    workersLeft = count;
    for (int t = 0; t < count; ++t)
        workers.emplace_back([this, r = run] {
            for (int i = r->next++; i < r->paths.size() && !r->stop; i = r->next++) {
                const Thumbnail thumb = makeThumbnail(r->paths[i], r->cache);
                if (r->stop) break;
                QMetaObject::invokeMethod(
                    this,
                    // A photo that cannot be read arrives as a null image.
                    [this, g = r->generation, i, image = thumb.readable ? thumb.image : QImage(),
                     cached = thumb.fromCache] { deliver(g, i, image, cached); },
                    Qt::QueuedConnection);
            }
            // Posted after this worker's last result, so it arrives after it too.
            QMetaObject::invokeMethod(
                this, [this, g = r->generation] { workerDone(g); }, Qt::QueuedConnection);
        });
    return currentGeneration;
}

void ThumbnailLoader::deliver(int generation, int index, QImage thumbnail, bool fromCache) {
    if (generation != currentGeneration || !isRunning) return; // a stopped run's leftovers
    early.emplace(index, std::make_pair(std::move(thumbnail), fromCache));
    // Workers finish out of order; the list takes its items in order.
    for (auto it = early.find(nextIndex); it != early.end(); it = early.find(nextIndex)) {
        const auto [image, cached] = it->second;
        early.erase(it);
        const int i = nextIndex++;
        emit thumbnailReady(generation, i, run->paths[i], image, cached);
        if (generation != currentGeneration || !isRunning) return; // a receiver stopped or restarted us
    }
}

void ThumbnailLoader::workerDone(int generation) {
    if (generation != currentGeneration || !isRunning) return;
    if (--workersLeft > 0) return;
    joinWorkers();
    isRunning = false;
    emit finished(generation);
}

void ThumbnailLoader::stop() {
    if (run) run->stop = true;
    joinWorkers();
    isRunning = false;
    early.clear();
}

void ThumbnailLoader::joinWorkers() {
    for (std::thread& t : workers)
        t.join();
    workers.clear();
}

} // namespace tessaly
