// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/canvas_widget.h"
#include "support/session_access.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessaly;

TEST(CanvasWidget, ShowsAnEmptyGridAndFollowsItsSize) {
    CanvasWidget w;
    w.resize(500, 400);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const CollageSession& c = w.session();
    EXPECT_EQ(documentOf(c).style, CollageStyle::Grid);
    ASSERT_EQ(c.cellCount(), 20);
    // At 500 wide the columns are (500 - 30) / 5 = 94 wide, the same rule as the 1000-wide check
    // below. Cell 7 is the third cell of the second row.
    EXPECT_EQ(documentOf(c).gridCells[7].rect(), QRectF(203, 103, 94, 93));

    w.resize(1000, 800);
    QApplication::processEvents();
    EXPECT_EQ(documentOf(c).clientWidth, 1000);
    EXPECT_FLOAT_EQ(documentOf(c).gridCells[0].width, (1000 - 30) / 5);

    const QImage shot = w.grab().toImage();
    // The corner pixel lies in the white margin. The point (100, 100) falls inside cell 0, whose
    // empty cell paints grey.
    EXPECT_EQ(shot.pixel(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(shot.pixel(100, 100), 0xFFDEDEDEu);
}
