// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/page_size.h"
#include "session/history.h"
#include "shell/view.h"
#include "shell/view_commands.h"
#include "shell_test_support.h"
#include "support/session_access.h"

#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Closes the next message box as soon as it shows, and remembers its text.
const QString& acceptNextMessage() {
    static QString text;
    text.clear();
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                text = box->text();
                box->accept();
            }
    });
    return text;
}

} // namespace

TEST(PageCommands, TheCanvasKeepsThePageAspectInsideTheView) {
    TessalyView view(nullptr, [] { return QSize(1920, 1080); });
    documentOf(view.session()).pagePreset = 22;
    view.resize(1000, 600);
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.canvasWindow()->geometry(), QRect(296, 12, 407, 576));
    EXPECT_EQ(documentOf(view.session()).clientWidth, 407);
    EXPECT_FLOAT_EQ(documentOf(view.session()).gridCells[0].width, (407 - 30) / 5);

    // A page whose aspect equals the inner box's fills it; a 0 x 0 page gets no size.
    documentOf(view.session()).pagePreset = 1;
    documentOf(view.session()).customWidth = 960;
    documentOf(view.session()).customHeight = 576;
    view.fitCanvas();
    EXPECT_EQ(view.canvasWindow()->geometry(), QRect(20, 12, 960, 576));
    documentOf(view.session()).pagePreset = 99;
    view.fitCanvas();
    EXPECT_EQ(view.canvasWindow()->size(), QSize(0, 0));
}

TEST(PageCommands, TurnSwapsPortraitAndLandscapeInOneStep) {
    Shell s;
    s.ribbon().setCurrentIndex(ID_COMBO_PAGE_SIZE, 22); // A4 portrait
    s.run(ID_COMBO_PAGE_SIZE);
    QUndoStack& stack = s.session().history().stack();
    const int steps = stack.count();
    ASSERT_TRUE(s.enabled(ID_BUTTON_TURN_PAGE));
    s.run(ID_BUTTON_TURN_PAGE);
    EXPECT_EQ(s.session().getPageSize(), QSize(3508, 2480));
    EXPECT_EQ(documentOf(s.session()).pagePreset, turnedPreset(22));
    EXPECT_EQ(s.ribbon().currentIndex(ID_COMBO_PAGE_SIZE), turnedPreset(22));
    EXPECT_EQ(s.ribbon().text(ID_EDIT_PAGE_WIDTH), "3508");
    EXPECT_EQ(stack.count(), steps + 1);
    stack.undo();
    EXPECT_EQ(s.session().getPageSize(), QSize(2480, 3508));
    EXPECT_EQ(documentOf(s.session()).pagePreset, 22);

    // A size without a twin turns into a custom size; a square page has nothing to turn.
    s.enter(ID_EDIT_PAGE_WIDTH, "1000");
    s.enter(ID_EDIT_PAGE_HEIGHT, "700");
    s.run(ID_BUTTON_TURN_PAGE);
    EXPECT_EQ(s.session().getPageSize(), QSize(700, 1000));
    EXPECT_EQ(documentOf(s.session()).pagePreset, kPresetCustom);
    s.ribbon().setCurrentIndex(ID_COMBO_PAGE_SIZE, 2); // 1600 x 1600
    s.run(ID_COMBO_PAGE_SIZE);
    EXPECT_FALSE(s.enabled(ID_BUTTON_TURN_PAGE));
}

TEST(PageCommands, PresetsShapeTheCanvas) {
    Shell s;
    s.ribbon().setCurrentIndex(ID_COMBO_PAGE_SIZE, 22); // A4 portrait
    s.run(ID_COMBO_PAGE_SIZE);
    const QRect a4 = s.frame->view().canvasWindow()->geometry();
    EXPECT_NEAR(double(a4.width()) / a4.height(), 2480.0 / 3508, 0.01);
    EXPECT_EQ(s.ribbon().text(ID_EDIT_PAGE_WIDTH), "2480");
    EXPECT_EQ(s.ribbon().text(ID_EDIT_PAGE_HEIGHT), "3508");
    EXPECT_TRUE(s.frame->statusText().contains("Page: 2480 \u00D7 3508 pixels"));
    EXPECT_EQ(s.ribbon().currentIndex(ID_COMBO_PAGE_SIZE), 22); // the list shows it by its index
    EXPECT_EQ(documentOf(s.session()).clientWidth, a4.width());

    s.ribbon().setCurrentIndex(ID_COMBO_PAGE_SIZE, 0); // the screen, 16:9
    s.run(ID_COMBO_PAGE_SIZE);
    const QRect g = s.frame->view().canvasWindow()->geometry();
    EXPECT_NEAR(double(g.width()) / g.height(), 16.0 / 9, 0.01);
    EXPECT_EQ(s.ribbon().text(ID_EDIT_PAGE_WIDTH), "1920");
}

TEST(PageCommands, TypedSizes) {
    Shell s;
    s.ribbon().setText(ID_EDIT_PAGE_HEIGHT, "600");
    s.enter(ID_EDIT_PAGE_WIDTH, "800 pixels");
    EXPECT_EQ(s.ribbon().text(ID_EDIT_PAGE_WIDTH), "800");
    EXPECT_EQ(documentOf(s.session()).pagePreset, 1);
    EXPECT_EQ(s.session().getPageSize(), QSize(800, 600));
    EXPECT_EQ(s.ribbon().currentIndex(ID_COMBO_PAGE_SIZE), 1);

    // No number: nothing but the status; the edit keeps what was typed.
    s.enter(ID_EDIT_PAGE_WIDTH, "wide");
    EXPECT_EQ(s.ribbon().text(ID_EDIT_PAGE_WIDTH), "wide");
    EXPECT_EQ(s.session().getPageSize(), QSize(800, 600));

    // A zero height normalises the width edit and leaves the page alone.
    s.ribbon().setText(ID_EDIT_PAGE_HEIGHT, "0");
    s.enter(ID_EDIT_PAGE_WIDTH, "1024x");
    EXPECT_EQ(s.ribbon().text(ID_EDIT_PAGE_WIDTH), "1024");
    EXPECT_EQ(s.session().getPageSize(), QSize(800, 600));

    // Too large: refused with a message, and the edits show the size in force.
    s.ribbon().setText(ID_EDIT_PAGE_HEIGHT, "40000");
    const QString& message = acceptNextMessage();
    s.enter(ID_EDIT_PAGE_WIDTH, "40000");
    EXPECT_TRUE(message.contains("too large")) << qPrintable(message);
    EXPECT_EQ(s.session().getPageSize(), QSize(800, 600));
    EXPECT_EQ(s.ribbon().text(ID_EDIT_PAGE_WIDTH), "800");
    EXPECT_EQ(s.ribbon().text(ID_EDIT_PAGE_HEIGHT), "600");
}

TEST(PageCommands, TransparencyDisablesTheBackgroundChoices) {
    Shell s;
    s.session().setBackgroundColor(0xFF336699);
    s.run(ID_CHECK_TRANSPARENT);
    EXPECT_EQ(documentOf(s.session()).transparent, 1);
    EXPECT_TRUE(s.ribbon().isControlChecked(ID_CHECK_TRANSPARENT));
    for (int id : {ID_BUTTON_PAGE_COLOR, ID_BUTTON_PAGE_IMAGE, ID_GALLERY_PATTERN}) {
        EXPECT_FALSE(s.enabled(id));
        EXPECT_FALSE(s.ribbon().isControlEnabled(id));
    }
    s.run(ID_CHECK_TRANSPARENT);
    EXPECT_EQ(documentOf(s.session()).transparent, 0);
    EXPECT_EQ(documentOf(s.session()).backgroundColor, 0xFF336699u); // the colour comes back
    EXPECT_TRUE(s.ribbon().isControlEnabled(ID_BUTTON_PAGE_COLOR));
}

TEST(PageCommands, ColoursPatternsAndLivePreview) {
    Shell s;
    s.ribbon().setColor(ID_BUTTON_PAGE_COLOR, QColor(10, 20, 30));
    s.run(ID_BUTTON_PAGE_COLOR);
    EXPECT_EQ(documentOf(s.session()).backgroundColor, 0xFF0A141Eu);

    s.ribbon().setCurrentIndex(ID_GALLERY_PATTERN, 4);
    s.run(ID_GALLERY_PATTERN);
    EXPECT_TRUE(documentOf(s.session()).backgroundImagePath.endsWith("/pattern/5.png"));
    EXPECT_EQ(documentOf(s.session()).backgroundTiled, 1);
    EXPECT_TRUE(QFile::exists(documentOf(s.session()).backgroundImagePath));

    // Hovering a colour applies it at once; so does the border and shadow palette.
    s.frame->viewCommands().preview(ID_BUTTON_PAGE_COLOR, QColor(255, 0, 0));
    EXPECT_EQ(documentOf(s.session()).backgroundColor, 0xFFFF0000u);
    EXPECT_TRUE(documentOf(s.session()).backgroundImagePath.isEmpty());
    s.frame->viewCommands().preview(ID_BUTTON_SHADOW_COLOR, QColor(0, 0, 255));
    EXPECT_EQ(documentOf(s.session()).shadowColor, 0xFF0000FFu);
}

TEST(PageCommands, MarginsClearTheSelectionAndRelayout) {
    Shell s;
    s.session().selectCell(3);
    const float before = documentOf(s.session()).gridCells[0].x;
    s.ribbon().setPosition(ID_SLIDER_MARGIN_LEFT, 40);
    s.run(ID_SLIDER_MARGIN_LEFT);
    EXPECT_EQ(s.session().selectedCell().value_or(-1), -1);
    EXPECT_EQ(documentOf(s.session()).marginLeft, 40);
    EXPECT_FLOAT_EQ(documentOf(s.session()).gridCells[0].x, before + 40);
    EXPECT_EQ(SessionTestAccess::refitPending(s.session()), 1);
    QApplication::processEvents(); // the refit arrives
    EXPECT_EQ(SessionTestAccess::refitPending(s.session()), 0);
}

TEST(PageCommands, PhotosStayThroughPageMarginAndWindowChanges) {
    Shell s;
    QImage photo(300, 200, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::red);
    for (auto& c : documentOf(s.session()).gridCells)
        c.assignPhoto("red.jpg", photo, 300, 200, s.session().drawContext());

    s.ribbon().setCurrentIndex(ID_COMBO_PAGE_SIZE, 22);
    s.run(ID_COMBO_PAGE_SIZE);
    s.ribbon().setPosition(ID_SLIDER_MARGIN_TOP, 30);
    s.run(ID_SLIDER_MARGIN_TOP);
    s.frame->resize(900, 700);
    QApplication::processEvents();
    QApplication::processEvents();
    for (const auto& c : documentOf(s.session()).gridCells) {
        EXPECT_EQ(c.path, "red.jpg");
        EXPECT_FALSE(c.image.isNull());
    }
}
