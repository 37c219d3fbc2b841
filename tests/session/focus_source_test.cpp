// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"
#include "session/focus_source.h"
#include "session/history.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <atomic>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Every photo has one face at its top; the count tells how often a photo was looked at.
struct CountingAnalyser {
    // Held behind a shared_ptr so every copy of the analyser bumps one count, letting a test read
    // the total after handing the analyser to a FocusSource; atomic since Background mode may
    // analyse off the test thread.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    PhotoFocus operator()(const QImage&) const {
        ++*calls;
        // The rectangle is in fractions of the photo, spanning x 0.4 to 0.6 and y 0 to 0.15, so
        // framing toward it pulls a crop up to y 0.
        return {{QRectF(0.4, 0.0, 0.2, 0.15)}, {}};
    }
};

// Tall photos in a 4 x 5 grid of wide cells: the centred crop cuts their top away.
struct PortraitPage {
    // Declared before the session so it is destroyed after it, keeping the photo files on disk for
    // as long as the session holds their paths.
    QTemporaryDir dir;
    CollageSession session;
    QStringList paths;
    explicit PortraitPage(int n = 3) {
        // A 500 by 200 page; each 90 by 160 photo is taller than its cell, so the centred crop
        // trims both its top and its bottom.
        session.create(500, 200);
        std::vector<QImage> images;
        for (int i = 0; i < n; ++i) {
            // The red channel steps through 0, 30, 60 so each file's pixels differ.
            paths << writeSolidPhoto(dir, QStringLiteral("p%1.png").arg(i), {90, 160},
                                     QColor(30 * i, 90, 60));
            images.push_back(QImage(paths.back()));
        }
        // Placing inside record makes the whole open a single undoable step named Open Photos.
        session.record("Open Photos", [&] { session.placePhotos(paths, images); });
    }
    // Reads grid cells straight from the document, so it only means something while the page is in
    // grid style.
    const Cell& cell(int i) const { return documentOf(session).gridCells[i]; }
};

void settle(FocusSource& source) {
    // Blocks until pending analyses finish; processEvents then delivers answers handed back to the
    // main thread, so crops are updated before the checks read them.
    source.waitForIdle();
    QCoreApplication::processEvents();
}

} // namespace

TEST(FocusSource, APhotoIsLookedAtOnceAndTheCacheAnswersTheNextRun) {
    QTemporaryDir dir;
    const QString photo = writeSolidPhoto(dir, "a.png", {80, 60}, Qt::red);
    const FocusCache cache(dir.filePath("cache"));
    CountingAnalyser analyser;
    std::optional<PhotoFocus> first;
    {
        // Scoped so this source is gone before nextRun is built, which must then find the answer
        // through the shared cache folder rather than in memory.
        FocusSource source(FocusSource::Mode::Immediate, cache, analyser);
        first = source.find(photo);
        ASSERT_TRUE(first);
        // The second lookup is answered without analysing again, so analysedCount stays at 1.
        EXPECT_EQ(source.find(photo), first);
        EXPECT_EQ(source.analysedCount(), 1);
    }
    FocusSource nextRun(FocusSource::Mode::Immediate, cache, analyser);
    EXPECT_EQ(nextRun.find(photo), first);
    // Zero here, with one call overall, shows the answer came from the cache written by the first
    // source.
    EXPECT_EQ(nextRun.analysedCount(), 0);
    EXPECT_EQ(*analyser.calls, 1);
    // A photo that cannot be read gives no focus and no crash.
    EXPECT_EQ(nextRun.find(dir.filePath("missing.jpg")), PhotoFocus{});
}

TEST(FocusSource, ThePageShowsCentredAtOnceAndMovesToTheFacesOnce) {
    PortraitPage page;
    const IntBox centred = page.cell(0).sourceRect;
    // A positive y proves the centred crop cut into the top, so the move to y 0 below is visible.
    ASSERT_GT(centred.y, 0);
    CountingAnalyser analyser;
    QTemporaryDir cacheDir;
    FocusSource source(FocusSource::Mode::Background, FocusCache(cacheDir.path()), analyser);
    page.session.setFocusSource(&source);
    // In Background mode setFocusSource returns before any analysis, leaving the centred crop in
    // place.
    EXPECT_EQ(page.cell(0).sourceRect, centred) << "nothing waits for the analysis";
    settle(source);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page.cell(i).sourceRect.y, 0) << i;
        // Only the window moves: the face at the photo's top pulls y to 0 while the crop height is
        // kept.
        EXPECT_EQ(page.cell(i).sourceRect.h, centred.h);
        EXPECT_FALSE(page.cell(i).awaitingFocus);
    }
    EXPECT_EQ(*analyser.calls, 3);

    // A relayout and a style change use what is known: nobody looks again.
    page.session.resize(600, 180);
    page.session.enterClassic(3, 5);
    page.session.setGridSize(4, 5);
    settle(source);
    EXPECT_EQ(*analyser.calls, 3);
    EXPECT_EQ(page.cell(0).sourceRect.y, 0);
}

TEST(FocusSource, AUsersPanBeforeTheAnswerIsKept) {
    PortraitPage page(1);
    Cell& c = documentOf(page.session).gridCells[0];
    // Pans the picture by 5 before the analysis has answered.
    c.panPicture(0, 5, c.pictureExtent());
    const IntBox panned = c.sourceRect;
    FocusSource source(FocusSource::Mode::Background, FocusCache(QString()), CountingAnalyser());
    page.session.setFocusSource(&source);
    settle(source);
    // The user's pan outlives the focus answer that arrives after it.
    EXPECT_EQ(page.cell(0).sourceRect, panned);
    page.session.resize(520, 210);
    page.session.refitCells();
    // After a resize and refit the crop's centre, y plus half of h, stays within 1.5 of the panned
    // centre.
    EXPECT_NEAR(page.cell(0).sourceRect.y + page.cell(0).sourceRect.h / 2.0, panned.y + panned.h / 2.0, 1.5);
}

TEST(FocusSource, SwitchedOffTheCropsAreExactlyTheCentredOnes) {
    PortraitPage plain;
    PortraitPage smart;
    FocusSource source(FocusSource::Mode::Immediate, FocusCache(QString()), CountingAnalyser());
    smart.session.setFocusSource(&source);
    // Immediate mode reframes during setFocusSource, so the two pages already differ.
    ASSERT_NE(smart.cell(0).sourceRect, plain.cell(0).sourceRect);
    smart.session.record("Smart framing", [&] { smart.session.setSmartFraming(false); });
    // 20 covers every cell of the 4 by 5 grid, the empty ones too.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(smart.cell(i).sourceRect, plain.cell(i).sourceRect) << i;
        EXPECT_EQ(smart.cell(i).drawOffsetY, plain.cell(i).drawOffsetY) << i;
    }
    // New photos while off are centred too, and on again frames them all.
    smart.session.fill(smart.paths);
    for (int i = 0; i < 20; ++i)
        if (smart.cell(i).hasPhoto()) {
            // A positive y shows the new photos got the centred crop.
            EXPECT_GT(smart.cell(i).sourceRect.y, 0) << i;
        }
    smart.session.record("Smart framing", [&] { smart.session.setSmartFraming(true); });
    for (int i = 0; i < 20; ++i)
        if (smart.cell(i).hasPhoto()) {
            // Turning framing back on reframes every photo, old and new, to the top.
            EXPECT_EQ(smart.cell(i).sourceRect.y, 0) << i;
        }
    // One step each way.
    smart.session.history().stack().undo();
    EXPECT_FALSE(documentOf(smart.session).smartFraming);
}
