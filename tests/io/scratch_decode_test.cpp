// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_io.h"
#include "io/photo_prefetch.h"
#include "support/test_photos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

struct Photo {
    QString path;
    QSize drawn;
    QRectF window;
};

// Photos of growing and shrinking sizes, so that the reused memory is both grown and reused
// for a smaller picture; one is turned.
std::vector<Photo> photos(const QTemporaryDir& dir) {
    const struct {
        QSize size;
        int orientation;
        QSize drawn;
        QRectF window;
    } cases[] = {
        {{320, 200}, 1, {160, 100}, {0, 0, 1, 1}}, {{640, 400}, 1, {600, 375}, {0.1, 0.2, 0.6, 0.5}},
        {{200, 320}, 6, {320, 200}, {0, 0, 1, 1}}, {{480, 300}, 1, {120, 75}, {0.5, 0, 0.5, 1}},
        {{640, 400}, 3, {640, 400}, {0, 0, 1, 1}},
    };
    std::vector<Photo> list;
    int n = 0;
    for (const auto& c : cases)
        list.push_back({writeBytes(dir, QStringLiteral("p%1.jpg").arg(n++),
                                   jpegWithOrientation(detailedImage(c.size), c.orientation)),
                        c.drawn, c.window});
    return list;
}

QImage plainDecode(const Photo& p) {
    PhotoDecoder decoder(p.path);
    decoder.setMinimumSize(p.drawn);
    decoder.setWindow(p.window);
    return decoder.decode();
}

} // namespace

// Decoding one photo after another into the same memory gives each the pixels of a decode of
// its own.
TEST(ScratchDecode, MatchesAFreshDecodeWhileGrowingAndShrinking) {
    QTemporaryDir dir;
    ScratchBuffer scratch;
    for (const Photo& p : photos(dir)) {
        SCOPED_TRACE(p.path.toStdString());
        PhotoDecoder decoder(p.path);
        decoder.setMinimumSize(p.drawn);
        decoder.setWindow(p.window);
        decoder.setScratch(&scratch);
        const QImage borrowed = decoder.decode();
        const QImage fresh = plainDecode(p);
        ASSERT_FALSE(fresh.isNull());
        EXPECT_EQ(borrowed, fresh);
    }
}

// A worker whose drawing hands the decoded photo back unchanged must not hand out memory it
// decodes the next photo into: every picture taken keeps its own pixels.
TEST(ScratchDecode, PrefetchedPicturesOutliveTheNextDecode) {
    QTemporaryDir dir;
    const std::vector<Photo> list = photos(dir);
    std::vector<PhotoPrefetch::Request> requests;
    for (const Photo& p : list)
        requests.push_back(
            {p.path, p.drawn, p.window, [](const QImage& photo, const QRectF&) { return photo; }});
    PhotoPrefetch prefetch(std::move(requests), 1, int(list.size()));
    std::vector<QImage> taken;
    for (size_t i = 0; i < list.size(); ++i)
        taken.push_back(prefetch.take(i));
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(taken[i], plainDecode(list[i]));
    }
}
