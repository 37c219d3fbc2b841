// SPDX-License-Identifier: GPL-3.0-or-later
// The document's keys work whatever ribbon control was used last: a value applied with Enter,
// Tab, a spin or a list choice hands the keys back to the page, buttons, boxes and sliders
// take none on a click, and number fields take digits only. Driven through the real window.
#include "editing/canvas_widget.h"
#include "shell/view.h"
#include "shell_test_support.h"
#include "support/session_access.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace tessaly;
using namespace tessaly::test;

namespace {

struct ActiveShell : Shell {
    ActiveShell() {
        frame->resize(1900, 1000); // every ribbon panel open, none folded into a button
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    // The canvas widget, where the keys should end up after a control has been used.
    QWidget* page() { return frame->view().canvasWindow(); }
    // The control of `id`, its ribbon tab brought forward as a user would.
    QWidget* shown(int id) {
        QWidget* w = ribbon().control(id);
        // Tabs are tried in order, stopping at the first one that shows the control. If none does,
        // the check below fails and the hidden widget is still returned.
        for (int tab = 0; tab < ribbon().tabBar()->count() && !w->isVisible(); ++tab) {
            ribbon().tabBar()->setCurrentIndex(tab);
            // The tab switch shows its panel's widgets only once events are processed.
            QApplication::processEvents();
        }
        EXPECT_TRUE(w->isVisible()) << id;
        return w;
    }
    QLineEdit* edit(int id) {
        QWidget* w = shown(id);
        // The control may be an edit itself or a widget that wraps one.
        auto* e = qobject_cast<QLineEdit*>(w);
        return e ? e : w->findChild<QLineEdit*>();
    }
};

void typeInto(QLineEdit* e, const QString& text) {
    // MouseFocusReason makes the focus look as if it came from a click; selecting all then makes
    // the typing replace the old value.
    e->setFocus(Qt::MouseFocusReason);
    e->selectAll();
    QTest::keyClicks(e, text);
}

// One way of using a ribbon control. It is run just before each shortcut is tried.
struct Control {
    const char* name;
    std::function<void(ActiveShell&)> use;
};

const std::vector<Control>& controls() {
    // Built once on first use and shared by every pass of the test.
    static const std::vector<Control> all = {
        {"Height, Enter",
         [](ActiveShell& s) {
             typeInto(s.edit(ID_EDIT_PAGE_HEIGHT), "1500");
             QTest::keyClick(s.edit(ID_EDIT_PAGE_HEIGHT), Qt::Key_Return);
         }},
        {"Free Num, Tab",
         [](ActiveShell& s) {
             typeInto(s.edit(ID_EDIT_FREE_NUM), "4");
             QTest::keyClick(s.edit(ID_EDIT_FREE_NUM), Qt::Key_Tab);
         }},
        {"Free Num, spin",
         [](ActiveShell& s) {
             s.edit(ID_EDIT_FREE_NUM)->setFocus(Qt::MouseFocusReason);
             const auto spins = s.shown(ID_EDIT_FREE_NUM)->findChildren<QToolButton*>();
             // A spin field is expected to have exactly two arrow buttons; the first one is
             // clicked.
             ASSERT_EQ(spins.size(), 2);
             QTest::mouseClick(spins[0], Qt::LeftButton);
         }},
        {"Shadow check box",
         [](ActiveShell& s) {
             auto* box = qobject_cast<QCheckBox*>(s.shown(ID_CHECK_SHADOW));
             ASSERT_TRUE(box);
             // The click lands six pixels in from the left and half way down.
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
         }},
        {"Page size list",
         [](ActiveShell& s) {
             auto* box = qobject_cast<QComboBox*>(s.shown(ID_COMBO_PAGE_SIZE));
             ASSERT_TRUE(box);
             box->setFocus(Qt::TabFocusReason);
             // setCurrentIndex does not emit activated, the signal of a user's choice, so it is
             // emitted by hand.
             box->setCurrentIndex(2);
             emit box->activated(2);
         }},
        {"Margin slider",
         [](ActiveShell& s) {
             auto* slider = s.shown(ID_SLIDER_MARGIN_LEFT)->findChild<QSlider*>();
             ASSERT_TRUE(slider);
             // The click lands a third of the way along the groove, not on the handle, as a user
             // paging the slider would.
             QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 3, slider->height() / 2));
         }},
    };
    return all;
}

} // namespace

TEST(KeyboardFocus, EveryShortcutWorksAfterEveryRibbonControl) {
    struct Shortcut {
        QKeySequence keys;
        int id; // the command it runs; 0: checked by its effect on the page
    };
    const Shortcut shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), ID_EDIT_UNDO},
        {QKeySequence(Qt::CTRL | Qt::Key_E), ID_SAVE_AS_IMAGE},
        {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
        {QKeySequence(Qt::Key_F11), ID_BUTTON_PREVIEW},
        {QKeySequence(Qt::Key_Delete), ID_BUTTON_PHOTO_DELETE},
        {QKeySequence(Qt::Key_Right), 0},
        {QKeySequence(Qt::Key_F2), 0},
    };
    for (const Control& control : controls()) {
        SCOPED_TRACE(control.name);
        ActiveShell s;
        // Free style gives free cells for Delete and the arrow key to act on.
        s.run(ID_BUTTON_FREE);
        std::vector<int> ran;
        for (const Shortcut& k : shortcuts)
            if (k.id) s.frame->commands().add(k.id, {[&ran, id = k.id] { ran.push_back(id); }, {}, {}});
        CanvasEditor& editor = s.frame->view().canvasWindow()->editor();
        for (const Shortcut& k : shortcuts) {
            SCOPED_TRACE(k.keys.toString().toStdString());
            // The control is used again before every shortcut, because the previous shortcut may
            // have moved the focus or changed the page.
            control.use(s);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), s.page());
            // The keys go where the window sends them: to the widget with the focus.
            CollageSession& c = s.session();
            ASSERT_FALSE(documentOf(c).freeCells.empty());
            // Each shortcut starts with nothing selected; the F2 path and the cell path then each
            // choose their own item.
            c.clearSelection();
            if (k.keys == QKeySequence(Qt::Key_F2)) {
                ASSERT_TRUE(c.addText("Hi"));
                // The index is the size of the current style's text list minus one, that is, the
                // text just added when addText appends it.
                c.showCaptionSettings(int(documentOf(c).textsOf(documentOf(c).style)->size()) - 1);
                QSignalSpy asked(&editor, &CanvasEditor::editTextRequested);
                // Any modal dialog that F2 opens is closed on the next event-loop pass, so
                // keySequence returns and the request can be counted.
                QTimer::singleShot(0, [] {
                    if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
                });
                QTest::keySequence(QApplication::focusWidget(), k.keys);
                EXPECT_EQ(asked.count(), 1);
                // The F2 case skips the cell selection and the handler check below.
                continue;
            }
            c.selectCell(0);
            // Kept so the Right arrow can be checked as a one-unit move, for example from 100 to
            // 101.
            const float x = documentOf(c).freeCells[0].x;
            ran.clear();
            QTest::keySequence(QApplication::focusWidget(), k.keys);
            if (k.id) {
                ASSERT_EQ(ran.size(), 1u);
                EXPECT_EQ(ran[0], k.id);
            } else {
                EXPECT_FLOAT_EQ(documentOf(c).freeCells[0].x, x + 1); // nudged right
            }
        }
    }
}

TEST(KeyboardFocus, NumberFieldsTakeDigitsOnlyAndAClickOnThePageOrBesideItTakesTheKeys) {
    ActiveShell s;
    for (int id : {ID_EDIT_PAGE_HEIGHT, ID_EDIT_ROW}) {
        // Only the digit survives from the mixed text, and the cap keeps 9 of 14 digits.
        typeInto(s.edit(id), "i3/out_big.jpg");
        EXPECT_EQ(s.edit(id)->text(), "3") << id;
        typeInto(s.edit(id), "12345678901234");
        EXPECT_EQ(s.edit(id)->text(), "123456789") << id;
        // A sound value to leave behind: a field left with a typed value applies it.
        typeInto(s.edit(id), "20");
        QTest::keyClick(s.edit(id), Qt::Key_Return);
    }
    // Typed without Enter, so only the click that takes the focus away applies it.
    typeInto(s.edit(ID_EDIT_ROW), "2");
    QTest::mouseClick(s.page(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(QApplication::focusWidget(), s.page());
    EXPECT_EQ(documentOf(s.session()).rows, 2); // leaving after typing applied it

    s.edit(ID_EDIT_ROW)->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(&s.frame->view(), Qt::LeftButton, {}, QPoint(2, 2)); // the grey beside it
    EXPECT_EQ(QApplication::focusWidget(), s.page());
}

TEST(KeyboardFocus, F6AndShiftF6MoveBetweenRibbonLibraryAndPage) {
    ActiveShell s;
    s.page()->setFocus();
    QWidget* ribbon = s.ribbon().tabBar();
    QWidget* library = s.frame->photoPane();
    // The focus may sit on any child of an area, so the focus widget's parents are walked up to
    // see whether the area holds it.
    auto in = [](QWidget* area) {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == area) return true;
        return false;
    };
    // F6 goes from the page to the ribbon's tab bar, then to the library, then back to the page;
    // Shift+F6 goes the other way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), ribbon);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(in(library));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), s.page());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(in(library));
    // A hidden library is passed over.
    s.frame->photoPane()->hide();
    s.page()->setFocus();
    // With the library hidden, Shift+F6 from the page goes straight to the ribbon.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), ribbon);
}
