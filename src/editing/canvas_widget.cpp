#include "editing/canvas_widget.h"

#include "session/canvas_render.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace tessaly {

CanvasWidget::CanvasWidget(QWidget* parent, ScreenSizeService screenSize)
    : QWidget(parent)
    , model(nullptr, std::move(screenSize)) {
    // The paint always covers the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 100);
    connect(&model, &Canvas::repaintRequested, this, [this](QRect area) {
        if (area.isEmpty())
            update();
        else
            update(area);
    });
    // The window starts with an empty 4 x 5 grid; its first size lays it out.
    model.create(width(), height());
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintScreen(p, model);
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    const QSize s = event->size();
    model.resize(s.width(), s.height());
}

} // namespace tessaly
