// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen preview as the main window opens it: F11 and a double-click beside the page.
// The print commands run without a window in tests/commands.
#include "support/session_access.h"
#include "output/full_screen_preview.h"
#include "shell_test_support.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

} // namespace

TEST(OutputCommands, F11AndADoubleClickBesideThePageOpenOneFullScreenPreview) {
    Shell s;
    s.frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.frame.get()));
    MainFrame& output = *s.frame;

    QTest::keySequence(s.frame.get(), QKeySequence(Qt::Key_F11));
    settle();
    QPointer<FullScreenPreview> preview = output.fullScreen();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isVisible());
    // Opening again shows the same window, not a second one.
    ASSERT_TRUE(s.run(ID_BUTTON_PREVIEW));
    EXPECT_EQ(output.fullScreen(), preview.data());
    QTest::mouseDClick(preview, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    settle();
    EXPECT_TRUE(preview.isNull());

    // Beside the canvas, inside the view's grey surround.
    QTest::mouseDClick(&s.frame->view(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    settle();
    preview = output.fullScreen();
    ASSERT_TRUE(preview);
    // Closing the main window takes the preview with it.
    s.frame->close();
    settle();
    EXPECT_TRUE(preview.isNull());
}

TEST(OutputCommands, NoPreviewWithoutACollage) {
    Shell s;
    documentOf(s.session()).style = CollageStyle::None;
    EXPECT_FALSE(s.enabled(ID_BUTTON_PREVIEW));
    QTest::mouseDClick(&s.frame->view(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    settle();
    EXPECT_EQ(s.frame->fullScreen(), nullptr);
}
