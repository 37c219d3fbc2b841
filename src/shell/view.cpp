// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/view.h"

#include "model/fit_rect.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tessaly {

TessalyView::TessalyView(QWidget* parent, ScreenSizeService screenSize)
    : QWidget(parent)
    , scroller(new QScrollArea(this))
    , surround(new QWidget)
    , canvasWidget(new CanvasWidget(surround, std::move(screenSize))) {
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(false);
    scroller->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(surround);
    // The surround is painted here (grey, the page's edge); Ctrl+wheel anywhere on it zooms.
    surround->installEventFilter(this);
    scroller->viewport()->installEventFilter(this);
    canvasWidget->installEventFilter(this);
    canvasWidget->setMinimumSize(0, 0);
    canvasWidget->show();

    const auto key = [this](QKeySequence keys, auto run) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, run);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { zoomIn(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomIn(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { zoomOut(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { zoomToFit(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_1), [this] { zoomToActualPixels(); });
}

void TessalyView::fitCanvas() {
    scroller->setGeometry(rect());
    // The fit is measured without scroll bars, so that zooming never changes the canvas.
    const QSize port = size();
    const int W = port.width(), H = port.height();
    const int w = int(W * 0.96), h = int(H * 0.96);
    const int innerLeft = (W - w) / 2, innerTop = (H - h) / 2;
    const QSize page = session().getPageSize();
    fitted = fitRect(page.width(), page.height(), w, h).size();
    const QSize drawn = canvasWidget->zoom().drawnSize(fitted);
    // Scroll bars that appear take room from the other side, which may then need one too.
    const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    const int needW = drawn.width() + (W - w), needH = drawn.height() + (H - h);
    int availW = W, availH = H;
    for (int pass = 0; pass < 2; ++pass) {
        availW = needH > availH ? W - bar : W;
        availH = needW > availW ? H - bar : H;
    }
    surround->resize(std::max(availW, needW), std::max(availH, needH));
    // The ranges the scroll area will give its bars, set now so that a zoom can scroll at once.
    scroller->horizontalScrollBar()->setRange(0, std::max(0, surround->width() - availW));
    scroller->verticalScrollBar()->setRange(0, std::max(0, surround->height() - availH));
    // The scroll area lays out its bars now, so that their ranges hold before any scrolling.
    QCoreApplication::sendPostedEvents(scroller, QEvent::LayoutRequest);
    const QSize room = surround->size();
    canvasWidget->place(QPoint(innerLeft + (room.width() - (W - w) - drawn.width()) / 2,
                               innerTop + (room.height() - (H - h) - drawn.height()) / 2),
                        fitted);
    canvasWidget->update();
    surround->update(); // the page's outline moves with it
    const int percent = zoomPercent();
    if (percent != shownPercent) {
        shownPercent = percent;
        emit zoomChanged(percent);
    }
}

int TessalyView::zoomPercent() const {
    const CollageSession& c = canvasWidget->session();
    return canvasWidget->zoom().percentOfPage(c.document().clientWidth, c.getPageSize().width());
}

void TessalyView::zoomTo(double factor, std::optional<QPoint> anchor) {
    const QPoint at = anchor ? scroller->viewport()->mapFrom(this, *anchor)
                             : QPoint(scroller->viewport()->width() / 2, scroller->viewport()->height() / 2);
    const double before = canvasWidget->zoom().factor();
    // The canvas point under the anchor, in fitted canvas pixels.
    const QPointF scrolled(scroller->horizontalScrollBar()->value(), scroller->verticalScrollBar()->value());
    const QPointF onPage = (QPointF(at) + scrolled - QPointF(canvasWidget->pos())) / before;
    if (!canvasWidget->setZoom(factor)) return;
    fitCanvas();
    const QPointF there = QPointF(canvasWidget->pos()) + onPage * canvasWidget->zoom().factor() - QPointF(at);
    scroller->horizontalScrollBar()->setValue(int(std::lround(there.x())));
    scroller->verticalScrollBar()->setValue(int(std::lround(there.y())));
}

void TessalyView::zoomIn(std::optional<QPoint> anchor) {
    zoomTo(canvasWidget->zoom().factor() * PageZoom::kStep, anchor);
}

void TessalyView::zoomOut(std::optional<QPoint> anchor) {
    zoomTo(canvasWidget->zoom().factor() / PageZoom::kStep, anchor);
}

void TessalyView::zoomToActualPixels() {
    const CollageSession& c = canvasWidget->session();
    zoomTo(PageZoom::actualPixels(c.document().clientWidth, c.getPageSize().width()));
}

StatusSummary TessalyView::statusSummary() {
    const CollageSession& c = session();
    StatusSummary s;
    const QSize page = c.getPageSize();
    s.width = page.width();
    s.height = page.height();
    switch (c.document().style) {
    case CollageStyle::Grid:
        s.styleIndex = 1;
        s.photoCount = c.document().rows * c.document().cols;
        break;
    case CollageStyle::Classic:
        s.styleIndex = 2;
        s.photoCount = c.document().photoCount;
        break;
    case CollageStyle::Free:
        s.styleIndex = c.document().heartShape ? 5 : c.document().circularShape ? 4 : 3;
        s.photoCount = c.document().photoCount;
        break;
    case CollageStyle::Fit:
        s.styleIndex = 6;
        s.photoCount = c.document().photoCount;
        break;
    default:
        s.styleIndex = 0;
        s.photoCount = 0;
        break;
    }
    return s;
}

void TessalyView::refreshStatus() {
    emit statusChanged(statusSummary());
}

bool TessalyView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == surround && event->type() == QEvent::Paint) {
        QPainter p(surround);
        p.fillRect(surround->rect(), QColor(180, 180, 180));
        // The page's edge: a soft shadow and a thin line, so that a transparent page, which
        // shows the same grey, still has visible bounds.
        const QRect page = canvasWidget->geometry();
        if (page.isEmpty()) return true;
        for (int i = 4; i >= 1; --i)
            p.fillRect(page.translated(i, i), QColor(0, 0, 0, 14));
        p.setPen(QPen(QColor(110, 110, 110), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(page.adjusted(-1, -1, 0, 0));
        return true;
    }
    if ((watched == scroller->viewport() || watched == canvasWidget) && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
        // Ctrl+wheel zooms about the pointer, a step per notch.
        const int notches = wheel->angleDelta().y() / 120;
        if (notches != 0) {
            const QPoint at = static_cast<QWidget*>(watched)->mapTo(this, wheel->position().toPoint());
            zoomTo(canvasWidget->zoom().factor() * std::pow(PageZoom::kStep, notches), at);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TessalyView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (width() > 0 && height() > 0) fitCanvas();
}

void TessalyView::mousePressEvent(QMouseEvent* event) {
    // A click beside the page drops the selection.
    session().hideOverlays(true, true);
    session().clearSelection();
    session().requestRepaint();
    // The surround belongs to the page: a click there gives the page the keys.
    canvasWidget->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TessalyView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit previewRequested();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace tessaly
