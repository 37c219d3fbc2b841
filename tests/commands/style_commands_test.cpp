// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_fixture.h"
#include "support/session_access.h"

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

// The fixture's session reports a 1920 x 1080 screen, so a fresh document takes that page size and
// starts in the Grid with 20 cells (4 rows of 5, as the later tests show); the size list sits on
// its first entry.
TEST(StyleCommands, StartsWithTheGridOnTheScreenSize) {
    Handlers s;
    EXPECT_EQ(documentOf(s.session).style, CollageStyle::Grid);
    EXPECT_EQ(s.session.cellCount(), 20);
    EXPECT_EQ(s.ribbon.text(ID_EDIT_PAGE_WIDTH), "1920");
    EXPECT_EQ(s.ribbon.text(ID_EDIT_PAGE_HEIGHT), "1080");
    EXPECT_EQ(s.ribbon.currentIndex(ID_COMBO_PAGE_SIZE), 0);
    EXPECT_TRUE(s.ribbon.isImageOn(ID_BUTTON_GRID));
    EXPECT_FALSE(s.ribbon.isImageOn(ID_BUTTON_CLASSIC));
}

// Each typed text is read as a number and held inside the edit's range, and the edit is rewritten
// to show the value taken: "abc" and "-3" become the lowest bound 1, "101" and "250" the highest
// bound 100, and a leading sign, spaces or trailing words are dropped.
TEST(StyleCommands, NumberEditsTakeTheNearestBound) {
    struct Case {
        int id;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {ID_EDIT_ROW, "abc", "1"}, {ID_EDIT_ROW, "  7 rows", "7"}, {ID_EDIT_ROW, "101", "100"},
        {ID_EDIT_COL, "-3", "1"},  {ID_EDIT_COL, "+12", "12"},     {ID_EDIT_GRID_SPACE, "250", "100"},
    };
    // A fresh fixture for each case, so no value typed before changes what the next edit starts
    // from.
    for (const Case& c : cases) {
        Handlers s;
        s.enter(c.id, c.typed);
        EXPECT_EQ(s.ribbon.text(c.id), c.shown) << c.typed;
    }
    // Text with no number gives one row, and one row of 5 columns leaves 5 cells; the summaries
    // counter rises through the summaryChanged service the fixture installs.
    Handlers s;
    s.enter(ID_EDIT_ROW, "letters");
    EXPECT_EQ(documentOf(s.session).rows, 1);
    EXPECT_EQ(s.session.cellCount(), 5);
    EXPECT_GT(s.summaries, 0); // the status line follows
}

// ask only changes the Style tab's settings; pressing Grid while already in the Grid keeps the
// document's 4 rows, spacing 5 and 20 cells, so asked values wait for a switch of style.
TEST(StyleCommands, GridButtonOnTheGridChangesNothing) {
    Handlers s;
    s.ask([](StyleSettings& v) { v.rows = 2; });
    s.ask([](StyleSettings& v) { v.gridSpacing = 30; });
    s.run(ID_BUTTON_GRID);
    EXPECT_EQ(documentOf(s.session).rows, 4);
    EXPECT_EQ(documentOf(s.session).spacingX, 5);
    EXPECT_EQ(s.session.cellCount(), 20);
}

// Each grid photo's path is its own index, so the order in which photos travel from one style to
// another can be read back.
TEST(StyleCommands, SwitchingStylesCarriesThePhotos) {
    Handlers s;
    for (int i = 0; i < 20; ++i)
        documentOf(s.session).gridCells[i].path = QString::number(i);
    // The Classic count is asked before the switch, so Classic is built with 5 panes holding the
    // first five photos, and the document's row count reads -1 outside the Grid.
    s.ask([](StyleSettings& v) { v.classicCount = 5; });
    s.run(ID_BUTTON_CLASSIC);
    EXPECT_EQ(documentOf(s.session).style, CollageStyle::Classic);
    ASSERT_EQ(documentOf(s.session).classicCells.size(), 5u);
    EXPECT_EQ(documentOf(s.session).classicCells[4].path, "4");
    EXPECT_EQ(documentOf(s.session).rows, -1);
    EXPECT_TRUE(s.ribbon.isImageOn(ID_BUTTON_CLASSIC));
    EXPECT_FALSE(s.ribbon.isImageOn(ID_BUTTON_GRID));
    EXPECT_GT(s.summaries, 0); // the status line follows
    EXPECT_GT(s.summaries, 0); // the status line follows
    EXPECT_FALSE(s.enabled(ID_EDIT_ROW));
    EXPECT_TRUE(s.enabled(ID_EDIT_CLASSIC_NUM));

    // Raising the Classic count to 8 adds panes without moving the photos already placed.
    s.enter(ID_EDIT_CLASSIC_NUM, "8");
    EXPECT_EQ(documentOf(s.session).classicCells.size(), 8u);
    EXPECT_EQ(documentOf(s.session).classicCells[4].path, "4");

    // Back in the Grid only the five photos Classic held come back, in the first five cells; the
    // rest stay empty and photoCount reads -1.
    s.run(ID_BUTTON_GRID);
    EXPECT_EQ(documentOf(s.session).photoCount, -1);
    EXPECT_EQ(documentOf(s.session).gridCells[4].path, "4");
    EXPECT_TRUE(documentOf(s.session).gridCells[5].path.isEmpty());
}

// Free starts with as many cells as the Grid had, 20; a typed 250 is held to 100.
TEST(StyleCommands, FreeNumberAboveTheRangeTakesTheLargestCount) {
    Handlers s;
    s.run(ID_BUTTON_FREE);
    EXPECT_EQ(documentOf(s.session).freeCells.size(), 20u);
    s.enter(ID_EDIT_FREE_NUM, "250");
    EXPECT_EQ(s.ribbon.text(ID_EDIT_FREE_NUM), "100");
    EXPECT_EQ(documentOf(s.session).freeCells.size(), 100u);
    EXPECT_TRUE(s.enabled(ID_BUTTON_CIRCULAR));
    // Zero is accepted here, unlike the row edit whose least value is 1, and with no cells left
    // Circular has nothing to arrange.
    s.enter(ID_EDIT_FREE_NUM, "0");
    EXPECT_TRUE(documentOf(s.session).freeCells.empty());
    EXPECT_FALSE(s.enabled(ID_BUTTON_CIRCULAR)); // no free cells to arrange
}

// Heart and Circular exclude each other: choosing one clears the other, and pressing Free again
// clears both.
TEST(StyleCommands, ShapesAndTheirButtons) {
    Handlers s;
    EXPECT_FALSE(s.enabled(ID_BUTTON_CIRCULAR));
    s.run(ID_BUTTON_FREE);
    ASSERT_TRUE(s.enabled(ID_BUTTON_HEART));
    s.run(ID_BUTTON_HEART);
    EXPECT_EQ(documentOf(s.session).heartShape, 1);
    EXPECT_GT(s.summaries, 0); // the status line follows
    EXPECT_TRUE(s.ribbon.isImageOn(ID_BUTTON_HEART));
    s.run(ID_BUTTON_CIRCULAR);
    EXPECT_EQ(documentOf(s.session).heartShape, 0);
    EXPECT_EQ(documentOf(s.session).circularShape, 1);
    EXPECT_GT(documentOf(s.session).circleRadius, 0);
    s.run(ID_BUTTON_FREE); // leaves the shape: scattered again
    EXPECT_EQ(documentOf(s.session).circularShape, 0);
    EXPECT_GT(s.summaries, 0); // the status line follows
}

// Asking 99 before switching gives 99 free cells, so one Add reaches the limit of 100 and greys
// the button; Delete needs a selected cell.
TEST(StyleCommands, AddPhotoStopsAtAHundred) {
    Handlers s;
    EXPECT_FALSE(s.enabled(ID_BUTTON_PHOTO_ADD)); // never in the Grid
    s.ask([](StyleSettings& v) { v.freeCount = 99; });
    s.run(ID_BUTTON_FREE);
    ASSERT_TRUE(s.enabled(ID_BUTTON_PHOTO_ADD));
    s.run(ID_BUTTON_PHOTO_ADD);
    EXPECT_EQ(documentOf(s.session).photoCount, 100);
    EXPECT_EQ(documentOf(s.session).freeCells.size(), 100u);
    EXPECT_EQ(s.ribbon.text(ID_EDIT_FREE_NUM), "100");
    EXPECT_FALSE(s.enabled(ID_BUTTON_PHOTO_ADD));

    EXPECT_FALSE(s.enabled(ID_BUTTON_PHOTO_DELETE));
    s.session.selectCell(3);
    s.run(ID_BUTTON_PHOTO_DELETE);
    EXPECT_EQ(documentOf(s.session).freeCells.size(), 99u);
    EXPECT_EQ(s.ribbon.text(ID_EDIT_FREE_NUM), "99");
}

// The split and the merge go through the session, not a command; the fixture's classicCountChanged
// connection is what brings the new count to the edit.
TEST(StyleCommands, ClassicNumberFollowsSplitsAndMerges) {
    Handlers s;
    s.ask([](StyleSettings& v) { v.classicCount = 1; });
    s.run(ID_BUTTON_CLASSIC);
    ASSERT_EQ(documentOf(s.session).classicCells.size(), 1u);
    const QPointF inside = documentOf(s.session).classicCells[0].center();
    s.session.splitCell(inside, SplitOrientation::LeftRight);
    EXPECT_EQ(s.ribbon.text(ID_EDIT_CLASSIC_NUM), "2");
    s.session.mergeCell(documentOf(s.session).classicCells[1].center());
    EXPECT_EQ(s.ribbon.text(ID_EDIT_CLASSIC_NUM), "1");
}

// run reports whether the command ran: Fill with an empty library still runs, while a style of
// None set straight in the document disables both commands and run returns false.
TEST(StyleCommands, FillAndShuffleNeedAStyle) {
    Handlers s;
    EXPECT_TRUE(s.enabled(ID_BUTTON_FILL));
    EXPECT_TRUE(s.enabled(ID_BUTTON_SHUFFLE));
    EXPECT_TRUE(s.run(ID_BUTTON_FILL)); // an empty library changes nothing
    EXPECT_TRUE(documentOf(s.session).gridCells[0].path.isEmpty());
    documentOf(s.session).style = CollageStyle::None;
    EXPECT_FALSE(s.enabled(ID_BUTTON_FILL));
    EXPECT_FALSE(s.run(ID_BUTTON_SHUFFLE));
}

// Switching back to a style honours the count asked for in the meantime: 2 rows give a 2 x 5 grid
// whose cells are indexed 0 to 9 in order.
TEST(StyleCommands, ReturningToAStyleHonoursTheCountsAskedFor) {
    Handlers s;
    s.run(ID_BUTTON_FREE); // 20 free cells
    s.ask([](StyleSettings& v) { v.rows = 2; });
    s.run(ID_BUTTON_GRID); // the grid comes back as 2 x 5
    EXPECT_EQ(documentOf(s.session).gridCells.size(), 10u);
    EXPECT_GT(s.summaries, 0); // the status line follows
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(documentOf(s.session).gridCells[i].index, i);

    s.ask([](StyleSettings& v) { v.freeCount = 5; });
    s.run(ID_BUTTON_FREE);
    EXPECT_EQ(documentOf(s.session).freeCells.size(), 5u);
    EXPECT_EQ(documentOf(s.session).photoCount, 5);

    // Classic entered from a 20-cell grid, then left, still builds the 7 panes asked for
    // afterwards.
    s.run(ID_BUTTON_CLASSIC); // 20 panes
    s.run(ID_BUTTON_GRID);
    s.ask([](StyleSettings& v) { v.classicCount = 7; });
    s.run(ID_BUTTON_CLASSIC);
    EXPECT_EQ(documentOf(s.session).classicCells.size(), 7u);
}
