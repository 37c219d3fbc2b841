// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/canvas_description.h"
#include "editing/canvas_widget.h"
#include "ribbon/ribbon_controls.h"
#include "shell_test_support.h"
#include "support/session_access.h"

#include <QAccessible>
#include <QLabel>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Returns the name a screen reader would read for the widget, taken from Qt's accessibility
// interface; a widget without an interface yields an empty string, which the first test then
// counts as unnamed.
QString accessibleName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// Identifies a widget in a failure message by its class, object name and tooltip, because an
// unnamed control has no accessible name to show.
QString describe(QWidget* w) {
    return QStringLiteral("%1 \"%2\" tooltip \"%3\"")
        .arg(w->metaObject()->className(), w->objectName(), w->toolTip());
}

// Every widget of the window the keyboard can reach, on every ribbon tab.
QList<QWidget*> focusable(MainFrame& frame) {
    QList<QWidget*> out;
    // Keeps widgets whose focus policy includes Qt::TabFocus and whose top-level window is the
    // frame itself, so controls in separate top-level windows under the frame are left out;
    // visibility and enabled state are not checked here.
    for (QWidget* w : frame.findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == &frame) out << w;
    return out;
}

} // namespace

TEST(Accessibility, EveryControlThatTakesTheFocusIsNamed) {
    Shell shell;
    QStringList unnamed;
    const QList<QWidget*> all = focusable(*shell.frame);
    // Requiring more than 50 such widgets keeps the test from passing on a window whose ribbon was
    // not built.
    ASSERT_GT(all.size(), 50);
    for (QWidget* w : all)
        if (accessibleName(w).trimmed().isEmpty()) unnamed << describe(w);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

TEST(Accessibility, CaptionsAreBuddiesOfTheirFields) {
    Shell shell;
    int captions = 0;
    // Only labels whose object name is "caption" are checked.
    for (QLabel* caption : shell.frame->findChildren<QLabel*>(QStringLiteral("caption"))) {
        ++captions;
        ASSERT_NE(caption->buddy(), nullptr) << caption->text().toStdString();
        // The buddy must take Tab focus, or the caption's mnemonic would send the keyboard to a
        // control it cannot reach.
        EXPECT_TRUE(caption->buddy()->focusPolicy() & Qt::TabFocus) << caption->text().toStdString();
        // The field is named as its caption (a list box reads its value as its name on Linux
        // and is labelled by the buddy relation instead).
        QString shown = caption->text();
        // Mnemonic ampersands and colons are stripped, so a caption shown as "&Rows:" is expected
        // as the field name "Rows".
        shown.remove(QLatin1Char('&')).remove(QLatin1Char(':'));
        EXPECT_EQ(caption->buddy()->accessibleName(), shown.trimmed());
    }
    // At least ten captions must be found, so an empty search cannot pass.
    EXPECT_GE(captions, 10);
    QWidget* rows = shell.ribbon().control(ID_EDIT_ROW);
    ASSERT_NE(rows, nullptr);
    // Besides its name, the rows field must carry a description, reached through the caption that
    // controlCaption finds for the ribbon control.
    EXPECT_FALSE(controlCaption(rows)->buddy()->accessibleDescription().isEmpty());
}

TEST(Accessibility, TabWalksTheTabRowAndEveryPanelControl) {
    Shell shell;
    // Both calls make the frame the active window so the key clicks reach it; with no focus widget
    // the Tab loop below would stop at once.
    shell.frame->activateWindow();
    QApplication::setActiveWindow(shell.frame.get());
    QTabBar* tabs = shell.frame->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    // F10 puts the focus on the ribbon's tabs.
    QTest::keyClick(shell.frame.get(), Qt::Key_F10);
    EXPECT_EQ(QApplication::focusWidget(), tabs);
    QSet<QWidget*> reached;
    // Tab is pressed up to 400 times, recording each widget that gets the focus; the bound ends
    // the loop when focus keeps cycling, and the loop stops early if focus is lost.
    for (int i = 0; i < 400 && QApplication::focusWidget(); ++i) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QStringList missed;
    for (QWidget* w : focusable(*shell.frame))
        if (w->isVisible() && w->isEnabled() && !reached.contains(w)) missed << describe(w);
    EXPECT_TRUE(missed.isEmpty()) << missed.join(QLatin1Char('\n')).toStdString();
    // The page itself must be in the Tab order too, so the keyboard can reach the collage.
    EXPECT_TRUE(reached.contains(&*shell.frame->view().canvasWindow()));
}

TEST(Accessibility, ThePageDescribesItsSelection) {
    Shell shell;
    CanvasWidget& page = *shell.frame->view().canvasWindow();
    EXPECT_FALSE(page.accessibleName().isEmpty());
    CollageSession& session = shell.session();
    // The descriptions below depend on the session starting with 20 cells.
    ASSERT_EQ(session.cellCount(), 20);
    EXPECT_EQ(describeSelection(session), QStringLiteral("Nothing selected; cells: 20"));
    // Index 2 is the third cell, which the description numbers from one as "Cell 3 of 20".
    session.selectCell(2);
    // The description is read only after a repaint request is emitted, giving the page the chance
    // to bring it up to date.
    emit session.repaintRequested({});
    const QString said = page.accessibleDescription();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Cell 3 of 20 selected: empty, "))) << said.toStdString();
    const QRectF r = (*documentOf(session).currentCells())[2].rect();
    // The cell's rectangle is rounded to whole numbers in width, height, x, y order, so a cell
    // 120.4 by 80.6 at 10, 5.5 would be expected to end in "120 × 81 at 10, 6".
    EXPECT_TRUE(said.endsWith(QStringLiteral("%1 × %2 at %3, %4")
                                  .arg(qRound(r.width()))
                                  .arg(qRound(r.height()))
                                  .arg(qRound(r.x()))
                                  .arg(qRound(r.y()))))
        << said.toStdString();
}
