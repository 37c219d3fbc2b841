// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/session_access.h"
#include "commands/collage_commands.h"
#include "model/page_size.h"
#include "session/history.h"
#include "shell/view.h"
#include "shell_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

TEST(PageCommands, TheCanvasKeepsThePageAspectInsideTheView) {
    // The view is given a fixed 1920 by 1080 screen size, so it does not depend on the test
    // machine's screen.
    TessalyView view(nullptr, [] { return QSize(1920, 1080); });
    documentOf(view.session()).pagePreset = 22;
    view.resize(1000, 600);
    view.show();
    QApplication::processEvents();
    // The inner box is 960 by 576: 20 pixels each side across and 12 top and bottom. The canvas
    // takes its full height, 576, and width 407 keeps about 2480/3508, which is 0.707. It is
    // centred, so (1000 - 407) / 2 = 296.5 gives x = 296.
    EXPECT_EQ(view.canvasWindow()->geometry(), QRect(296, 12, 407, 576));
    EXPECT_EQ(documentOf(view.session()).clientWidth, 407);
    // (407 - 30) / 5 is integer division: 377 / 5 = 75, not 75.4.
    EXPECT_FLOAT_EQ(documentOf(view.session()).gridCells[0].width, (407 - 30) / 5);

    // A page whose aspect equals the inner box's fills it; a 0 x 0 page gets no size.
    documentOf(view.session()).pagePreset = 1;
    // With preset 1 the page takes the custom width and height. 960 by 576 is the inner box
    // exactly, so the canvas fills it at x 20, y 12.
    documentOf(view.session()).customWidth = 960;
    documentOf(view.session()).customHeight = 576;
    view.fitCanvas();
    EXPECT_EQ(view.canvasWindow()->geometry(), QRect(20, 12, 960, 576));
    documentOf(view.session()).pagePreset = 99;
    view.fitCanvas();
    EXPECT_EQ(view.canvasWindow()->size(), QSize(0, 0));
}

TEST(PageCommands, PresetsShapeTheCanvas) {
    Shell s;
    s.ribbon().setCurrentIndex(ID_COMBO_PAGE_SIZE, 22); // A4 portrait
    // Setting the list's index alone changes nothing; running the command applies it to the page,
    // the fields and the status line.
    s.run(ID_COMBO_PAGE_SIZE);
    const QRect a4 = s.frame->view().canvasWindow()->geometry();
    EXPECT_NEAR(double(a4.width()) / a4.height(), 2480.0 / 3508, 0.01);
    EXPECT_EQ(s.ribbon().text(ID_EDIT_PAGE_WIDTH), "2480");
    EXPECT_EQ(s.ribbon().text(ID_EDIT_PAGE_HEIGHT), "3508");
    EXPECT_TRUE(s.frame->statusText().contains("Page: 2480 \u00D7 3508 pixels"));
    EXPECT_EQ(s.ribbon().currentIndex(ID_COMBO_PAGE_SIZE), 22); // the list shows it by its index
    // The session's client width follows the canvas widget's drawn width.
    EXPECT_EQ(documentOf(s.session()).clientWidth, a4.width());

    s.ribbon().setCurrentIndex(ID_COMBO_PAGE_SIZE, 0); // the screen, 16:9
    s.run(ID_COMBO_PAGE_SIZE);
    const QRect g = s.frame->view().canvasWindow()->geometry();
    EXPECT_NEAR(double(g.width()) / g.height(), 16.0 / 9, 0.01);
    // Choosing the screen preset sets the width field back to the 1920-pixel screen.
    EXPECT_EQ(s.ribbon().text(ID_EDIT_PAGE_WIDTH), "1920");
}

// Every grid cell is given a photo; none may lose its path or image through a page preset, a
// margin change or a window resize.
TEST(PageCommands, PhotosStayThroughPageMarginAndWindowChanges) {
    Shell s;
    QImage photo(300, 200, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::red);
    for (auto& c : documentOf(s.session()).gridCells)
        c.assignPhoto("red.jpg", photo, 300, 200, s.session().drawContext());

    s.ribbon().setCurrentIndex(ID_COMBO_PAGE_SIZE, 22);
    s.run(ID_COMBO_PAGE_SIZE);
    s.ribbon().setPosition(ID_SLIDER_MARGIN_TOP, 30);
    // As with the list, the slider's new position is applied only when its command runs.
    s.run(ID_SLIDER_MARGIN_TOP);
    s.frame->resize(900, 700);
    QApplication::processEvents();
    // Events posted while the first batch is handled, such as a relayout after the resize, are
    // handled by the second.
    QApplication::processEvents();
    for (const auto& c : documentOf(s.session()).gridCells) {
        EXPECT_EQ(c.path, "red.jpg");
        EXPECT_FALSE(c.image.isNull());
    }
}
