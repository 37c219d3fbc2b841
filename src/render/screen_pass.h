// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QTransform>

#include "model/collage_document.h"
#include "model/draw_context.h"
#include "render/cell_pictures.h"

namespace tessaly {

// A transparent page shows on screen as a checkerboard of these two greys in squares of this
// side, so that it never looks like the grey around the page; files stay transparent.
inline constexpr QRgb kCheckerLight = 0xFFFFFFFF;
inline constexpr QRgb kCheckerDark = 0xFFCCCCCC;
inline constexpr int kCheckerSquare = 8;

// The moving cell of a drag, drawn once at the painter's scale and from then on only moved, as
// long as the cell keeps its shape. Owned by the session for one gesture.
struct LiveCellSprite {
    struct Shape {
        int cell = -1;
        float width = 0, height = 0;
        double turn = 0;
        qint64 picture = 0;
        QRectF pictureArea;
        QTransform painter; // without its translation
        bool operator==(const Shape&) const = default;
    };
    QImage image;
    QPoint origin; // the image's top left on the device, for the cell at `at`
    QPointF at;    // the cell's place (device pixels) when drawn
    Shape shape;   // what `image` shows; or, without one, the shape of the last step
};

// What the screen pass draws from besides the document: the session's caches and, during a
// gesture, the two layer snapshots with the one live cell between them.
struct ScreenLayers {
    CellDrawContext cellContext;
    // The cells' pictures, drawn with cellContext; a cell without one shows its empty look.
    const CellPictures* pictures = nullptr;
    QSize page; // the page's pixel size: the pattern repeats as it will there
    const QImage* backgroundCache = nullptr;
    const QImage* pattern = nullptr;
    bool dragSnapshot = false;
    bool textSnapshot = false;
    const QImage* below = nullptr;
    const QImage* above = nullptr;
    int liveCell = -1;
    LiveCellSprite* sprite = nullptr;
    // Cells stretched live while a divider moves are drawn fast; the release draws them anew.
    bool fastCells = false;
};

// The screen pass at client size: background, cells from their pictures, text items, or the
// two layer snapshots with one live cell while a gesture runs.
void paintScreen(QPainter& g, const CollageDocument& d, const ScreenLayers& layers);

// The two layers of a gesture on cell `cell` of the current style, at `size`: `below` holds the
// page and what lies under the cell, `above` what lies over it and the captions. In a grid
// every shadow goes below, since neighbouring shadows fall under the moving cell.
struct ScreenSnapshots {
    QImage below, above;
};
ScreenSnapshots paintDragSnapshots(const CollageDocument& d, const ScreenLayers& layers, int cell,
                                   QSize size);
// The page and every cell, for a caption moved over them.
QImage paintTextSnapshot(const CollageDocument& d, const ScreenLayers& layers, QSize size);

} // namespace tessaly
