// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_fixture.h"
#include "model/page_size.h"
#include "session/history.h"

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

// A typed side reaches the session once, with the page's other side as it is.
TEST(PageCommands, TypedSizes) {
    Handlers s;
    s.enter(ID_EDIT_PAGE_HEIGHT, "600");
    EXPECT_EQ(s.session.getPageSize(), QSize(1920, 600));
    s.enter(ID_EDIT_PAGE_WIDTH, "800 pixels");
    EXPECT_EQ(s.ribbon.text(ID_EDIT_PAGE_WIDTH), "800");
    EXPECT_EQ(s.session.doc.pagePreset, kPresetCustom);
    EXPECT_EQ(s.session.getPageSize(), QSize(800, 600));
    EXPECT_EQ(s.ribbon.currentIndex(ID_COMBO_PAGE_SIZE), kPresetCustom);
    // Each side one step of the history.
    EXPECT_EQ(s.session.history().stack().count(), 2);

    // No number, or zero: nothing but the status; the edit keeps what was typed.
    s.enter(ID_EDIT_PAGE_WIDTH, "wide");
    EXPECT_EQ(s.ribbon.text(ID_EDIT_PAGE_WIDTH), "wide");
    s.enter(ID_EDIT_PAGE_HEIGHT, "0");
    EXPECT_EQ(s.session.getPageSize(), QSize(800, 600));
    EXPECT_EQ(s.session.history().stack().count(), 2);

    // The handler takes the value itself, whatever the edits show.
    s.commands.page().setWidth(1024);
    EXPECT_EQ(s.session.getPageSize(), QSize(1024, 600));
    EXPECT_EQ(s.ribbon.text(ID_EDIT_PAGE_WIDTH), "1024");
    EXPECT_EQ(s.ribbon.text(ID_EDIT_PAGE_HEIGHT), "600");

    // Too large: refused with a message, and the edits show the size in force.
    s.enter(ID_EDIT_PAGE_WIDTH, "40000");
    ASSERT_EQ(s.warnings.size(), 1);
    EXPECT_TRUE(s.warnings[0].contains("too large")) << qPrintable(s.warnings[0]);
    EXPECT_EQ(s.session.getPageSize(), QSize(1024, 600));
    EXPECT_EQ(s.ribbon.text(ID_EDIT_PAGE_WIDTH), "1024");
    EXPECT_EQ(s.ribbon.text(ID_EDIT_PAGE_HEIGHT), "600");
}

// The Transparent box shows the document's switch (kept once, in the document): after a
// command, an undo and a document put back.
TEST(PageCommands, TransparentFollowsTheDocument) {
    Handlers s;
    EXPECT_FALSE(s.ribbon.isControlChecked(ID_CHECK_TRANSPARENT));
    EXPECT_TRUE(s.enabled(ID_BUTTON_PAGE_COLOR));
    s.run(ID_CHECK_TRANSPARENT);
    EXPECT_EQ(s.session.doc.transparent, 1);
    EXPECT_TRUE(s.ribbon.isControlChecked(ID_CHECK_TRANSPARENT));
    EXPECT_FALSE(s.ribbon.isControlEnabled(ID_BUTTON_PAGE_COLOR));
    s.session.history().stack().undo();
    EXPECT_EQ(s.session.doc.transparent, 0);
    EXPECT_FALSE(s.ribbon.isControlChecked(ID_CHECK_TRANSPARENT));
    EXPECT_TRUE(s.ribbon.isControlEnabled(ID_BUTTON_PAGE_COLOR));
    // The value carried is the new state: "on" twice stays on.
    s.run(ID_CHECK_TRANSPARENT, true);
    s.run(ID_CHECK_TRANSPARENT, true);
    EXPECT_EQ(s.session.doc.transparent, 1);
}
