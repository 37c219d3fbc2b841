// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/photo_prefetch.h"

#include "io/image_io.h"

#include <algorithm>

namespace tessaly {

// `results` and `held` have one slot per request. Workers are capped at the number of requests, so
// an empty list starts no thread. `maxAhead` defaults to twice the core count, and at least 2.
PhotoPrefetch::PhotoPrefetch(std::vector<Request> list, int workers, int ahead, qint64 budgetBytes)
    : requests(std::move(list))
    , results(requests.size())
    , held(requests.size(), 0)
    , budget(budgetBytes) {
    const int cores = std::max(1u, std::thread::hardware_concurrency());
    if (workers <= 0) workers = cores;
    workers = std::min<int>(workers, static_cast<int>(requests.size()));
    maxAhead = static_cast<size_t>(ahead > 0 ? ahead : std::max(2, 2 * cores));
    for (int i = 0; i < workers; ++i)
        threads.emplace_back([this] { work(); });
}

PhotoPrefetch::~PhotoPrefetch() {
    {
        std::lock_guard lock(mutex);
        // `stopping` is set under the lock, so a worker cannot miss it between its check and its
        // wait.
        stopping = true;
    }
    changed.notify_all();
    for (auto& t : threads)
        t.join();
}

void PhotoPrefetch::work() {
    // Photos that are drawn here are decoded into memory this thread keeps from one to the next.
    ScratchBuffer scratch;
    for (;;) {
        size_t i;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] {
                // An index is claimed only within `maxAhead` of the photos already taken: with
                // `consumed` 3 and `maxAhead` 8, indices up to 10.
                return stopping || nextToDecode >= requests.size() || nextToDecode < consumed + maxAhead;
            });
            if (stopping || nextToDecode >= requests.size()) return;
            i = nextToDecode++;
        }
        const Request& r = requests[i];
        std::optional<PhotoDecoder> decoder;
        qint64 cost = 0;
        // An invalid `minSize` means nothing is decoded: the request is admitted at cost 0 and
        // yields a null image.
        if (r.minSize.isValid()) {
            decoder.emplace(r.path);
            decoder->setMinimumSize(r.minSize);
            if (r.finish && r.window.isValid()) decoder->setWindow(r.window);
            if (r.finish) decoder->setScratch(&scratch);
            cost = decoder->memoryCost();
        }
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] {
                // Decodes are admitted strictly in index order, and only once DecodeBudget::fits
                // accepts the cost. A costly photo therefore waits, and later ones do not overtake
                // it.
                return stopping || (nextToAdmit == i && DecodeBudget::fits(inFlight, cost, budget));
            });
            if (stopping) return;
            ++nextToAdmit;
            inFlight += cost;
            peak = std::max(peak, inFlight);
        }
        // Wakes the worker holding the next index, which waits for its turn to be admitted.
        changed.notify_all();
        QImage image = decoder ? decoder->decode() : QImage();
        const QRectF area = decoder ? decoder->decodedArea() : QRectF(0, 0, 1, 1);
        decoder.reset();
        if (!image.isNull() && r.finish) image = r.finish(image, area);
        if (scratch.holds(image)) image = image.copy(); // the next decode reuses the memory
        {
            std::lock_guard lock(mutex);
            // The picture itself stays in the budget until it is taken (or passed over).
            held[i] = i < consumed ? 0 : std::min(cost, qint64(image.sizeInBytes()));
            inFlight -= cost - held[i];
            results[i] = std::move(image);
        }
        changed.notify_all();
    }
}

QImage PhotoPrefetch::take(size_t i) {
    if (i >= results.size()) return {};
    std::unique_lock lock(mutex);
    // Blocks until a worker has stored this result.
    changed.wait(lock, [&] { return results[i].has_value(); });
    QImage image = std::move(*results[i]);
    results[i].reset();
    results[i].emplace(); // taken: an empty image keeps "ready" true
    // Taking i also releases every earlier photo not yet taken, turning each into an empty image,
    // and frees what it held in the budget.
    for (size_t j = consumed; j <= i; ++j) {
        inFlight -= held[j];
        held[j] = 0;
        if (j < i && results[j]) results[j].emplace();
    }
    // `max` keeps `consumed` from moving back when an earlier index is taken after a later one.
    consumed = std::max(consumed, i + 1);
    lock.unlock();
    changed.notify_all();
    return image;
}

qint64 PhotoPrefetch::peakBytes() const {
    std::lock_guard lock(mutex);
    return peak;
}

} // namespace tessaly
