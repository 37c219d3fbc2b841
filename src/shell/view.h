// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "editing/canvas_widget.h"

namespace tessaly {

// Collage style names as the status line numbers them.
// Translated in the "StatusLine" context where shown.
inline constexpr const char* kStatusStyleNames[6] = {
    QT_TRANSLATE_NOOP("StatusLine", "None"),     QT_TRANSLATE_NOOP("StatusLine", "Grid"),
    QT_TRANSLATE_NOOP("StatusLine", "Classic"),  QT_TRANSLATE_NOOP("StatusLine", "Free"),
    QT_TRANSLATE_NOOP("StatusLine", "Circular"), QT_TRANSLATE_NOOP("StatusLine", "Heart")};

struct StatusSummary {
    int styleIndex = 0; // into kStatusStyleNames
    int width = 0;
    int height = 0;
    int photoCount = 0;
};

// The editing area: a grey surround with the canvas window fitted to the page's aspect.
class TessalyView : public QWidget {
    Q_OBJECT
public:
    explicit TessalyView(QWidget* parent = nullptr, ScreenSizeService screenSize = {});

    Canvas& canvas() { return canvasWidget->canvas(); }
    CanvasWidget* canvasWindow() const { return canvasWidget; }
    bool transparentChecked = false;

    // Places the canvas window: the page's aspect inside 96 % of the view, centred.
    void fitCanvas();
    // What the status line shows for the collage as it is.
    StatusSummary statusSummary();
    // Reports the summary to whoever shows the status line.
    void refreshStatus();

signals:
    void statusChanged(const tessaly::StatusSummary& summary);
    void previewRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CanvasWidget* canvasWidget;
};

} // namespace tessaly
