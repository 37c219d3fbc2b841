// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

#include "editing/canvas_editor.h"
#include "editing/page_zoom.h"
#include "session/collage_session.h"

namespace tessaly {

// The window of the collage: its client size is the layouts' client size; it paints the
// canvas and its overlays and hands mouse, key and drop events to the editor.
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(QWidget* parent = nullptr, ScreenSizeService screenSize = {});

    CollageSession& session() { return model; }
    const CollageSession& session() const { return model; }
    CanvasEditor& editor() { return edits; }

    // The page drawn larger or smaller than the canvas: pointer positions are taken back to
    // canvas pixels, so every gesture, handle and drop works alike at any zoom.
    const PageZoom& zoom() const { return pageZoom; }
    // Sets the factor (within its bounds) and takes the drawn size; false when it stays.
    bool setZoom(double factor);
    // Gives the canvas its fitted size and places the drawn page with its top left at `at`.
    void place(QPoint at, QSize fitted);

    // Runs a photo drag; the real one enters the platform's drag loop, a test may stand in.
    std::function<void(const PhotoDrag&)> runPhotoDrag;
    // Shows the Classic menu and returns the chosen item (0: dismissed); a test may stand in.
    std::function<int(QPoint globalPos)> runClassicMenu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void applyCursor();
    void describeForAssistiveTechnology();
    void startDrag(const PhotoDrag& drag);
    int showClassicMenu(QPoint globalPos);
    QPoint toCanvas(QPointF p) const { return pageZoom.toCanvas(p); }
    CollageSession model;
    CanvasEditor edits;
    PageZoom pageZoom;
    QRect markArea; // where the last paint drew the overlays (canvas pixels)
};

} // namespace tessaly
