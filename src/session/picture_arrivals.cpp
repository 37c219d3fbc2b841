// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/picture_arrivals.h"

#include "io/image_io.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

// The text key that marks a preview; markedPreview writes it and isPreview reads it, so the mark
// travels inside the image itself.
const QString kPreviewKey = QStringLiteral("tessaly-preview");

// A cached thumbnail serves only when it shows the photo as the working copy will: the same
// shape (a thumbnail of another orientation or a letterboxed one does not).
bool sameShape(QSize a, QSize b) {
    // Compares aspect ratios, allowing 2% of b's ratio. A 160 x 120 thumbnail (1.333) matches a
    // 4000 x 3000 working copy; a 120 x 160 one (0.75) does not.
    if (a.isEmpty() || b.isEmpty()) return false;
    return std::abs(double(a.width()) / a.height() - double(b.width()) / b.height()) <
           0.02 * double(b.width()) / b.height();
}

// Holds the instance startEarly builds until takeEarly moves it out; it is null before startEarly
// and after takeEarly.
std::unique_ptr<PictureArrivals>& early() {
    static std::unique_ptr<PictureArrivals> started;
    return started;
}

} // namespace

void PictureArrivals::startEarly(const ThumbnailCache& previews, std::function<std::vector<Want>()> wants) {
    early() = std::make_unique<PictureArrivals>(previews);
    // One core decodes; the other builds the window, which must not come later for this.
    early()->threadLimit = 1;
    PictureArrivals* a = early().get();
    // The finder reads the project and then calls request, which starts the workers; it uses the
    // raw pointer safely because the destructor joins it before anything else.
    a->finder = std::thread([a, wants = std::move(wants)] { a->request(wants()); });
}

std::unique_ptr<PictureArrivals> PictureArrivals::takeEarly() {
    if (early()) {
        std::lock_guard lock(early()->mutex);
        // Back to one thread per core for later requests; the one worker already running stays.
        early()->threadLimit = 0;
    }
    return std::move(early());
}

QImage markedPreview(QImage picture) {
    picture.setText(kPreviewKey, QStringLiteral("1"));
    return picture;
}

bool isPreview(const QImage& image) {
    return !image.isNull() && !image.text(kPreviewKey).isEmpty();
}

PictureArrivals::PictureArrivals(ThumbnailCache c, QObject* parent)
    : QObject(parent)
    , cache(std::move(c)) {}

// The finder is joined first so that no request can add threads afterwards; then the waiting
// photos are dropped, and each worker finishes the decode it holds, delivers it, sees stopping and
// returns.
PictureArrivals::~PictureArrivals() {
    if (finder.joinable()) finder.join();
    {
        std::lock_guard lock(mutex);
        stopping = true;
        waiting.clear();
    }
    wake.notify_all();
    for (std::thread& t : threads)
        t.join();
}

// Example: waiting [C, D], running [A], wants [A, D, B]: A is skipped, D leaves its place, and
// waiting becomes [D, B, C]. A path repeated within wants is kept once, at its first place.
void PictureArrivals::request(const std::vector<Want>& wants) {
    {
        std::lock_guard lock(mutex);
        std::deque<Want> front;
        for (const Want& w : wants) {
            if (std::find(running.begin(), running.end(), w.path) != running.end()) continue;
            if (std::any_of(front.begin(), front.end(), [&](const Want& f) { return f.path == w.path; }))
                continue;
            waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                         [&](const Want& q) { return q.path == w.path; }),
                          waiting.end());
            front.push_back(w);
        }
        waiting.insert(waiting.begin(), front.begin(), front.end());
        const size_t cores =
            threadLimit > 0 ? threadLimit : std::max(1u, std::thread::hardware_concurrency());
        // Threads are added only while there is work for them and never exit before destruction,
        // so their number only grows, up to the limit.
        while (threads.size() < cores && threads.size() < waiting.size() + running.size())
            threads.emplace_back([this] { work(); });
    }
    wake.notify_all();
}

int PictureArrivals::outstanding() const {
    std::lock_guard lock(mutex);
    return int(waiting.size() + running.size()) + undelivered;
}

void PictureArrivals::work() {
    for (;;) {
        Want want;
        {
            std::unique_lock lock(mutex);
            // The predicate guards against spurious wake-ups; stopping is tested before the queue,
            // so photos still waiting are never started once destruction begins.
            wake.wait(lock, [this] { return stopping || !waiting.empty(); });
            if (stopping) return;
            want = waiting.front();
            waiting.pop_front();
            // The path stays in running for the whole decode, so request does not queue it a
            // second time.
            running.push_back(want.path);
        }
        // The preview goes out before the decode starts. Scaling ignores the aspect ratio because
        // sameShape has already ensured it differs by under 2%.
        if (cache.enabled())
            if (const auto entry = cache.find(want.path); entry && sameShape(entry->image.size(), want.size))
                deliver(want.path,
                        markedPreview(
                            entry->image.scaled(want.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied)),
                        true);
        PhotoDecoder decoder(want.path);
        const QSize upright = decoder.uprightSize();
        decoder.setMinimumSize(upright.isValid() ? workingCopySize(upright) : QSize());
        QImage image;
        {
            // The share of the budget, sized by the decoder's memory cost, lasts only for this
            // block, around loadWorkingCopy.
            const DecodeBudget::Share share(budget, decoder.memoryCost());
            image = loadWorkingCopy(decoder);
        }
        deliver(want.path, image, false);
    }
}

void PictureArrivals::deliver(const QString& path, const QImage& image, bool preview) {
    {
        std::lock_guard lock(mutex);
        ++undelivered;
        // Counting the photo as undelivered under the same lock that takes it out of running means
        // outstanding never misses it in between. Only the final delivery takes it out; a preview
        // leaves it running.
        if (!preview) running.erase(std::find(running.begin(), running.end(), path));
    }
    // Queued to the window's thread; dropped by Qt when this object is gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, path, image, preview] {
            {
                std::lock_guard lock(mutex);
                // Lowered on the window's thread before the signal, so a slot that asks
                // outstanding already sees this photo as done.
                --undelivered;
            }
            if (preview)
                emit previewArrived(path, image);
            else
                emit arrived(path, image);
        },
        Qt::QueuedConnection);
}

} // namespace tessaly
