// SPDX-License-Identifier: GPL-3.0-or-later
// A gesture repaints from two layers drawn once and the live cell between them; that must look
// like the whole page drawn afresh, in every style, with shadows, frames and captions.
#include "session/collage_session.h"
#include "session/collage_session_render.h"
#include "session/history.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

TEST(GestureSnapshots, LayersAndLiveCellLookLikeTheWholePage) {
    QTemporaryDir dir;
    QStringList photos;
    for (int i = 0; i < 4; ++i)
        photos << writeSolidPhoto(dir, QStringLiteral("g%1.png").arg(i), QSize(90, 60),
                                  QColor::fromHsv(i * 80, 220, 230));
    for (CollageStyle style : {CollageStyle::Grid, CollageStyle::Classic, CollageStyle::Free}) {
        SCOPED_TRACE(int(style));
        CollageSession c;
        c.setFixedSeed(5);
        c.create(500, 360);
        if (style == CollageStyle::Classic) c.enterClassic(6, 8);
        if (style == CollageStyle::Free) c.enterFree(6);
        c.setShadowEnabled(true);
        c.fill(photos);
        c.addCaption(QStringLiteral("Over the photos"));
        const QImage whole = renderScreen(c);
        const int n = c.cellCount();
        for (int cell : {0, n / 2, n - 1}) {
            c.beginDragSnapshot(cell);
            EXPECT_EQ(c.liveCell(), cell);
            EXPECT_LT(meanDifference(renderScreen(c), whole), 0.5) << "cell " << cell;
            c.endSnapshots();
        }
        c.beginTextSnapshot();
        EXPECT_LT(meanDifference(renderScreen(c), whole), 0.5);
        c.endSnapshots();
        EXPECT_EQ(meanDifference(renderScreen(c), whole), 0);
    }
}

// A gesture given up puts the document back and leaves no entry; one that ends leaves one.
TEST(GestureSnapshots, GesturesEndInOneEntryOrNone) {
    CollageSession c;
    c.create(400, 300);
    c.enterFree(3);
    c.history().clear();
    const CollageDocument before = documentOf(c);
    c.beginGesture();
    c.beginDragSnapshot(1);
    documentOf(c).freeCells[1].x += 40;
    c.cancelGesture();
    EXPECT_TRUE(documentOf(c) == before);
    EXPECT_FALSE(c.inDragSnapshot());
    EXPECT_EQ(c.history().stack().count(), 0);
    c.beginGesture();
    documentOf(c).freeCells[1].x += 40;
    c.endGesture(QStringLiteral("Move Photo"));
    ASSERT_EQ(c.history().stack().count(), 1);
    c.history().stack().undo();
    EXPECT_TRUE(documentOf(c) == before);
}
