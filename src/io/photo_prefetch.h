// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/decode_budget.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tessaly {

// Decodes a list of photos on worker threads, a bounded number ahead of the consumer, and
// hands them out in list order. The decodes running and the pictures waiting to be taken
// share one memory budget; a photo larger than the budget is decoded alone.
class PhotoPrefetch {
public:
    struct Request {
        QString path;
        QSize minSize; // invalid: nothing to decode
        QRectF window; // the part of the upright photo that shows, in fractions; invalid: all
        // Work done on the photo where it was decoded (drawing it for the page), not by the
        // one who takes it; not called for a photo that could not be read. `area` is the part
        // of the upright photo the decoded picture spans, in fractions.
        std::function<QImage(const QImage& photo, const QRectF& area)> finish;
    };

    explicit PhotoPrefetch(std::vector<Request> requests, int workers = 0, int ahead = 0,
                           qint64 budgetBytes = qint64(kDecodeBudgetMb) * 1024 * 1024);
    ~PhotoPrefetch();
    PhotoPrefetch(const PhotoPrefetch&) = delete;
    PhotoPrefetch& operator=(const PhotoPrefetch&) = delete;

    // Waits for photo i (taken in increasing order) and releases it to the caller.
    QImage take(size_t i);

    // The most memory that was held at once by decodes and waiting pictures (estimated).
    qint64 peakBytes() const;

private:
    void work();

    std::vector<Request> requests;
    std::vector<std::optional<QImage>> results;
    std::vector<qint64> held; // budget held by each photo until it is taken
    mutable std::mutex mutex;
    std::condition_variable changed;
    size_t nextToDecode = 0;
    size_t nextToAdmit = 0; // admitted to the budget in list order, so none waits on a later one
    size_t consumed = 0;
    size_t maxAhead = 1;
    qint64 budget = 0;
    qint64 inFlight = 0;
    qint64 peak = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace tessaly
