// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen preview: the collage fitted to the screen by its width, the surround by the
// page's background, closed by a double-click or Escape, and never left behind.
#include "io/image_io.h"
#include "output/full_screen_preview.h"
#include "session/collage_session.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Deferred deletes are sent first, so windows closed with deleteLater are gone before the
// remaining events are processed.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Counts only the visible top-level widgets. The test below also counts all of them, to catch
// windows that are hidden but still alive.
int visibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++n;
    return n;
}

// Lays out a 1 x 1 grid on a 1920 x 1080 page with 20-pixel spacing and puts a solid green photo
// in the cell. The document is returned by value, so it outlives the session.
CollageDocument oneCellCollage(const QTemporaryDir& dir) {
    CollageSession session;
    documentOf(session).clientWidth = 320;
    documentOf(session).clientHeight = 180;
    documentOf(session).pagePreset = 18; // 1920 x 1080
    documentOf(session).style = CollageStyle::Grid;
    documentOf(session).rows = documentOf(session).cols = 1;
    documentOf(session).spacingX = documentOf(session).spacingY = 20;
    // As ARGB, this is the colour the surround test expects as (0x20, 0x40, 0xC0) in the spacing.
    documentOf(session).backgroundColor = 0xFF2040C0;
    session.layoutGrid(LayoutMode::New);
    setCellPhoto(documentOf(session).gridCells[0], writeSolidPhoto(dir, "g.png", {160, 90}, Qt::green),
                 session.drawContext());
    return documentOf(session);
}

} // namespace

TEST(FullScreenPreview, ThePageFitsTheScreenByItsWidth) {
    struct Case {
        QSize page, window;
        QRect expected;
    };
    // 1920 x 1080 on 1920 x 1200 fits by width: 1080 high with y = 60. 1200 x 1600 by width would
    // be 2560 high, so it fits by height instead: 900 wide with x = 510. A4 on 1366 x 768 gives
    // 2480 * 768/3508 = 542.97, and 543 is expected, with x = (1366 - 543)/2 → 411.
    const Case cases[] = {
        {{1920, 1080}, {1920, 1200}, {0, 60, 1920, 1080}}, // 16:9 on 16:10: bands above and below
        {{1200, 1600}, {1920, 1200}, {510, 0, 900, 1200}}, // 3:4: bands left and right
        {{1280, 800}, {1920, 1200}, {0, 0, 1920, 1200}},   // the screen's own proportions
        {{2480, 3508}, {1366, 768}, {411, 0, 543, 768}},   // A4 on a laptop screen
        {{0, 0}, {1920, 1200}, {}},                        // no page
        {{1920, 1080}, {0, 0}, {}},                        // no window
    };
    for (const Case& c : cases)
        EXPECT_EQ(fullScreenFit(c.page, c.window), c.expected) << c.page.width() << "x" << c.page.height();
}

TEST(FullScreenPreview, OpeningAndClosingTwiceLeavesNoWindowBehind) {
    QTemporaryDir dir;
    QWidget mainWindow;
    mainWindow.show();
    settle();
    const int before = visibleWindows();
    // Counting all top-level widgets, visible or not, shows whether a closed preview was really
    // destroyed.
    const int allBefore = int(QApplication::topLevelWidgets().size());
    const CollageDocument doc = oneCellCollage(dir);
    for (int round = 0; round < 2; ++round) {
        QPointer<FullScreenPreview> preview = FullScreenPreview::open(&mainWindow, doc, QSize(1920, 1080));
        settle();
        ASSERT_TRUE(preview);
        EXPECT_TRUE(preview->isVisible());
        EXPECT_EQ(visibleWindows(), before + 1);
        // The first round closes the preview by double-click and the second by Escape, so both
        // ways of closing are tested.
        if (round == 0)
            QTest::mouseDClick(preview, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        else
            QTest::keyClick(preview, Qt::Key_Escape);
        settle();
        EXPECT_TRUE(preview.isNull()) << round; // deleted, not hidden
        EXPECT_EQ(visibleWindows(), before);
        EXPECT_EQ(int(QApplication::topLevelWidgets().size()), allBefore);
    }
}

TEST(FullScreenPreview, ClosesWithTheMainWindow) {
    QTemporaryDir dir;
    // The main window is created on the heap so it can be closed while the preview still exists.
    // The preview must be gone before the main window is deleted.
    auto* mainWindow = new QWidget;
    mainWindow->show();
    QPointer<FullScreenPreview> preview =
        FullScreenPreview::open(mainWindow, oneCellCollage(dir), QSize(1920, 1080));
    settle();
    mainWindow->close();
    settle();
    EXPECT_TRUE(preview.isNull());
    delete mainWindow;
}

TEST(FullScreenPreview, TheSurroundFollowsThePageBackground) {
    QTemporaryDir dir;
    const CollageDocument coloured = oneCellCollage(dir);
    CollageDocument transparent = coloured;
    transparent.transparent = true;
    struct Case {
        const CollageDocument* doc;
        bool whiteAround; // else the window's own background
        QColor inSpacing; // the page between the photo and the page's edge
    };
    QWidget mainWindow;
    // A coloured page shows the window's own background around it and the page colour in its
    // spacing. A transparent page shows white in both places.
    for (const Case& c :
         {Case{&coloured, false, QColor(0x20, 0x40, 0xC0)}, Case{&transparent, true, Qt::white}}) {
        QPointer<FullScreenPreview> preview = FullScreenPreview::open(&mainWindow, *c.doc, QSize(1920, 1080));
        settle();
        // The offscreen screen is taller than 16:9: bands above and below.
        const QRect r = preview->pictureRect();
        ASSERT_EQ(r, fullScreenFit({1920, 1080}, preview->size()));
        // The band above the picture must be tall enough that sampling at half its height stays
        // clear of the picture.
        ASSERT_GT(r.top(), 20);
        // The spy is made before sharp() is checked, so a sharpened signal sent in between is
        // still caught. The grab below then shows the final picture.
        QSignalSpy sharp(preview.data(), &FullScreenPreview::sharpened);
        if (!preview->sharp()) {
            ASSERT_TRUE(sharp.wait(10000));
        }
        const QImage shot = preview->grab().toImage();
        const QColor around = c.whiteAround ? QColor(Qt::white) : preview->palette().color(QPalette::Window);
        // The samples are the middle of the top band, 10 pixels in from the picture's left edge
        // (the page's spacing), and the centre (the green photo).
        EXPECT_TRUE(near(shot.pixel(r.center().x(), r.top() / 2), around, 2));
        EXPECT_TRUE(near(shot.pixel(r.left() + 10, r.center().y()), c.inSpacing, 6));
        EXPECT_TRUE(near(shot.pixel(r.center()), Qt::green, 12));
        // Each preview is closed and deleted before the next case opens another.
        preview->close();
        settle();
    }
}
