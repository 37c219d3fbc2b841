// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/grid_layout.h"
#include "session/canvas.h"

#include <gtest/gtest.h>

using namespace tessaly;

TEST(GridLayout, CellArithmeticOfA500x400Page) {
    const IntRect area{0, 0, 500, 400};
    EXPECT_EQ(gridCellRect(area, 4, 5, 5, 5, 7), QRect(203, 103, 94, 93)); // row 1, column 2
    EXPECT_EQ(gridCellRect(area, 4, 5, 5, 5, 0), QRect(5, 5, 94, 93));
    const QRect last = gridCellRect(area, 4, 5, 5, 5, 19);
    // The leftover pixels stay at the right and bottom edges.
    EXPECT_EQ(last.x() + last.width(), 495);
    EXPECT_EQ(last.y() + last.height(), 392);
}

TEST(GridLayout, MarginsShrinkTheContentArea) {
    Canvas canvas;
    canvas.doc.marginLeft = 20;
    canvas.doc.marginTop = 10;
    canvas.doc.marginRight = 30;
    canvas.doc.marginBottom = 40;
    canvas.create(500, 400);
    EXPECT_EQ(canvas.doc.gridArea, (IntRect{20, 10, 470, 360}));
    const CImgRect& first = canvas.doc.gridCells[0];
    EXPECT_FLOAT_EQ(first.x, 25);
    EXPECT_FLOAT_EQ(first.y, 15);
    EXPECT_FLOAT_EQ(first.width, (470 - 6 * 5 - 20) / 5);
}

TEST(GridLayout, CountChangeDropsAndAddsWholeRows) {
    Canvas canvas;
    canvas.create(500, 400);
    for (auto& c : canvas.doc.gridCells)
        c.path = QStringLiteral("p%1").arg(c.index);
    canvas.doc.rows = 3;
    canvas.layoutGrid(LayoutMode::Count);
    ASSERT_EQ(canvas.doc.gridCells.size(), 15u);
    EXPECT_EQ(canvas.doc.gridCells[14].path, "p14");
    canvas.doc.rows = 4;
    canvas.layoutGrid(LayoutMode::Count);
    ASSERT_EQ(canvas.doc.gridCells.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(canvas.doc.gridCells[i].index, i);
        EXPECT_EQ(canvas.doc.gridCells[i].path.isEmpty(), i >= 15);
        EXPECT_EQ(canvas.doc.gridCells[i].rect(),
                  QRectF(gridCellRect(canvas.doc.contentArea(), 4, 5, 5, 5, i)));
    }
}

TEST(GridLayout, LayoutsStayInsideTheContentAreaForAnyShape) {
    struct Case {
        int w, h, rows, cols, spacing, margin;
    };
    const Case cases[] = {{500, 400, 4, 5, 5, 0},
                          {1000, 150, 1, 100, 0, 0},
                          {100, 100, 100, 1, 0, 0},
                          {300, 300, 7, 3, 100, 100},
                          {4000, 100, 2, 2, 3, 17}};
    for (const Case& k : cases) {
        Canvas canvas;
        canvas.doc.spacingX = canvas.doc.spacingY = k.spacing;
        canvas.doc.marginLeft = canvas.doc.marginTop = canvas.doc.marginRight = canvas.doc.marginBottom =
            k.margin;
        canvas.create(k.w, k.h);
        canvas.doc.rows = k.rows;
        canvas.doc.cols = k.cols;
        canvas.layoutGrid(LayoutMode::Count);
        const IntRect area = canvas.doc.contentArea();
        ASSERT_EQ(canvas.doc.gridCells.size(), size_t(k.rows * k.cols));
        for (const auto& c : canvas.doc.gridCells) {
            if (c.width <= 0 || c.height <= 0) continue; // degenerate pages draw nothing useful
            EXPECT_GE(c.x, area.left);
            EXPECT_GE(c.y, area.top);
            EXPECT_LE(c.x + c.width, area.right);
            EXPECT_LE(c.y + c.height, area.bottom);
        }
    }
}

TEST(GridLayout, ResizeMovesCellsWithoutRefitting) {
    Canvas canvas;
    canvas.create(500, 400);
    QImage photo(600, 450, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::red);
    canvas.doc.gridCells[0].assignPhoto("a.jpg", photo, 600, 450, canvas.drawContext());
    const IntBox fitted = canvas.doc.gridCells[0].sourceRect;
    canvas.resize(1000, 400);
    EXPECT_FLOAT_EQ(canvas.doc.gridCells[0].width, (1000 - 30) / 5);
    EXPECT_EQ(canvas.doc.gridCells[0].sourceRect, fitted);
    EXPECT_EQ(canvas.doc.gridCells[0].cache.width(), 94);
}

TEST(GridLayout, NewModeReusesTheExistingCells) {
    Canvas canvas;
    canvas.create(500, 400);
    canvas.doc.gridCells[0].path = "kept.jpg";
    const CImgRect first = canvas.doc.gridCells[0];
    canvas.layoutGrid(LayoutMode::New);
    ASSERT_EQ(canvas.doc.gridCells.size(), 20u);
    EXPECT_EQ(canvas.doc.gridCells[0], first);
}
