// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/ribbon_panel.h"

#include "ribbon/ribbon_controls.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Gap between neighbouring panels and margin around the page, in pixels.
constexpr int kPanelSpacing = 2;
constexpr int kPageMargin = 2;

// Only large buttons and galleries are tall, and only in Large mode; in Small they take a single
// row.
bool isTall(const RibbonPanel::Item& item, RibbonPanel::Mode mode) {
    const bool large = item.kind == ControlKind::LargeButton || item.kind == ControlKind::Gallery;
    return large && mode == RibbonPanel::Mode::Large;
}

// Large buttons show their icon above the label; small ones beside it, in a row.
void styleButton(QWidget* w, bool tall) {
    // Widgets that are not tool buttons keep their own style and size.
    auto* b = qobject_cast<QToolButton*>(w);
    if (!b) return;
    b->setToolButtonStyle(tall ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    b->setIconSize(tall ? QSize(32, 32) : QSize(16, 16));
    b->setFixedHeight(tall ? 3 * kRibbonRowHeight : kRibbonRowHeight);
    // Never narrower than its label: a cut label would not say what the button does.
    b->setMinimumWidth(0);
    // Tall buttons are at least 56 pixels wide: a label hinting 40 still gives 56.
    b->setMinimumWidth(std::max(tall ? 56 : 0, b->sizeHint().width()));
}

} // namespace

RibbonPanel::RibbonPanel(const PanelDescription& panel, std::vector<Item> list, const QIcon& icon,
                         QWidget* parent)
    : QFrame(parent)
    , items(std::move(list))
    , rows(std::max(1, panel.rows))
    , body(new QWidget(this))
    , grid(new QGridLayout(body))
    , captionLabel(new QLabel(panel.caption, this))
    , dropButton(new QToolButton(this))
    , popupFrame(new QFrame(this, Qt::Popup))
    , frameLayout(new QVBoxLayout(this))
    , popupLayout(new QVBoxLayout(popupFrame)) {
    setObjectName(QStringLiteral("RibbonPanel"));
    setFrameShape(QFrame::StyledPanel);
    frameLayout->setContentsMargins(4, 2, 4, 0);
    frameLayout->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);
    // Every item's widget lives in body, which moves as a whole between the frame and the popup.
    for (const Item& item : items)
        item.widget->setParent(body);
    frameLayout->addWidget(body, 1);
    captionLabel->setObjectName(QStringLiteral("RibbonPanelCaption"));
    captionLabel->setAlignment(Qt::AlignCenter);
    frameLayout->addWidget(captionLabel);

    dropButton->setObjectName(QStringLiteral("RibbonPanelDropButton"));
    dropButton->setText(panel.caption + QStringLiteral(" \u25BE"));
    dropButton->setToolTip(tr("%1: show this group's commands").arg(panel.caption));
    dropButton->setIcon(icon);
    dropButton->setIconSize(QSize(32, 32));
    dropButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    dropButton->setAutoRaise(true);
    dropButton->setFixedHeight(3 * kRibbonRowHeight + 12);
    dropButton->hide();
    frameLayout->addWidget(dropButton);
    // In Collapsed mode this button takes the panel's place, and a click drops the popup down
    // beneath it.
    connect(dropButton, &QToolButton::clicked, this, &RibbonPanel::showPopup);

    popupFrame->setObjectName(QStringLiteral("RibbonPanelPopup"));
    popupFrame->setFrameShape(QFrame::StyledPanel);
    popupLayout->setContentsMargins(6, 4, 6, 4);
    auto* popupCaption = new QLabel(panel.caption, popupFrame);
    popupCaption->setObjectName(QStringLiteral("RibbonPanelCaption"));
    popupCaption->setAlignment(Qt::AlignCenter);
    popupLayout->addWidget(popupCaption);

    // Every panel starts in Large mode.
    arrange(Mode::Large);
}

QString RibbonPanel::caption() const {
    return captionLabel->text();
}

void RibbonPanel::arrange(Mode mode) {
    // A collapsed panel shows its body in the popup, laid out in full as for Large.
    const Mode layoutMode = mode == Mode::Collapsed ? Mode::Large : mode;
    // Removing an item takes it from the layout without deleting its widget. The row layouts added
    // by earlier passes are emptied and freed here.
    while (QLayoutItem* item = grid->takeAt(0)) {
        if (QLayout* inner = item->layout())
            while (QLayoutItem* child = inner->takeAt(0))
                delete child;
        delete item;
    }
    // Stretch and minimum widths left by an earlier pass would skew this one.
    for (int c = 0; c < grid->columnCount(); ++c) {
        grid->setColumnStretch(c, 0);
        grid->setColumnMinimumWidth(c, 0);
    }
    // Units: one control, or a row of controls joined to the one before them.
    std::vector<std::vector<const Item*>> units;
    for (const Item& item : items) {
        // joinPrevious on the first item still starts a new unit.
        if (item.joinPrevious && !units.empty())
            units.back().push_back(&item);
        else
            units.push_back({&item});
    }
    std::vector<std::vector<QLabel*>> captionsByColumn;
    int column = 0, row = 0;
    for (const auto& unit : units) {
        // Whether a unit is tall is decided by its first item alone.
        const bool tall = isTall(*unit.front(), layoutMode);
        for (const Item* item : unit)
            if (item->kind == ControlKind::LargeButton || item->kind == ControlKind::Gallery)
                styleButton(item->widget, isTall(*item, layoutMode));
        if (tall) {
            // A tall unit never shares a column: with 3 rows, two small units fill rows 0 and 1 of
            // column 0, and then a tall one moves to column 1 and the next unit starts in column
            // 2.
            if (row > 0) ++column;
            grid->addWidget(unit.front()->widget, 0, column++, rows, 1, Qt::AlignTop);
            row = 0;
            continue;
        }
        if (unit.size() == 1) {
            grid->addWidget(unit.front()->widget, row, column, Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            auto* line = new QHBoxLayout;
            line->setSpacing(2);
            for (const Item* item : unit)
                line->addWidget(item->widget);
            line->addStretch();
            grid->addLayout(line, row, column);
        }
        // Captions are gathered per grid column so the loop below can line them up.
        if (QLabel* c = controlCaption(unit.front()->widget)) {
            if (int(captionsByColumn.size()) <= column) captionsByColumn.resize(size_t(column) + 1);
            captionsByColumn[size_t(column)].push_back(c);
        }
        // Once all rows of a column are used, the next unit starts at the top of the next column.
        if (++row == rows) {
            row = 0;
            ++column;
        }
    }
    // The boxes of one column start at one x: their captions share the widest one's width.
    for (const auto& captions : captionsByColumn) {
        int widest = 0;
        for (QLabel* c : captions) {
            c->setMinimumWidth(0);
            widest = std::max(widest, c->sizeHint().width());
        }
        for (QLabel* c : captions)
            c->setMinimumWidth(widest);
    }
    for (int r = 0; r < rows; ++r)
        grid->setRowMinimumHeight(r, kRibbonRowHeight);
    // An empty stretching column after the last used one keeps the controls packed to the left.
    grid->setColumnStretch(column + 1, 1);
    // Never Collapsed, since that mode is arranged as Large.
    arranged = layoutMode;
    grid->invalidate();
}

int RibbonPanel::widthFor(Mode mode) {
    const int i = int(mode);
    // A missing width makes all three be measured at once, and they stay cached until event clears
    // them.
    if (widths[size_t(i)] < 0) {
        const Mode shown = arranged;
        for (Mode m : {Mode::Large, Mode::Small}) {
            // Each mode is really arranged so its size hints can be read; the arrangement that was
            // showing is put back after.
            arrange(m);
            body->layout()->activate();
            // The caption can be wider than the controls, and then it sets the width.
            const int bodyWidth = std::max(body->sizeHint().width(), captionLabel->sizeHint().width());
            const QMargins margins = frameLayout->contentsMargins() + contentsMargins();
            widths[size_t(m)] = bodyWidth + margins.left() + margins.right();
        }
        const QMargins margins = frameLayout->contentsMargins() + contentsMargins();
        // The collapsed width is the drop button's own width plus the same margins.
        widths[size_t(Mode::Collapsed)] = dropButton->sizeHint().width() + margins.left() + margins.right();
        arrange(shown);
    }
    return widths[size_t(i)];
}

void RibbonPanel::setMode(Mode mode) {
    if (mode == current) return;
    const bool wasCollapsed = current == Mode::Collapsed;
    current = mode;
    if (mode == Mode::Collapsed) {
        // A collapsed body keeps the Large arrangement and moves into the popup.
        arrange(Mode::Large);
        placeBody(true);
    } else {
        arrange(mode);
        // Moving from Large to Small leaves the body where it is; only leaving Collapsed brings it
        // back.
        if (wasCollapsed) placeBody(false);
    }
}

void RibbonPanel::placeBody(bool inPopup) {
    if (inPopup) {
        // Adding body to another layout gives it a new parent, and Qt hides a widget when its
        // parent changes, hence the show at the end.
        popupLayout->insertWidget(0, body);
        captionLabel->hide();
        dropButton->show();
    } else {
        popupFrame->hide();
        frameLayout->insertWidget(0, body, 1);
        dropButton->hide();
        captionLabel->show();
    }
    body->show();
}

void RibbonPanel::showPopup() {
    popupFrame->adjustSize();
    QPoint at = dropButton->mapToGlobal(QPoint(0, dropButton->height()));
    if (const QScreen* screen = dropButton->screen()) {
        const QRect room = screen->availableGeometry();
        // Kept below the button and within the screen's width: with room from 0 to 1919, a popup
        // 300 wide under a button at x 1800 moves to x 1619.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - popupFrame->width())));
        // If it would run past the bottom of the screen, it opens above the button instead, but
        // never above the top of the screen.
        if (at.y() + popupFrame->height() > room.bottom())
            at.setY(std::max(room.top(), dropButton->mapToGlobal(QPoint(0, 0)).y() - popupFrame->height()));
    }
    popupFrame->move(at);
    popupFrame->show();
}

bool RibbonPanel::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::Polish:
        // New style or font settings change every size hint, so the cached widths must be measured
        // again.
        widths = {-1, -1, -1};
        if (auto* page = qobject_cast<RibbonPage*>(parentWidget())) {
            page->updateGeometry();
            // Queued, so the page lays itself out after this event has been handled and the
            // panel's new sizes are in place.
            QMetaObject::invokeMethod(page, &RibbonPage::relayout, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QFrame::event(e);
}

RibbonPage::RibbonPage(QWidget* parent)
    : QWidget(parent) {}

void RibbonPage::addPanel(RibbonPanel* panel) {
    panel->setParent(this);
    // Panels are placed left to right in the order they are added.
    panels.push_back(panel);
}

int RibbonPage::widthOf(const std::vector<RibbonPanel::Mode>& modes) const {
    // modes needs one entry for each panel. Two panels of 100 and 80 give 2 + 100 + 2 + 80 + 2 =
    // 186.
    int total = 2 * kPageMargin;
    for (size_t i = 0; i < panels.size(); ++i)
        total += panels[i]->widthFor(modes[i]) + (i > 0 ? kPanelSpacing : 0);
    return total;
}

QSize RibbonPage::sizeHint() const {
    // The height stays the same whatever the modes are; only the width changes.
    return {widthOf(std::vector(panels.size(), RibbonPanel::Mode::Large)), 3 * kRibbonRowHeight + 30};
}

QSize RibbonPage::minimumSizeHint() const {
    return {widthOf(std::vector(panels.size(), RibbonPanel::Mode::Collapsed)), 3 * kRibbonRowHeight + 30};
}

void RibbonPage::relayout() {
    // Each pass stops as soon as the total width fits in the page.
    std::vector modes(panels.size(), RibbonPanel::Mode::Large);
    const int room = width();
    // The rightmost panels give way first: all to small buttons, then to drop-down buttons. A
    // panel keeps its look where the next one would not make it narrower.
    for (RibbonPanel::Mode next : {RibbonPanel::Mode::Small, RibbonPanel::Mode::Collapsed})
        for (size_t i = panels.size(); i-- > 0 && widthOf(modes) > room;)
            if (panels[i]->widthFor(next) < panels[i]->widthFor(modes[i])) modes[i] = next;
    // Panels are set side by side from the left, each as tall as the page less its margins, at the
    // width of its chosen mode.
    int x = kPageMargin;
    for (size_t i = 0; i < panels.size(); ++i) {
        RibbonPanel* p = panels[i];
        p->setMode(modes[i]);
        const int w = p->widthFor(modes[i]);
        p->setGeometry(x, kPageMargin, w, height() - 2 * kPageMargin);
        p->show();
        x += w + kPanelSpacing;
    }
}

void RibbonPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Each resize chooses the modes again for the new width.
    relayout();
}

void RibbonPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    relayout();
}

} // namespace tessaly
