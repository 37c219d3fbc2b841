// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/band_pipeline.h"

#include "render/pixel_pool.h"

namespace tessaly {

BandPipeline::BandPipeline(BandEncoder& w, const QImage& buffer)
    : writer(w) {
    buffers[0] = buffer;
    buffers[1] = largeImage(buffer.width(), buffer.height(), buffer.format());
    if (ready()) thread = std::thread([this] { run(); });
}

BandPipeline::~BandPipeline() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
}

QImage* BandPipeline::nextBuffer() {
    std::unique_lock lock(mutex);
    // Buffer k last held band `submitted - 2`: it is free once that one is encoded.
    changed.wait(lock, [this] { return failed || encoded >= submitted - 1; });
    return failed ? nullptr : &buffers[submitted % 2];
}

void BandPipeline::submit(int rows) {
    {
        std::lock_guard lock(mutex);
        rowsOf[submitted % 2] = rows;
        ++submitted;
    }
    changed.notify_all();
}

bool BandPipeline::drain() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return failed || encoded == submitted; });
    return !failed;
}

void BandPipeline::run() {
    for (;;) {
        int k, rows;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return stopping || encoded < submitted; });
            if (stopping) return;
            k = encoded % 2;
            rows = rowsOf[k];
        }
        bool ok;
        {
            // A view of the band's rows that does not share the buffer: drawing into it again
            // never has to copy it.
            const QImage& band = buffers[k];
            ok = writer.writeRows(
                QImage(band.constBits(), band.width(), rows, band.bytesPerLine(), band.format()));
        }
        {
            std::lock_guard lock(mutex);
            ++encoded;
            failed = failed || !ok;
        }
        changed.notify_all();
        if (!ok) return;
    }
}

} // namespace tessaly
