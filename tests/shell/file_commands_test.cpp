// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands on the collage's handlers and a bare window: Undo and Redo with their keys and
// the ribbon's values, photos from the command line. No MainFrame is built.
#include "support/session_access.h"
#include "../commands/command_fixture.h"
#include "session/history.h"
#include "shell/file_commands.h"
#include "support/test_photos.h"

#include <QAction>
#include <QMainWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// The handlers with the file commands bound into their table, on a window that is never shown.
struct Files : Handlers {
    QMainWindow window;
    FileCommands files{window, session, ribbon, [this] { ribbon.refreshStates(table); }};

    Files() { files.bind(table); }
};

} // namespace

TEST(FileCommands, UndoAndRedoRefreshTheRibbonAndCarryTheirKeys) {
    Files s;
    EXPECT_EQ(s.ribbon.commandAction(ID_EDIT_UNDO)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    const QList<QKeySequence> redoKeys = s.ribbon.commandAction(ID_EDIT_REDO)->shortcuts();
    EXPECT_TRUE(redoKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    EXPECT_TRUE(redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));

    s.enter(ID_EDIT_ROW, "2");
    s.enter(ID_EDIT_COL, "3");
    s.run(ID_CHECK_SHADOW);
    for (int v : {3, 9, 14})
        s.ribbon.setPosition(ID_SLIDER_SHADOW_X, v), s.run(ID_SLIDER_SHADOW_X);
    QUndoStack& stack = s.session.history().stack();
    EXPECT_EQ(stack.count(), 4); // rows, columns, shadow, one drag
    s.ribbon.commandAction(ID_EDIT_UNDO)->trigger();
    EXPECT_EQ(documentOf(s.session).shadowOffsetX, 5);
    EXPECT_EQ(s.ribbon.position(ID_SLIDER_SHADOW_X), 5);
    s.run(ID_EDIT_UNDO);
    s.run(ID_EDIT_UNDO);
    EXPECT_EQ(documentOf(s.session).cols, 5);
    EXPECT_EQ(s.ribbon.text(ID_EDIT_COL), "5");
    EXPECT_EQ(s.ribbon.text(ID_EDIT_ROW), "2");
    EXPECT_EQ(s.session.cellCount(), 10);
    s.ribbon.commandAction(ID_EDIT_REDO)->trigger();
    EXPECT_EQ(s.ribbon.text(ID_EDIT_COL), "3");
    EXPECT_EQ(s.session.cellCount(), 6);
}

TEST(FileCommands, PhotosFromTheCommandLineFillAGridThatGrowsToHoldThem) {
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 23; ++i)
        paths.push_back(
            writeSolidPhoto(dir, QStringLiteral("p%1.png").arg(i, 2, 10, QChar('0')), {40, 30}, Qt::red));
    paths.push_back(writeBytes(dir, "notes.txt", "not a photo"));
    Files s;
    s.files.openPhotos(paths);
    const CollageDocument& d = documentOf(s.session);
    ASSERT_EQ(d.style, CollageStyle::Grid);
    EXPECT_EQ(d.rows * d.cols, 25);
    for (int i = 0; i < 23; ++i) {
        EXPECT_EQ(d.gridCells[i].path, paths[i]);
        EXPECT_FALSE(d.gridCells[i].image.isNull());
    }
    EXPECT_TRUE(d.gridCells[23].path.isEmpty());
    EXPECT_EQ(s.ribbon.text(ID_EDIT_ROW), QString::number(d.rows));
}
