// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/history.h"
#include "shell_test_support.h"
#include "support/session_access.h"
#include "support/test_photos.h"

#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

// The four paths mix a folder, a missing file and two real photos; only the two photos take cells,
// in the order given, and the whole placement must be a single undoable step.
TEST(PhotoDropShell, CommandLinePhotosTakeTheFileManagerPathAsOneStep) {
    QTemporaryDir dir;
    const QString odd = writeSolidPhoto(dir, "a*b|c.png", {40, 30}, Qt::red);
    const QString swapLike = writeSolidPhoto(dir, "3*x.jpg", {40, 30}, Qt::green);
    // A folder whose name ends in .png, so a path is not taken as a photo by its extension alone.
    QDir(dir.path()).mkdir("folder.png");
    Shell s;
    s.frame->placePhotos({dir.filePath("folder.png"), odd, dir.filePath("missing.png"), swapLike});
    const CollageDocument& d = documentOf(s.session());
    ASSERT_EQ(d.style, CollageStyle::Grid);
    EXPECT_EQ(d.gridCells[0].path, odd); // whole names, nothing split on '*' or '|'
    EXPECT_EQ(d.gridCells[1].path, swapLike);
    EXPECT_TRUE(d.gridCells[2].path.isEmpty());
    QUndoStack& stack = s.session().history().stack();
    // One entry for all the photos, not one each: undoing it once empties the first cell again.
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), "Open Photos");
    stack.undo();
    EXPECT_TRUE(documentOf(s.session()).gridCells[0].path.isEmpty());
}

// A text file places nothing; the reason returned must be the very text the status bar shows, and
// no entry goes into the history.
TEST(PhotoDropShell, ADropThatChangesNothingSaysWhyInTheStatusBar) {
    QTemporaryDir dir;
    const QString text = writeBytes(dir, "notes.txt", "words");
    Shell s;
    const CollageSession::DropOutcome outcome = s.session().dropForeignFiles({text});
    EXPECT_EQ(outcome.placed, 0);
    EXPECT_EQ(s.frame->statusBar()->currentMessage(), outcome.why);
    EXPECT_FALSE(outcome.why.isEmpty());
    EXPECT_EQ(s.session().history().stack().count(), 0);
}
