#pragma once

#include <QWidget>

#include "session/canvas.h"

namespace tessaly {

// The window of the collage: its client size is the layouts' client size; it paints the
// canvas through the renderer and turns window events into canvas operations.
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(QWidget* parent = nullptr, ScreenSizeService screenSize = {});

    Canvas& canvas() { return model; }
    const Canvas& canvas() const { return model; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Canvas model;
};

} // namespace tessaly
