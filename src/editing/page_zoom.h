// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace tessaly {

// How large the page view draws the canvas: a factor of the size that fits the window, from a
// quarter to sixteen times. The canvas keeps its fitted size (layouts, captions and exports
// never see the zoom); only drawing and pointer positions go through it.
class PageZoom {
public:
    static constexpr double kLeast = 0.25;
    static constexpr double kMost = 16.0;
    // One Ctrl++ or Ctrl+- or wheel notch.
    static constexpr double kStep = 1.25;

    double factor() const { return zoom; }
    bool isFitted() const { return zoom == 1.0; }
    // Sets the factor within the bounds; false when it stays as it was.
    bool set(double factor);
    bool zoomIn() { return set(zoom * kStep); }
    bool zoomOut() { return set(zoom / kStep); }

    // A point on the drawn page to the canvas pixel under it.
    QPoint toCanvas(QPointF drawn) const;
    // A canvas area to the drawn pixels that show it (rounded outwards).
    QRect toDrawn(const QRect& canvasArea) const;
    QSize drawnSize(QSize session) const;
    // The share of the page's own pixels a drawn pixel shows, in whole per cent, for a canvas of
    // `canvasWidth` fitted from a page `pageWidth` wide.
    int percentOfPage(int canvasWidth, int pageWidth) const;
    // The factor that shows the page at its own pixels (100 %).
    static double actualPixels(int canvasWidth, int pageWidth);

private:
    double zoom = 1.0;
};

} // namespace tessaly
