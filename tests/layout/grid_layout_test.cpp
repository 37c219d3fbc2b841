// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/grid_layout.h"
#include "session/collage_session.h"
#include "support/session_access.h"

#include <gtest/gtest.h>

using namespace tessaly;

TEST(GridLayout, CellArithmeticOfA500x400Page) {
    const IntRect area{0, 0, 500, 400};
    // Each cell is (500 − 6×5)/5 = 94 wide and (400 − 5×5)/4 = 93.75, cut to 93, high; index 7 in
    // five columns is row 1, column 2, so x = 5 + 2×(94 + 5) = 203 and y = 5 + 1×(93 + 5) = 103.
    EXPECT_EQ(gridCellRect(area, 4, 5, 5, 5, 7), QRect(203, 103, 94, 93)); // row 1, column 2
    EXPECT_EQ(gridCellRect(area, 4, 5, 5, 5, 0), QRect(5, 5, 94, 93));
    // Index 19 is the last cell, row 3, column 4: x = 5 + 4×99 = 401 and y = 5 + 3×98 = 299.
    const QRect last = gridCellRect(area, 4, 5, 5, 5, 19);
    // The leftover pixels stay at the right and bottom edges.
    EXPECT_EQ(last.x() + last.width(), 495);
    // 401 + 94 meets the right spacing exactly, but the 0.75 pixel cut from each of the four rows
    // leaves the bottom at 392 instead of 395.
    EXPECT_EQ(last.y() + last.height(), 392);
}

TEST(GridLayout, MarginsShrinkTheContentArea) {
    CollageSession session;
    // Margins are set before create so the layout it builds already takes them in.
    documentOf(session).marginLeft = 20;
    documentOf(session).marginTop = 10;
    documentOf(session).marginRight = 30;
    documentOf(session).marginBottom = 40;
    session.create(500, 400);
    // IntRect holds edges, not a size: right is 500 − 30 and bottom is 400 − 40, leaving a 450 by
    // 350 area.
    EXPECT_EQ(documentOf(session).gridArea, (IntRect{20, 10, 470, 360}));
    const Cell& first = documentOf(session).gridCells[0];
    EXPECT_FLOAT_EQ(first.x, 25);
    EXPECT_FLOAT_EQ(first.y, 15);
    // The first cell sits one spacing inside the area, and its width is (450 − 6×5)/5 = 84,
    // written here from the right edge.
    EXPECT_FLOAT_EQ(first.width, (470 - 6 * 5 - 20) / 5);
}

TEST(GridLayout, CountChangeDropsAndAddsWholeRows) {
    CollageSession session;
    session.create(500, 400);
    // Each cell is tagged with its own index so the cells that survive a count change can be
    // recognised.
    for (auto& c : documentOf(session).gridCells)
        c.path = QStringLiteral("p%1").arg(c.index);
    documentOf(session).rows = 3;
    // Dropping to three rows removes the last five cells; the first fifteen keep their photos.
    session.layoutGrid(LayoutMode::Count);
    ASSERT_EQ(documentOf(session).gridCells.size(), 15u);
    EXPECT_EQ(documentOf(session).gridCells[14].path, "p14");
    documentOf(session).rows = 4;
    // Growing back adds cells 15 to 19 empty: the photos of the dropped row are not restored.
    session.layoutGrid(LayoutMode::Count);
    ASSERT_EQ(documentOf(session).gridCells.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(documentOf(session).gridCells[i].index, i);
        EXPECT_EQ(documentOf(session).gridCells[i].path.isEmpty(), i >= 15);
        // Kept cells are repositioned too, matching a fresh computation for the content area.
        EXPECT_EQ(documentOf(session).gridCells[i].rect(),
                  QRectF(gridCellRect(documentOf(session).contentArea(), 4, 5, 5, 5, i)));
    }
}

TEST(GridLayout, LayoutsStayInsideTheContentAreaForAnyShape) {
    struct Case {
        int w, h, rows, cols, spacing, margin;
    };
    // In {300, 300, 7, 3, 100, 100} the margins leave a 100 pixel square while four gaps of 100
    // already exceed it, so the cells come out with no size and are skipped below.
    const Case cases[] = {{500, 400, 4, 5, 5, 0},
                          {1000, 150, 1, 100, 0, 0},
                          {100, 100, 100, 1, 0, 0},
                          {300, 300, 7, 3, 100, 100},
                          {4000, 100, 2, 2, 3, 17}};
    for (const Case& k : cases) {
        CollageSession session;
        documentOf(session).spacingX = documentOf(session).spacingY = k.spacing;
        documentOf(session).marginLeft = documentOf(session).marginTop = documentOf(session).marginRight =
            documentOf(session).marginBottom = k.margin;
        // The page is created first and the row and column counts are applied afterwards through a
        // Count layout.
        session.create(k.w, k.h);
        documentOf(session).rows = k.rows;
        documentOf(session).cols = k.cols;
        session.layoutGrid(LayoutMode::Count);
        const IntRect area = documentOf(session).contentArea();
        ASSERT_EQ(documentOf(session).gridCells.size(), size_t(k.rows * k.cols));
        for (const auto& c : documentOf(session).gridCells) {
            if (c.width <= 0 || c.height <= 0) continue; // degenerate pages draw nothing useful
            EXPECT_GE(c.x, area.left);
            EXPECT_GE(c.y, area.top);
            EXPECT_LE(c.x + c.width, area.right);
            EXPECT_LE(c.y + c.height, area.bottom);
        }
    }
}

TEST(GridLayout, ResizeMovesCellsWithoutRefitting) {
    CollageSession session;
    session.create(500, 400);
    QImage photo(600, 450, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::red);
    documentOf(session).gridCells[0].assignPhoto("a.jpg", photo, 600, 450, session.drawContext());
    // sourceRect is read right after the assignment, before any resize.
    const IntBox fitted = documentOf(session).gridCells[0].sourceRect;
    ASSERT_TRUE(session.cellPicture(0)); // shown before the window grows
    session.resize(1000, 400);
    // The new width is (1000 − 6×5)/5 = 194.
    EXPECT_FLOAT_EQ(documentOf(session).gridCells[0].width, (1000 - 30) / 5);
    EXPECT_EQ(documentOf(session).gridCells[0].sourceRect, fitted);
    // The picture shown before the resize keeps its old 94 pixel width, so resize does not redraw
    // it.
    EXPECT_EQ(session.cellPicture(0)->image.width(), 94);
}

TEST(GridLayout, NewModeReusesTheExistingCells) {
    CollageSession session;
    session.create(500, 400);
    documentOf(session).gridCells[0].path = "kept.jpg";
    const Cell first = documentOf(session).gridCells[0];
    // A New layout over a grid of the same shape leaves the first cell, photo path included,
    // exactly as it was.
    session.layoutGrid(LayoutMode::New);
    ASSERT_EQ(documentOf(session).gridCells.size(), 20u);
    EXPECT_EQ(documentOf(session).gridCells[0], first);
}
