/*
 * Exercises the library pane's widgets one at a time: the shell folder's computed layout and how
 * the pane resizes it, the four buttons' enabled states as loads start and end, the image-strip
 * button's frame choice and painting, and the wait dialog's progress bar. Each test builds a fresh
 * widget and drives it with direct calls or synthetic mouse events. Where geometry or a background
 * load has to settle before a check, the test pumps the event loop or waits on the list's loading
 * state first.
 */
#include <gtest/gtest.h>

#include "library/library_test_support.h"
#include "library/photo_pane.h"
#include "library/png_button.h"
#include "library/shell_folder.h"
#include "library/thumb_list.h"
#include "library/wait_dlg.h"
#include "support/test_photos.h"

#include <QProgressBar>
#include <QTest>
#include <QTreeView>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Reads the enabled field of buttons 0 to 3 into one array, so a whole button state can be
// compared in a single expectation against the rows of the case table below.
std::array<int, 4> enabledFlags(CShellFolder& f) {
    return {f.button(0).enabled, f.button(1).enabled, f.button(2).enabled, f.button(3).enabled};
}

} // namespace

TEST(ShellFolder, LayoutFollowsTheClientHeight) {
    // At height 500 the tree takes rows 0 to 149 and the list starts two rows lower at 152, 318
    // high, leaving the button row at y 475; at height 333 the tree is 99 high and the list 201
    // high from y 101.
    const ShellFolderLayout l = shellFolderLayout(500);
    EXPECT_EQ(l.tree, QRect(5, 0, 237, 150));
    EXPECT_EQ(l.list, QRect(5, 152, 237, 318));
    // Button i sits at x 10 + 25 i, so the buttons are 20 wide with 5-pixel gaps, and button 3
    // lands at x 85, which the pane test checks again.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(l.buttons[size_t(i)], QRect(10 + 25 * i, 475, 20, 20)) << i;
    const ShellFolderLayout odd = shellFolderLayout(333);
    EXPECT_EQ(odd.tree, QRect(5, 0, 237, 99));
    EXPECT_EQ(odd.list, QRect(5, 101, 237, 201));
}

TEST(PhotoPane, FollowsTheHeightDownTo150AndKeepsItsWidth) {
    CPhotoPane pane{QString()};
    pane.resize(400, 500);
    pane.show();
    QApplication::processEvents();
    CShellFolder& f = pane.shellFolder();
    // The pane is 400 wide, but the shell folder keeps its own width of 260 and takes only the
    // pane's height.
    EXPECT_EQ(f.geometry(), QRect(0, 0, 260, 500));
    EXPECT_EQ(f.folderTree().geometry(), QRect(5, 0, 237, 150));
    EXPECT_EQ(f.thumbList().geometry(), QRect(5, 152, 237, 318));
    EXPECT_EQ(f.button(3).geometry(), QRect(85, 475, 20, 20));
    pane.resize(200, 149); // too low: the content stays as it was
    QApplication::processEvents();
    EXPECT_EQ(f.geometry(), QRect(0, 0, 260, 500));
    // At exactly 150 the content follows the height again, so 150 is the smallest height it
    // accepts, inclusive.
    pane.resize(200, 150);
    QApplication::processEvents();
    EXPECT_EQ(f.geometry(), QRect(0, 0, 260, 150));
}

TEST(ShellFolder, ButtonStatesFollowTheLoads) {
    // Each row feeds one addState call to a fresh folder whose four buttons start enabled, and
    // lists the flags expected after it; both rows with wParam 10 leave everything enabled
    // whatever lParam is.
    const struct {
        int wParam, lParam;
        std::array<int, 4> after; // Add File, Add Folder, Delete, Clear; from all enabled
    } cases[] = {
        {0, 0, {0, 0, 0, 0}}, {1, 0, {1, 0, 0, 0}},  {2, 0, {0, 1, 0, 0}},
        {3, 0, {1, 1, 0, 1}}, {10, 1, {1, 1, 1, 1}}, {10, 0, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wParam);
        CShellFolder f{QString()};
        f.addState(c.wParam, c.lParam);
        EXPECT_EQ(enabledFlags(f), c.after);
        // Whatever the first call disabled, AddStateFinished with 1 brings all four buttons back.
        f.addState(AddStateFinished, 1);
        EXPECT_EQ(enabledFlags(f), (std::array<int, 4>{1, 1, 1, 1}));
    }
    // An "Add File" load keeps what was disabled before it.
    CShellFolder f{QString()};
    // The folder load disables all four buttons, and the later file load must not turn any of them
    // back on.
    f.addState(AddStateAddFolder, 0);
    f.addState(AddStateFiles, 0);
    EXPECT_EQ(enabledFlags(f), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(ShellFolder, AFolderChosenInTheTreeDisablesTheButtonsUntilItsLoadEnds) {
    QTemporaryDir dir;
    for (int i = 0; i < 3; ++i)
        writeSolidPhoto(dir, QStringLiteral("p%1.png").arg(i), {40, 30}, Qt::red);
    CShellFolder f{QString()};
    f.thumbList().cache = ThumbnailCache(QString());
    // Choosing a folder starts a background load and disables all four buttons before any
    // thumbnail has arrived.
    f.folderChanged(dir.path());
    EXPECT_EQ(enabledFlags(f), (std::array<int, 4>{0, 0, 0, 0}));
    // A disabled button does not react.
    QTest::mouseClick(&f.button(3), Qt::LeftButton);
    // waitUntil returns false if the load does not end, and ASSERT stops the test there instead of
    // checking a half-filled list.
    ASSERT_TRUE(waitUntil([&] { return !f.thumbList().loading(); }));
    EXPECT_EQ(f.thumbList().count(), 3);
    // The click on Clear made while the buttons were disabled left all three items in place.
    EXPECT_EQ(enabledFlags(f), (std::array<int, 4>{1, 1, 1, 1}));
    // Now "Clear" does.
    QTest::mouseClick(&f.button(3), Qt::LeftButton);
    EXPECT_EQ(f.thumbList().count(), 0);
}

TEST(ShellFolder, CancellingTheFolderDialogChangesNothing) {
    CShellFolder f{QString()};
    int asked = 0;
    // Stands in for the folder dialog: counts each call and returns an empty path, which is what a
    // cancelled dialog gives.
    f.chooseFolder = [&] {
        ++asked;
        return QString();
    };
    QTest::mouseClick(&f.button(1), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    // An empty choice neither disables any button nor starts a load.
    EXPECT_EQ(enabledFlags(f), (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_FALSE(f.thumbList().loading());
}

TEST(PngButton, ShowsTheFrameOfItsState) {
    CPngButton b(1001, QString(), "Add File");
    // As the calls below show: frame 0 is idle, 1 hovered, 2 pressed, 3 disabled.
    EXPECT_EQ(b.frameIndex(), 0);
    b.hoverNotice();
    EXPECT_EQ(b.frameIndex(), 1);
    EXPECT_EQ(b.toolTip(), "Add File");
    QTest::mousePress(&b, Qt::LeftButton);
    b.leaveNotice(); // pressed and moved off
    // Leaving while the button is still pressed keeps frame 2 instead of falling back to 0.
    EXPECT_EQ(b.frameIndex(), 2);
    int clicks = 0;
    QObject::connect(&b, &CPngButton::buttonClicked, [&](int id) {
        EXPECT_EQ(id, 1001);
        ++clicks;
    });
    // The release is still counted as one click carrying the id 1001, and the frame returns to 0.
    QTest::mouseRelease(&b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.frameIndex(), 0);
    b.setButtonEnabled(false);
    EXPECT_EQ(b.frameIndex(), 3);
    // Once disabled, a full click emits nothing, so the count stays at 1.
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(PngButton, PaintsTheChosenFrameOfItsStrip) {
    QTemporaryDir dir;
    // Four 20-by-20 frames side by side, in the order red, green, blue, grey, so the colour at the
    // button's centre (10, 10) tells which frame was painted.
    QImage strip(80, 20, QImage::Format_RGB32);
    const QColor frames[] = {Qt::red, Qt::green, Qt::blue, Qt::gray};
    for (int k = 0; k < 4; ++k)
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                strip.setPixelColor(k * 20 + x, y, frames[k]);
    ASSERT_TRUE(strip.save(dir.filePath("strip.bmp")));
    CPngButton b(1001, dir.filePath("strip.bmp"), "Add File");
    b.resize(20, 20);
    EXPECT_TRUE(near(b.grab().toImage().pixel(10, 10), frames[0]));
    b.hoverNotice();
    EXPECT_TRUE(near(b.grab().toImage().pixel(10, 10), frames[1]));
    b.setButtonEnabled(false);
    EXPECT_TRUE(near(b.grab().toImage().pixel(10, 10), frames[3]));
    // A strip file that does not exist still paints: the centre shows the fill colour 0x64, 0, 0.
    CPngButton missing(1002, dir.filePath("none.bmp"), "Add Folder");
    missing.resize(20, 20);
    EXPECT_TRUE(near(missing.grab().toImage().pixel(10, 10), QColor(0x64, 0, 0)));
}

TEST(WaitDlg, ShowsProgressOnARangeTo90) {
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    CWaitDlg strip(&owner);
    strip.showCentred();
    EXPECT_EQ(strip.bar().minimum(), 0);
    EXPECT_EQ(strip.bar().maximum(), 90);
    strip.setProgress(45);
    EXPECT_EQ(strip.progress(), 45);
    // A value past the maximum is clamped, so 100 reads back as 90.
    strip.setProgress(100);
    EXPECT_EQ(strip.progress(), 90); // full
    // Up to one pixel of Manhattan distance is allowed, since halving an odd size cannot land
    // exactly on the centre.
    const QPoint offCentre = strip.geometry().center() - owner.geometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 1); // centred, give or take the odd pixel
}
