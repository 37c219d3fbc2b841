// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tessaly {

// One encoder behind the bands of a page, whichever the format.
class BandEncoder {
public:
    virtual ~BandEncoder() = default;
    virtual bool start(int width, int height, bool alpha) = 0;
    virtual bool writeRows(const QImage& band) = 0;
    virtual bool finish() = 0;
    virtual QString errorString() const = 0;
};

// Encodes the drawn bands of a page on a thread of its own while the next band is drawn, the
// bands taking turns in two buffers: the encode no longer holds up drawing and taking the next
// photos, and the last bands are drawn while the ones before are encoded. The rows reach the
// encoder in the same order as ever, so the file is the same byte for byte.
class BandPipeline {
public:
    // `buffer` is a band as wide as the page; a second one like it is made.
    BandPipeline(BandEncoder& writer, const QImage& buffer);
    ~BandPipeline();
    BandPipeline(const BandPipeline&) = delete;
    BandPipeline& operator=(const BandPipeline&) = delete;

    // Whether both buffers exist (a second band may not fit in memory).
    bool ready() const { return !buffers[1].isNull(); }
    // The buffer to draw the next band into, once its previous band is encoded; null once an
    // encode has failed.
    QImage* nextBuffer();
    // The band from nextBuffer() is drawn; its first `rows` rows are the page's.
    void submit(int rows);
    // Waits until every band handed over is encoded; false when one failed.
    bool drain();

private:
    void run();

    BandEncoder& writer;
    QImage buffers[2];
    int rowsOf[2] = {0, 0};
    std::mutex mutex;
    std::condition_variable changed;
    int submitted = 0;
    int encoded = 0;
    bool failed = false;
    bool stopping = false;
    std::thread thread;
};

} // namespace tessaly
