#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tessaly {

// Decodes a list of photos on worker threads, a bounded number ahead of the consumer, and
// hands them out in list order. Memory stays at the photos in flight.
class PhotoPrefetch {
public:
    struct Request {
        QString path;
        QSize minSize; // invalid: nothing to decode
    };

    explicit PhotoPrefetch(std::vector<Request> requests, int workers = 0, int ahead = 0);
    ~PhotoPrefetch();
    PhotoPrefetch(const PhotoPrefetch&) = delete;
    PhotoPrefetch& operator=(const PhotoPrefetch&) = delete;

    // Waits for photo i (taken in increasing order) and releases it to the caller.
    QImage take(size_t i);

private:
    void work();

    std::vector<Request> requests;
    std::vector<std::optional<QImage>> results;
    std::mutex mutex;
    std::condition_variable changed;
    size_t nextToDecode = 0;
    size_t consumed = 0;
    size_t maxAhead = 1;
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace tessaly
