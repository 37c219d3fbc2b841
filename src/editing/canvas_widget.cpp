#include "editing/canvas_widget.h"

#include "model/renderer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace tessaly {

CanvasWidget::CanvasWidget(QWidget* parent)
    : QWidget(parent) {
    // The paint always covers the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 100);
    connect(&model, &Canvas::repaintRequested, this, [this](QRect area) {
        if (area.isEmpty())
            update();
        else
            update(area);
    });
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintScreen(p, model);
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    const QSize s = event->size();
    if (!created) {
        created = true;
        model.create(s.width(), s.height());
    } else {
        model.resize(s.width(), s.height());
    }
}

} // namespace tessaly
