// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "io/thumbnail_cache.h"

namespace tessaly {

// One loader of the photo library: makes the thumbnails of a list of photos on worker threads
// (one per core) and hands each back to the thread that owns the loader, in list order.
// The workers share nothing with that thread but the list they were given (a copy), their
// atomic stop flag and the queued calls that carry results; so stopping only has to wait for
// the photo being decoded, and can never wait for the owner's thread.
class ThumbnailLoader : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailLoader(QObject* parent = nullptr);
    ~ThumbnailLoader() override;

    // Stops any run, then starts one over `paths`. Returns the run's generation number.
    int start(const QStringList& paths, const ThumbnailCache& cache);
    // Asks the workers to end and waits for them; nothing of the stopped run arrives afterwards.
    void stop();
    bool running() const { return isRunning; }
    int generation() const { return currentGeneration; }

    // Worker threads per run; at least one.
    static int workerCount();

signals:
    // The thumbnail of paths[index]; always in index order, one per path. Null when the photo
    // cannot be read.
    void thumbnailReady(int generation, int index, const QString& path, const QImage& thumbnail,
                        bool fromCache);
    // Every thumbnail of the run has been handed over (not sent for a stopped run).
    void finished(int generation);

private:
    struct Run;
    void deliver(int generation, int index, QImage thumbnail, bool fromCache);
    void workerDone(int generation);
    void joinWorkers();

    std::shared_ptr<Run> run;
    std::vector<std::thread> workers;
    std::map<int, std::pair<QImage, bool>> early; // arrived before an earlier index
    int nextIndex = 0;
    int workersLeft = 0;
    int currentGeneration = 0;
    bool isRunning = false;
};

} // namespace tessaly
