// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/session_access.h"
#include "command_fixture.h"
#include "model/page_size.h"
#include "session/history.h"

#include <QApplication>
#include <QFile>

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
    EXPECT_EQ(documentOf(s.session).pagePreset, kPresetCustom);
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
    EXPECT_EQ(documentOf(s.session).transparent, 1);
    EXPECT_TRUE(s.ribbon.isControlChecked(ID_CHECK_TRANSPARENT));
    EXPECT_FALSE(s.ribbon.isControlEnabled(ID_BUTTON_PAGE_COLOR));
    s.session.history().stack().undo();
    EXPECT_EQ(documentOf(s.session).transparent, 0);
    EXPECT_FALSE(s.ribbon.isControlChecked(ID_CHECK_TRANSPARENT));
    EXPECT_TRUE(s.ribbon.isControlEnabled(ID_BUTTON_PAGE_COLOR));
    // The value carried is the new state: "on" twice stays on.
    s.run(ID_CHECK_TRANSPARENT, true);
    s.run(ID_CHECK_TRANSPARENT, true);
    EXPECT_EQ(documentOf(s.session).transparent, 1);
}

TEST(PageCommands, TurnSwapsPortraitAndLandscapeInOneStep) {
    Handlers s;
    s.ribbon.setCurrentIndex(ID_COMBO_PAGE_SIZE, 22); // A4 portrait
    s.run(ID_COMBO_PAGE_SIZE);
    QUndoStack& stack = s.session.history().stack();
    const int steps = stack.count();
    ASSERT_TRUE(s.enabled(ID_BUTTON_TURN_PAGE));
    s.run(ID_BUTTON_TURN_PAGE);
    EXPECT_EQ(s.session.getPageSize(), QSize(3508, 2480));
    EXPECT_EQ(documentOf(s.session).pagePreset, turnedPreset(22));
    EXPECT_EQ(s.ribbon.currentIndex(ID_COMBO_PAGE_SIZE), turnedPreset(22));
    EXPECT_EQ(s.ribbon.text(ID_EDIT_PAGE_WIDTH), "3508");
    EXPECT_EQ(stack.count(), steps + 1);
    stack.undo();
    EXPECT_EQ(s.session.getPageSize(), QSize(2480, 3508));
    EXPECT_EQ(documentOf(s.session).pagePreset, 22);

    // A size without a twin turns into a custom size; a square page has nothing to turn.
    s.enter(ID_EDIT_PAGE_WIDTH, "1000");
    s.enter(ID_EDIT_PAGE_HEIGHT, "700");
    s.run(ID_BUTTON_TURN_PAGE);
    EXPECT_EQ(s.session.getPageSize(), QSize(700, 1000));
    EXPECT_EQ(documentOf(s.session).pagePreset, kPresetCustom);
    s.ribbon.setCurrentIndex(ID_COMBO_PAGE_SIZE, 2); // 1600 x 1600
    s.run(ID_COMBO_PAGE_SIZE);
    EXPECT_FALSE(s.enabled(ID_BUTTON_TURN_PAGE));
}

TEST(PageCommands, TransparencyDisablesTheBackgroundChoices) {
    Handlers s;
    s.session.setBackgroundColor(0xFF336699);
    s.run(ID_CHECK_TRANSPARENT);
    EXPECT_EQ(documentOf(s.session).transparent, 1);
    EXPECT_TRUE(s.ribbon.isControlChecked(ID_CHECK_TRANSPARENT));
    for (int id : {ID_BUTTON_PAGE_COLOR, ID_BUTTON_PAGE_IMAGE, ID_GALLERY_PATTERN}) {
        EXPECT_FALSE(s.enabled(id));
        EXPECT_FALSE(s.ribbon.isControlEnabled(id));
    }
    s.run(ID_CHECK_TRANSPARENT);
    EXPECT_EQ(documentOf(s.session).transparent, 0);
    EXPECT_EQ(documentOf(s.session).backgroundColor, 0xFF336699u); // the colour comes back
    EXPECT_TRUE(s.ribbon.isControlEnabled(ID_BUTTON_PAGE_COLOR));
}

TEST(PageCommands, MarginsClearTheSelectionAndRelayout) {
    Handlers s;
    s.session.selectCell(3);
    const float before = documentOf(s.session).gridCells[0].x;
    s.ribbon.setPosition(ID_SLIDER_MARGIN_LEFT, 40);
    s.run(ID_SLIDER_MARGIN_LEFT);
    EXPECT_EQ(s.session.selectedCell().value_or(-1), -1);
    EXPECT_EQ(documentOf(s.session).marginLeft, 40);
    EXPECT_FLOAT_EQ(documentOf(s.session).gridCells[0].x, before + 40);
    EXPECT_EQ(s.session.refitPending(), bool(1));
    QApplication::processEvents(); // the refit arrives
    EXPECT_EQ(s.session.refitPending(), bool(0));
}

TEST(PageCommands, ColoursPatternsAndLivePreview) {
    Handlers s;
    s.ribbon.setColor(ID_BUTTON_PAGE_COLOR, QColor(10, 20, 30));
    s.run(ID_BUTTON_PAGE_COLOR);
    EXPECT_EQ(documentOf(s.session).backgroundColor, 0xFF0A141Eu);

    s.run(ID_GALLERY_PATTERN, 4); // the fifth picture of the gallery
    EXPECT_TRUE(documentOf(s.session).backgroundImagePath.endsWith("/pattern/5.png"));
    EXPECT_EQ(documentOf(s.session).backgroundTiled, 1);
    EXPECT_TRUE(QFile::exists(documentOf(s.session).backgroundImagePath));

    // Hovering a colour applies it at once; so does the border and shadow palette.
    s.commands.preview(ID_BUTTON_PAGE_COLOR, QColor(255, 0, 0));
    EXPECT_EQ(documentOf(s.session).backgroundColor, 0xFFFF0000u);
    EXPECT_TRUE(documentOf(s.session).backgroundImagePath.isEmpty());
    s.commands.preview(ID_BUTTON_SHADOW_COLOR, QColor(0, 0, 255));
    EXPECT_EQ(documentOf(s.session).shadowColor, 0xFF0000FFu);
}
