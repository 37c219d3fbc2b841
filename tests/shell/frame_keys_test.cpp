// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/ribbon_panel.h"
#include "shell/about_dialog.h"
#include "shell/help_window.h"
#include "shell_test_support.h"
#include "support/session_access.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <QFile>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A shown, active main window, so that its shortcuts are live.
struct ActiveShell : Shell {
    ActiveShell() {
        frame->activateWindow();
        // A failure here is recorded but does not stop the test, so the checks that follow then
        // fail on their own if the window never became active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
};

// findChild searches only the control's descendants, so this finds the line edit that sits inside
// the ribbon control, not a control that is itself an edit.
QLineEdit* editOf(Shell& s, int id) {
    return s.ribbon().control(id)->findChild<QLineEdit*>();
}

} // namespace

// Each key must run its own command exactly once, and the ribbon action for that command must
// carry the same key sequence.
TEST(FrameKeys, ShortcutsReachTheirCommands) {
    struct Case {
        QKeySequence keys;
        int id;
    };
    const Case cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_E), ID_SAVE_AS_IMAGE},
        {QKeySequence(Qt::Key_F1), ID_HELP_ONLINE},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), ID_APP_EXIT},
        {QKeySequence(Qt::CTRL | Qt::Key_P), ID_FILE_PRINT},
    };
    ActiveShell s;
    std::vector<int> ran;
    for (const Case& c : cases) {
        // The real handlers open dialogs or close the window; here they only say they ran.
        s.frame->commands().add(c.id, {[&ran, id = c.id] { ran.push_back(id); }, {}, {}});
        QTest::keySequence(s.frame.get(), c.keys);
        // The assertion stops the test before ran.back() is read from an empty vector.
        ASSERT_FALSE(ran.empty()) << c.keys.toString().toStdString();
        EXPECT_EQ(ran.back(), c.id) << c.keys.toString().toStdString();
        // The menu entry or button that runs the command shows the same keys.
        EXPECT_EQ(s.ribbon().commandAction(c.id)->shortcut(), c.keys);
    }
    // With four cases there must be exactly four entries, so no key ran a second command or ran
    // its command twice.
    EXPECT_EQ(ran.size(), std::size(cases));
}

// Help never depends on where the program was built or installed: a copy is built in.
TEST(FrameKeys, TheHelpIsBuiltIn) {
    // The ":/" prefix reads from the Qt resource system, which is compiled into the program, not
    // from the disk.
    QFile builtIn(QStringLiteral(":/help/README.md"));
    ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly));
    EXPECT_TRUE(builtIn.readAll().contains("photo-collage editor"));
    EXPECT_FALSE(findHelpFile().isEmpty());
}

// The help window is looked up after F1, so it must exist by then. Ctrl+Q only hides the frame;
// the frame object stays owned by the Shell.
TEST(FrameKeys, F1ShowsTheReadmeAndCtrlQQuits) {
    ActiveShell s;
    QTest::keySequence(s.frame.get(), QKeySequence(Qt::Key_F1));
    HelpWindow* help = s.frame->helpWindow();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    const QString shown = help->browser()->toPlainText();
    EXPECT_TRUE(shown.contains("photo-collage editor"));
    EXPECT_FALSE(shown.contains("## ")); // rendered, not the Markdown source
    help->close();

    // Closing the help window can leave another window active; the frame is made active again so
    // that Ctrl+Q reaches its shortcuts.
    s.frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.frame.get()));
    QTest::keySequence(s.frame.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_FALSE(s.frame->isVisible());
}

TEST(FrameKeys, AltFOpensTheApplicationMenu) {
    ActiveShell s;
    QWidget* opened = nullptr;
    // The zero-delay timer fires once an event loop runs after the keys are sent. If the menu is
    // open then, it is recorded and closed, so the test is not left waiting on it.
    QTimer::singleShot(0, [&] {
        opened = QApplication::activePopupWidget();
        if (opened) opened->close();
    });
    QTest::keySequence(s.frame.get(), QKeySequence(Qt::ALT | Qt::Key_F));
    // If no popup opened, opened stays null and this check fails, because the application button
    // has a menu.
    EXPECT_EQ(opened, s.ribbon().applicationButton()->menu());
}

// Each case starts a fresh window, so the signal count and the document belong to that case alone.
TEST(FrameKeys, TypedNumbersApplyOnceOnEnterOrOnLeaving) {
    struct Case {
        const char* typed; // nothing: the user only passes through the edit
        bool pressEnter;
        // How many times the row command was triggered.
        int applied;
        // The document's rows afterwards. The untouched case shows that the document starts with
        // 4.
        int rows;
    };
    // "3" without Enter is applied once when the focus leaves, so rows become 3. With "2" and
    // Enter, Enter applies it and leaving afterwards does not apply it again, so the count is
    // still 1. Only passing through the edit applies nothing, so rows stay 4.
    const Case cases[] = {
        {"3", false, 1, 3},
        {"2", true, 1, 2},
        {nullptr, false, 0, 4},
    };
    for (const Case& c : cases) {
        ActiveShell s;
        QSignalSpy spy(&s.ribbon(), &Ribbon::commandTriggered);
        QLineEdit* rows = editOf(s, ID_EDIT_ROW);
        rows->setFocus();
        if (c.typed) {
            // Selecting first makes the typed digits replace the field's text; otherwise "3" typed
            // after "4" would give "43".
            rows->selectAll();
            QTest::keyClicks(rows, c.typed);
        }
        if (c.pressEnter) QTest::keyClick(rows, Qt::Key_Return);
        editOf(s, ID_EDIT_COL)->setFocus(); // the user clicks elsewhere
        // Focus changes and the commands they trigger may be queued, so they are handled before
        // the signals are counted.
        QApplication::processEvents();
        int applied = 0;
        for (const QList<QVariant>& call : spy)
            applied += call.at(0).toInt() == ID_EDIT_ROW;
        EXPECT_EQ(applied, c.applied) << (c.typed ? c.typed : "-");
        EXPECT_EQ(documentOf(s.session()).rows, c.rows);
        // The field shows the value that was applied, and in the untouched case the value it
        // already had.
        EXPECT_EQ(rows->text(), QString::number(c.rows));
    }
}

TEST(FrameKeys, ProgramWrittenTextIsNotAppliedOnLeaving) {
    ActiveShell s;
    QSignalSpy spy(&s.ribbon(), &Ribbon::commandTriggered);
    QLineEdit* num = editOf(s, ID_EDIT_CLASSIC_NUM);
    s.ribbon().setText(ID_EDIT_CLASSIC_NUM, "7"); // as a split of a Classic cell writes it
    // A disabled widget cannot take the focus, so the field is enabled to let the focus pass
    // through it with the program-written text still in place.
    num->setEnabled(true);
    num->setFocus();
    editOf(s, ID_EDIT_ROW)->setFocus();
    EXPECT_EQ(spy.count(), 0);
    // Applying the number would have been a Classic command; the document instead keeps the Grid
    // style it started with.
    EXPECT_EQ(documentOf(s.session()).style, CollageStyle::Grid);
}

TEST(FrameKeys, PhotoListBoxFollowsThePane) {
    Shell s;
    QDockWidget* pane = s.frame->photoPane();
    // The box's state is read afresh at each call, so every step sees the state after its own
    // action.
    auto box = [&] { return s.ribbon().isControlChecked(ID_CHECK_PHOTO_LIST); };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    };
    // The steps run in order on one pane, and each starts from the state the previous step left.
    // The box toggles, so "shown by the box" and "hidden by the box" are the same command giving
    // opposite results.
    const Step steps[] = {
        {"floated", [&] { pane->setFloating(true); }, true},
        {"floating pane closed", [&] { pane->close(); }, false},
        {"brought back by the box", [&] { s.run(ID_CHECK_PHOTO_LIST); }, true},
        {"docked again", [&] { pane->setFloating(false); }, true},
        {"docked pane closed", [&] { pane->close(); }, false},
        {"shown by the box", [&] { s.run(ID_CHECK_PHOTO_LIST); }, true},
        {"hidden by the box", [&] { s.run(ID_CHECK_PHOTO_LIST); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        // Lets the pane's visibility changes reach the ribbon box before the three views of the
        // state are compared.
        QApplication::processEvents();
        EXPECT_EQ(pane->isVisible(), step.shown) << step.what;
        EXPECT_EQ(box(), step.shown) << step.what;
        EXPECT_EQ(s.frame->photoListShown(), step.shown) << step.what;
    }
}

TEST(FrameKeys, WindowAndPaneStateSurviveARestart) {
    // Clearing the saved group makes the first window start from defaults; the same call at the
    // end keeps this state out of later tests.
    QSettings().remove("MainWindow");
    {
        Shell s;
        s.frame->resize(900, 650);
        s.frame->photoPane()->close();
        QApplication::processEvents();
        // The first window is closed and then destroyed when the block ends; the second window
        // reads back whatever was stored by then.
        s.frame->close();
    }
    {
        Shell s;
        EXPECT_EQ(s.frame->size(), QSize(900, 650));
        EXPECT_FALSE(s.frame->photoPane()->isVisible());
        EXPECT_FALSE(s.ribbon().isControlChecked(ID_CHECK_PHOTO_LIST));
        // Even after starting hidden, the pane is brought back by the box.
        s.run(ID_CHECK_PHOTO_LIST);
        EXPECT_TRUE(s.frame->photoPane()->isVisible());
    }
    QSettings().remove("MainWindow");
}

TEST(FrameKeys, AboutBoxIsSmallAndLinksOnlyWhereItCan) {
    AboutDialog about;
    EXPECT_FALSE(about.windowFlags() & Qt::WindowMaximizeButtonHint);
    about.show();
    QApplication::processEvents();
    // The dialog must be wider than its title text by at least 100 pixels; a title 120 pixels wide
    // needs a dialog of at least 220.
    EXPECT_GE(about.width(), about.fontMetrics().horizontalAdvance(about.windowTitle()) + 100);
    QSignalSpy help(&about, &AboutDialog::helpRequested);
    // With no support address, "Support:" leads to the help that comes with the program.
    for (QLabel* l : about.findChildren<QLabel*>())
        if (l->text().contains("help:")) emit l->linkActivated("help:");
    EXPECT_EQ(help.count(), std::string(kSupportUrl).empty() ? 1 : 0);
}
