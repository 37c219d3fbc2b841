// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/about_dialog.h"
#include "shell/line_log.h"
#include "shell_test_support.h"

#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

QString readLog() {
    QFile f(LineLog::path());
    // If the log cannot be opened, an empty string comes back, so the contains checks fail rather
    // than the test stopping.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(Frame, PhotoListCanBeClosedAndBroughtBack) {
    Shell s;
    QDockWidget* pane = s.frame->photoPane();
    EXPECT_EQ(pane->windowTitle(), "Photo List");
    EXPECT_TRUE(s.ribbon().isControlChecked(ID_CHECK_PHOTO_LIST));
    pane->close(); // its own close box
    // Lets the pane's close reach the ribbon box and the frame's state.
    QApplication::processEvents();
    EXPECT_FALSE(s.frame->photoListShown());
    // The same command toggles the pane: the first run shows it, the second hides it again.
    s.run(ID_CHECK_PHOTO_LIST);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(s.ribbon().isControlChecked(ID_CHECK_PHOTO_LIST));
    s.run(ID_CHECK_PHOTO_LIST);
    EXPECT_FALSE(pane->isVisible());
    EXPECT_FALSE(s.ribbon().isControlChecked(ID_CHECK_PHOTO_LIST));
}

TEST(Frame, LogHasStatusAndEndLines) {
    {
        // The Shell is destroyed at the end of this block, so the end line is expected to be in
        // the log before the file is read.
        Shell s;
        s.run(ID_BUTTON_CLASSIC);
        s.frame->close();
    }
    const QString log = readLog();
    EXPECT_TRUE(
        log.contains("Collage Style : Classic       Collage Size : 1920 x 1080  in pixels       Photo "
                     "Number : 20     "));
    EXPECT_TRUE(log.contains("End Tessaly  1.2.0"));
}

TEST(Frame, AboutNamesTheVersion) {
    AboutDialog about;
    EXPECT_EQ(about.windowTitle(), "About Tessaly");
    QStringList texts;
    for (QLabel* l : about.findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("Version: 1.2.0"));
    EXPECT_TRUE(texts.contains("Support:"));
    EXPECT_TRUE(texts.contains("Homepage:"));
    // Help is opened from a local file, not from a web address.
    EXPECT_TRUE(helpUrl().isLocalFile());
}

TEST(Frame, TextSwitchesShowTheirValuesAndAClickBesideThePageClearsTheSelection) {
    Shell s;
    EXPECT_TRUE(s.ribbon().isControlChecked(ID_CHECK_TXT_SHADOW));
    EXPECT_FALSE(s.ribbon().isControlChecked(ID_CHECK_TXT_BK));
    EXPECT_FALSE(s.enabled(ID_CHECK_TXT_SHADOW)); // no text item selected

    // Cell 2 is selected first, so the click at (2, 2) of the view, in its surround beside the
    // canvas, has a selection to clear.
    s.session().selectCell(2);
    QTest::mouseClick(&s.frame->view(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(s.session().selectedCell());
}

TEST(Frame, StartsUntitledWithTheGridInTheStatusLine) {
    Shell s;
    EXPECT_EQ(s.frame->statusText(), "Style: Grid      Page: 1920 \u00D7 1080 pixels      Cells: 20");
    EXPECT_EQ(s.frame->windowTitle(), "Untitled[*] \u2014 Tessaly");
}
