// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/session_access.h"
#include "command_fixture.h"

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

TEST(PhotoCommands, BorderAndShadowFollowTheirControls) {
    Handlers s;
    EXPECT_FALSE(s.enabled(ID_SLIDER_SHADOW_X)); // the shadow starts off
    s.run(ID_CHECK_SHADOW);
    EXPECT_EQ(documentOf(s.session).shadowEnabled, 1);
    EXPECT_TRUE(s.session.drawContext().shadowOn);
    EXPECT_TRUE(s.ribbon.isControlChecked(ID_CHECK_SHADOW));
    s.ribbon.setPosition(ID_SLIDER_SHADOW_X, -12);
    s.run(ID_SLIDER_SHADOW_X);
    EXPECT_EQ(documentOf(s.session).shadowOffsetX, -12);
    EXPECT_EQ(documentOf(s.session).shadowOffsetY, 5);
    s.ribbon.setColor(ID_BUTTON_SHADOW_COLOR, QColor(1, 2, 3));
    s.run(ID_BUTTON_SHADOW_COLOR);
    EXPECT_EQ(documentOf(s.session).shadowColor, 0xFF010203u);

    EXPECT_FALSE(s.enabled(ID_EDIT_BORDER_WIDTH)); // the frame is for the Free styles
    s.run(ID_BUTTON_FREE);
    s.enter(ID_EDIT_BORDER_WIDTH, "7");
    EXPECT_EQ(documentOf(s.session).borderWidth, 7);
    s.enter(ID_EDIT_BORDER_WIDTH, "25");
    EXPECT_EQ(documentOf(s.session).borderWidth, 20); // above the range: the largest width
    EXPECT_EQ(s.ribbon.text(ID_EDIT_BORDER_WIDTH), "20");
    s.run(ID_CHECK_BORDER);
    EXPECT_EQ(documentOf(s.session).borderEnabled, 0);
    EXPECT_FALSE(s.enabled(ID_BUTTON_BORDER_COLOR));
}

// Each arrange button does what its label says, with its enable rule following the direction.
TEST(PhotoCommands, ArrangeButtonsDoWhatTheirLabelsSay) {
    struct Case {
        int id;
        int from, to;   // the selected photo's position among five, before and after
        int disabledAt; // a position where the button is greyed
    } const cases[] = {
        {ID_BUTTON_UP, 1, 4, 4},     // "Move to Front": to the top
        {ID_BUTTON_TOP, 1, 2, 4},    // "Move Forward": one step up
        {ID_BUTTON_BOTTOM, 3, 2, 0}, // "Move Backward": one step down
        {ID_BUTTON_DOWN, 3, 0, 0},   // "Move to Back": to the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Handlers s;
        s.run(ID_BUTTON_FREE);
        s.ask([](StyleSettings& v) { v.freeCount = 5; });
        s.run(ID_EDIT_FREE_NUM);
        ASSERT_EQ(documentOf(s.session).freeCells.size(), 5u);
        s.session.selectCell(c.disabledAt);
        EXPECT_FALSE(s.enabled(c.id));
        s.session.selectCell(c.from);
        const float x = documentOf(s.session).freeCells[c.from].x;
        ASSERT_TRUE(s.enabled(c.id));
        s.run(c.id);
        EXPECT_EQ(s.session.selectedCell().value_or(-1), c.to);
        EXPECT_EQ(documentOf(s.session).freeCells[c.to].x, x);
    }
}
