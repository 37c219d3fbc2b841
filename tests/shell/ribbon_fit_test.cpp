// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/color_palette.h"
#include "ribbon/ribbon_panel.h"
#include "shell_test_support.h"
#include "support/session_access.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// The kinds of widget counted as one control a user sees; anything nested inside one of these is
// treated as part of it.
bool isLeafKind(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QSlider*>(w) || qobject_cast<const QTabBar*>(w);
}

// The controls a user sees in `root`'s window: labels, buttons, edits, boxes, sliders and the
// tab bar, but not the parts inside them (a combo's edit, a tab bar's buttons).
std::vector<QWidget*> visibleControls(QWidget* root) {
    // A widget is dropped if it is hidden, lives in another top-level window such as an open
    // popup, or is not a control kind. It is also dropped if any ancestor below `root` is a
    // control kind, so a combo's line edit is not counted separately. `root` itself is never
    // tested, so a leaf-kind root still lets its children through.
    std::vector<QWidget*> out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != root->window() || !isLeafKind(w)) continue;
        bool inner = false;
        for (QWidget* up = w->parentWidget(); up && up != root; up = up->parentWidget())
            inner = inner || isLeafKind(up);
        if (!inner) out.push_back(w);
    }
    return out;
}

// The widget's rectangle in `root`'s coordinates, so controls in different panels can be compared
// for overlap and containment.
QRect rectIn(QWidget* w, QWidget* root) {
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

// What a control needs to show its text whole.
bool isCut(QWidget* w) {
    // Font combos are judged by a fixed floor of 60 pixels, because a font name scrolls rather
    // than sizing the box. Other combos count as cut only when they size to their contents and are
    // narrower than their size hint. Icon-only and arrow tool buttons never count. Other tool
    // buttons fall through to the label, button and tab bar rule: narrower than the size hint.
    // Edits and sliders never count.
    if (auto* font = qobject_cast<QFontComboBox*>(w)) return font->width() < 60; // names scroll
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box->sizeAdjustPolicy() == QComboBox::AdjustToContents &&
               box->width() < box->sizeHint().width();
    if (auto* b = qobject_cast<QToolButton*>(w))
        if (b->toolButtonStyle() == Qt::ToolButtonIconOnly || b->arrowType() != Qt::NoArrow) return false;
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QTabBar*>(w))
        return w->width() < w->sizeHint().width();
    return false;
}

// The class name and the text, for failure messages, e.g. "QToolButton 'Grid'"; widgets without
// text get an empty pair of quotes.
std::string describe(QWidget* w) {
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    return (QString::fromLatin1(w->metaObject()->className()) + " '" + text + "'").toStdString();
}

} // namespace

// At each width and on each tab, three checks run. No control may be narrower than its text needs.
// None may reach outside any ancestor up to the ribbon. No two may overlap. The inner loop starts
// at i + 1, so each pair is tested once.
TEST(RibbonFit, NothingOverlapsOrIsCutAtAnyWidth) {
    Shell s;
    Ribbon& ribbon = s.ribbon();
    for (int width : {500, 640, 800, 1024, 1920}) {
        s.frame->resize(width, 700);
        // Resizing and switching tabs lay out only after queued events run, so each change is
        // followed by processing events before anything is measured.
        QApplication::processEvents();
        ASSERT_EQ(s.frame->width(), width);
        ASSERT_LE(ribbon.width(), width);
        for (int tab = 0; tab < ribbon.tabBar()->count(); ++tab) {
            ribbon.tabBar()->setCurrentIndex(tab);
            QApplication::processEvents();
            const std::vector<QWidget*> controls = visibleControls(&ribbon);
            // More than five controls proves the tab's page was actually found and shown, so an
            // empty list cannot pass the checks vacuously.
            ASSERT_GT(controls.size(), 5u);
            for (size_t i = 0; i < controls.size(); ++i) {
                QWidget* w = controls[i];
                const QRect r = rectIn(w, &ribbon);
                EXPECT_FALSE(isCut(w)) << width << " tab " << tab << ": " << describe(w) << " is cut";
                // Inside every parent up to the ribbon: nothing is clipped away.
                for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
                    EXPECT_TRUE(rectIn(up, &ribbon).contains(r))
                        << width << " tab " << tab << ": " << describe(w) << " sticks out of "
                        << up->metaObject()->className();
                    if (up == &ribbon) break;
                }
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(r.intersects(rectIn(controls[j], &ribbon)))
                        << width << " tab " << tab << ": " << describe(w) << " overlaps "
                        << describe(controls[j]);
            }
        }
        // The status line shows its text whole, clear of the window's edge.
        auto* status = s.frame->statusBar()->findChild<QLabel*>();
        ASSERT_TRUE(status);
        // The status text's pixel width must fit the label's contents, and the label's right edge
        // must stay inside the window. QRect::right() is left + width - 1, so a frame 500 wide
        // allows at most 499.
        EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->contentsRect().width())
            << width;
        EXPECT_LE(rectIn(status, s.frame.get()).right(), width - 1);
    }
}

// Page 0 has five panels. At 1920 pixels all are large; at 500 the last one must be collapsed.
TEST(RibbonFit, PanelsCollapseFromTheRightAndDropDownWhole) {
    Shell s;
    auto collapsed = [&](int tab) {
        std::vector<bool> out;
        for (RibbonPanel* p : s.ribbon().page(tab)->panelList())
            out.push_back(p->mode() == RibbonPanel::Mode::Collapsed);
        return out;
    };
    s.frame->resize(1920, 700);
    QApplication::processEvents();
    EXPECT_EQ(collapsed(0), std::vector<bool>(5, false));
    s.frame->resize(500, 700);
    QApplication::processEvents();
    // The check `!narrow[i-1] || narrow[i]` fails only when a collapsed panel is followed by a
    // large one. For example, {false, true, false} fails at i = 2.
    const std::vector<bool> narrow = collapsed(0);
    EXPECT_TRUE(narrow.back());
    // Once a panel is collapsed, every panel to its right is too.
    for (size_t i = 1; i < narrow.size(); ++i)
        EXPECT_TRUE(!narrow[i - 1] || narrow[i]) << i;

    // The collapsed "Free" panel drops its controls down, and they work from there.
    RibbonPanel* free = s.ribbon().page(0)->panelList()[2];
    // The third panel of the first page is the one holding the Free button. Collapsed, it hides
    // the button until its drop-down opens.
    ASSERT_EQ(free->mode(), RibbonPanel::Mode::Collapsed);
    EXPECT_FALSE(s.ribbon().control(ID_BUTTON_FREE)->isVisible());
    QTest::mouseClick(free->collapsedButton(), Qt::LeftButton);
    ASSERT_TRUE(free->popup()->isVisible());
    auto* button = qobject_cast<QToolButton*>(s.ribbon().control(ID_BUTTON_FREE));
    ASSERT_TRUE(button && button->isVisible());
    // In the popup the button keeps at least its size-hint width. Clicking it there must still
    // change the document's style.
    EXPECT_GE(button->width(), button->sizeHint().width());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(documentOf(s.session()).style, CollageStyle::Free);
    free->popup()->hide();

    // Widening brings the controls back into the ribbon.
    s.frame->resize(1920, 700);
    QApplication::processEvents();
    // Widening again must return the panel to large mode, with the button back in the ribbon
    // itself.
    EXPECT_EQ(free->mode(), RibbonPanel::Mode::Large);
    EXPECT_TRUE(s.ribbon().control(ID_BUTTON_FREE)->isVisible());
}

TEST(RibbonFit, WindowHasASensibleMinimum) {
    Shell s;
    // Asking for a window far too small is clamped by the window's minimum: a width from 480 to
    // 500, and a height of at least 360.
    s.frame->resize(200, 150);
    QApplication::processEvents();
    EXPECT_GE(s.frame->width(), 480);
    EXPECT_LE(s.frame->width(), 500);
    EXPECT_GE(s.frame->height(), 360);
}

TEST(RibbonFit, PaletteGroupsShareOneColumnGrid) {
    ColorPalette palette(Qt::black);
    palette.adjustSize();
    palette.show();
    QApplication::processEvents();
    QList<QToolButton*> swatches = palette.findChildren<QToolButton*>();
    // The test relies on findChildren returning swatches in creation order: the first row of ten,
    // then the shade rows, then the standard row.
    ASSERT_EQ(swatches.size(), 70); // 10 theme colours, 50 shades, 10 standard colours
    // Every swatch shares its x with the first-row swatch of the same column, index i % 10. For
    // example, swatch 37 lines up with swatch 7.
    for (int i = 10; i < 70; ++i)
        EXPECT_EQ(swatches[i]->x(), swatches[i % 10]->x()) << swatches[i]->toolTip().toStdString();
    // Rows go downwards without overlapping.
    for (int i = 10; i < 70; ++i)
        EXPECT_GE(swatches[i]->y(), swatches[i - 10]->y() + swatches[i - 10]->height());
}

// At ratios 1 and 2, a 32 x 32 request must give 32 x 32 and 64 x 64 device pixels, with a
// matching device pixel ratio.
TEST(RibbonFit, IconsAreDrawnForThePixelRatio) {
    Shell s;
    auto* grid = qobject_cast<QToolButton*>(s.ribbon().control(ID_BUTTON_GRID));
    ASSERT_TRUE(grid);
    for (qreal ratio : {1.0, 2.0}) {
        const QPixmap pm = grid->icon().pixmap(QSize(32, 32), ratio);
        EXPECT_EQ(pm.size(), QSize(32, 32) * ratio);
        EXPECT_EQ(pm.devicePixelRatio(), ratio);
        // Drawn at that size, not scaled: a 2x picture has lines a 1x one cannot show.
        EXPECT_FALSE(pm.toImage().isNull());
    }
    const QImage one = grid->icon().pixmap(QSize(32, 32), 1.0).toImage();
    const QImage two = grid->icon().pixmap(QSize(32, 32), 2.0).toImage();
    // The 1x image is smoothly scaled to 64 x 64. If the 2x icon were only an enlargement of the
    // 1x one it would equal this, so a difference shows it was drawn at full resolution.
    const QImage blown = one.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_NE(two.convertToFormat(QImage::Format_ARGB32), blown.convertToFormat(QImage::Format_ARGB32));
    EXPECT_FALSE(s.frame->windowIcon().isNull());
    EXPECT_FALSE(s.frame->windowIcon().pixmap(64).isNull());
}
