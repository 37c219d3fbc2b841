// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/view.h"

#include "model/fit_rect.h"

#include <QMouseEvent>
#include <QPainter>

namespace tessaly {

TessalyView::TessalyView(QWidget* parent, ScreenSizeService screenSize)
    : QWidget(parent)
    , canvasWidget(new CanvasWidget(this, std::move(screenSize))) {
    canvasWidget->setMinimumSize(0, 0);
    canvasWidget->show();
}

void TessalyView::fitCanvas() {
    const int W = width(), H = height();
    const int w = int(W * 0.96), h = int(H * 0.96);
    const int innerLeft = (W - w) / 2, innerTop = (H - h) / 2;
    const QSize page = canvas().getPageSize();
    const QRect fitted = fitRect(page.width(), page.height(), w, h);
    const int fw = fitted.width(), fh = fitted.height();
    canvasWidget->setGeometry(innerLeft + (w - fw) / 2, innerTop + (h - fh) / 2, fw, fh);
    canvasWidget->update();
    update(); // the page's outline moves with it
}

StatusSummary TessalyView::statusSummary() {
    const Canvas& c = canvas();
    StatusSummary s;
    const QSize page = c.getPageSize();
    s.width = page.width();
    s.height = page.height();
    switch (c.doc.style) {
    case CollageStyle::Grid:
        s.styleIndex = 1;
        s.photoCount = c.doc.rows * c.doc.cols;
        break;
    case CollageStyle::Classic:
        s.styleIndex = 2;
        s.photoCount = c.doc.photoCount;
        break;
    case CollageStyle::Free:
        s.styleIndex = c.doc.heartShape ? 5 : c.doc.circularShape ? 4 : 3;
        s.photoCount = c.doc.photoCount;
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

void TessalyView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(180, 180, 180));
    // The page's edge: a soft shadow and a thin line, so that a transparent page, which shows
    // the same grey, still has visible bounds.
    const QRect page = canvasWidget->geometry();
    if (page.isEmpty()) return;
    for (int i = 4; i >= 1; --i)
        p.fillRect(page.translated(i, i), QColor(0, 0, 0, 14));
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(page.adjusted(-1, -1, 0, 0));
}

void TessalyView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (width() > 0 && height() > 0) fitCanvas();
}

void TessalyView::mousePressEvent(QMouseEvent* event) {
    // A click beside the page drops the selection.
    canvas().hideOverlays(true, true);
    canvas().clearSelection();
    canvas().requestRepaint();
    // The surround belongs to the page: a click there gives the page the keys.
    canvasWidget->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TessalyView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit previewRequested();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace tessaly
