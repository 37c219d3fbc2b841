// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <optional>

#include "editing/canvas_widget.h"

class QScrollArea;

namespace tessaly {

// Collage style names as the status line numbers them.
// Translated in the "StatusLine" context where shown.
inline constexpr int kStatusStyleCount = 7;
inline constexpr const char* kStatusStyleNames[kStatusStyleCount] = {
    QT_TRANSLATE_NOOP("StatusLine", "None"),     QT_TRANSLATE_NOOP("StatusLine", "Grid"),
    QT_TRANSLATE_NOOP("StatusLine", "Classic"),  QT_TRANSLATE_NOOP("StatusLine", "Free"),
    QT_TRANSLATE_NOOP("StatusLine", "Circular"), QT_TRANSLATE_NOOP("StatusLine", "Heart"),
    QT_TRANSLATE_NOOP("StatusLine", "Fit")};

struct StatusSummary {
    int styleIndex = 0; // into kStatusStyleNames
    int width = 0;
    int height = 0;
    int photoCount = 0;
};

// The editing area: a grey surround with the canvas window fitted to the page's aspect, in a
// scroll area that scrolls the page when it is zoomed larger than the window.
class TessalyView : public QWidget {
    Q_OBJECT
public:
    explicit TessalyView(QWidget* parent = nullptr, ScreenSizeService screenSize = {});

    CollageSession& session() { return canvasWidget->session(); }
    CanvasWidget* canvasWindow() const { return canvasWidget; }

    // Places the canvas window: the page's aspect inside 96 % of the view, centred, times the
    // zoom (scrolling when larger than the view).
    void fitCanvas();
    // Zooms the page to `factor` times its fitted size, keeping the page point under `anchor`
    // (view pixels; none: the middle of the view) where it is.
    void zoomTo(double factor, std::optional<QPoint> anchor = std::nullopt);
    void zoomIn(std::optional<QPoint> anchor = std::nullopt);
    void zoomOut(std::optional<QPoint> anchor = std::nullopt);
    void zoomToFit() { zoomTo(1.0); }
    // One page pixel per screen pixel.
    void zoomToActualPixels();
    // The canvas's size as fitted to the view, whatever the zoom.
    QSize fittedCanvasSize() const { return fitted; }
    // The page's own pixels a screen pixel shows, in per cent.
    int zoomPercent() const;
    QScrollArea* scrollArea() const { return scroller; }
    // What the status line shows for the collage as it is.
    StatusSummary statusSummary();
    // Reports the summary to whoever shows the status line.
    void refreshStatus();

signals:
    void statusChanged(const tessaly::StatusSummary& summary);
    void previewRequested();
    void zoomChanged(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QScrollArea* scroller;
    QWidget* surround;
    CanvasWidget* canvasWidget;
    int shownPercent = -1;
    QSize fitted;
};

} // namespace tessaly
