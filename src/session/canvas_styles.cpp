/*
 * Carries out the style commands on the canvas's own fields. Each entry point either switches
 * style and lays out anew, with collectPhotos keeping the photos of the style left, or, when that
 * style is already shown, lays out again only if the asked size or count differs. Grid works in
 * rows and columns with photoCount -1, while Classic and Free work in photoCount with rows and
 * columns -1. Spacing and margin changes mark a refill pending and lay out the current style again
 * in Resize mode.
 */
#include "session/canvas.h"

namespace tessaly {

// Photos are collected from the old style before the switch; leaving None there is nothing to
// collect.
void Canvas::switchStyle(CollageStyle s) {
    if (style != CollageStyle::None) collectPhotos(style);
    style = s;
}

namespace {

// Classic and Free are counted styles: no rows and columns.
void enterCounted(Canvas& c, CollageStyle s, int count) {
    c.switchStyle(s);
    c.rows = c.cols = -1;
    c.photoCount = count;
    if (s == CollageStyle::Classic)
        c.layoutClassic(LayoutMode::New);
    else
        c.layoutFree(LayoutMode::New);
}

} // namespace

// The spacing is set before setGridSize so that the new layout uses it; when Grid is already shown
// neither spacing nor size changes.
void Canvas::enterGrid(int newRows, int newCols, int spacing) {
    if (style == CollageStyle::Grid) return;
    spacingX = spacingY = spacing;
    setGridSize(newRows, newCols);
}

// From a 4 x 5 grid, (4, 5) does nothing and (3, 5) lays the grid out again in Count mode.
void Canvas::setGridSize(int newRows, int newCols) {
    if (style != CollageStyle::Grid) {
        switchStyle(CollageStyle::Grid);
        photoCount = -1;
        rows = newRows;
        cols = newCols;
        layoutGrid(LayoutMode::New);
    } else if (newRows != rows || newCols != cols) {
        rows = newRows;
        cols = newCols;
        layoutGrid(LayoutMode::Count);
    }
}

void Canvas::enterClassic(int count, int spacing) {
    if (style == CollageStyle::Classic) return;
    spacingX = spacingY = spacing;
    enterCounted(*this, CollageStyle::Classic, count);
}

void Canvas::setClassicCount(int count) {
    if (style != CollageStyle::Classic) {
        enterCounted(*this, CollageStyle::Classic, count);
    } else if (count != photoCount) {
        photoCount = count;
        layoutClassic(LayoutMode::Count);
    }
}

// When Free is already shown, `count` is ignored and the only effect is leaving a shape; entering
// from another style sets photoCount before any scatter.
void Canvas::enterFree(int count) {
    const bool shaped = circularShape || heartShape;
    if (style != CollageStyle::Free) photoCount = count;
    if (shaped) {
        // Leaving a shape scatters the cells again.
        circularShape = heartShape = 0;
        scatterFree();
    }
    if (style != CollageStyle::Free) enterCounted(*this, CollageStyle::Free, count);
}

// With the same count, a shape that is set is laid out again, and with no shape nothing happens.
void Canvas::setFreeCount(int count) {
    if (style != CollageStyle::Free) {
        enterCounted(*this, CollageStyle::Free, count);
    } else if (count != photoCount) {
        photoCount = count;
        layoutFree(LayoutMode::Count);
    } else if (circularShape || heartShape) {
        layoutFree(LayoutMode::Shape);
    }
}

// Asking for the shape already set does nothing; otherwise the other flag is cleared first, so
// setFreeCount reaches the Shape relayout when the count is unchanged.
void Canvas::setShape(FreeShape shape, int count) {
    int& flag = shape == FreeShape::Circular ? circularShape : heartShape;
    int& other = shape == FreeShape::Circular ? heartShape : circularShape;
    if (flag) return;
    other = 0;
    flag = 1;
    setFreeCount(count);
}

void Canvas::setSpacing(int spacing) {
    spacingX = spacingY = spacing;
    refillPending = 1;
    hideOverlays(true, true);
    relayout(LayoutMode::Resize);
}

// Unlike setSpacing, this also clears the selection before the margins change.
void Canvas::setMargins(int left, int top, int right, int bottom) {
    hideOverlays(true, true);
    clearSelection();
    marginLeft = left;
    marginTop = top;
    marginRight = right;
    marginBottom = bottom;
    refillPending = 1;
    relayout(LayoutMode::Resize);
}

} // namespace tessaly
