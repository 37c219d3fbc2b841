#include "io/photo_prefetch.h"

#include "io/image_io.h"

#include <algorithm>

namespace tessaly {

PhotoPrefetch::PhotoPrefetch(std::vector<Request> list, int workers, int ahead)
    : requests(std::move(list))
    , results(requests.size()) {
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
        stopping = true;
    }
    changed.notify_all();
    for (auto& t : threads)
        t.join();
}

void PhotoPrefetch::work() {
    for (;;) {
        size_t i;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] {
                return stopping || nextToDecode >= requests.size() || nextToDecode < consumed + maxAhead;
            });
            if (stopping || nextToDecode >= requests.size()) return;
            i = nextToDecode++;
        }
        const Request& r = requests[i];
        QImage image = r.minSize.isValid() ? decodeImageAtLeast(r.path, r.minSize) : QImage();
        {
            std::lock_guard lock(mutex);
            results[i] = std::move(image);
        }
        changed.notify_all();
    }
}

QImage PhotoPrefetch::take(size_t i) {
    if (i >= results.size()) return {};
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return results[i].has_value(); });
    QImage image = std::move(*results[i]);
    results[i].reset();
    results[i].emplace(); // taken: an empty image keeps "ready" true
    consumed = std::max(consumed, i + 1);
    lock.unlock();
    changed.notify_all();
    return image;
}

} // namespace tessaly
