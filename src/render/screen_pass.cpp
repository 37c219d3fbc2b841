// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/screen_pass.h"

#include "render/cell_painter.h"
#include "render/page_painter.h"

namespace tessaly {

namespace {

constexpr QPainter::RenderHints kQuality =
    QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing;
// A moving cell larger than this on the device (a deep zoom) is drawn at every step instead.
constexpr qint64 kLiveSpriteMostPixels = 4'000'000;

const CellPicture* pictureOf(const CollageDocument& d, const ScreenLayers& layers, int index, const Cell& c) {
    // With no picture set, every cell is drawn with its empty look.
    return layers.pictures ? layers.pictures->find(d.style, index, c, layers.cellContext) : nullptr;
}

void drawScreenCell(QPainter& g, const CollageDocument& d, const CellDrawContext& ctx, const Cell& c,
                    const CellPicture* picture) {
    drawCellShadow(g, c, ctx, d.shadowColor);
    if (d.drawsFrames()) drawCellFrame(g, c, ctx, d.borderColor);
    drawCellOnScreen(g, c, ctx, picture);
}

void drawScreenCell(QPainter& g, const CollageDocument& d, const ScreenLayers& layers,
                    const CellDrawContext& ctx, int index) {
    // The index is not checked here: callers loop only within the current cells.
    const Cell& c = (*d.currentCells())[size_t(index)];
    drawScreenCell(g, d, ctx, c, pictureOf(d, layers, index, c));
}

void drawScreenBackground(QPainter& g, const CollageDocument& d, const ScreenLayers& layers) {
    const QRectF area(0, 0, d.clientWidth, d.clientHeight);
    if (d.transparent) {
        // The tile is two squares each way, 16 x 16 for a side of 8. Pixels where (x / 8 + y / 8)
        // is odd turn dark, so the top-left and bottom-right squares stay light.
        QImage tile(2 * kCheckerSquare, 2 * kCheckerSquare, QImage::Format_RGB32);
        tile.fill(kCheckerLight);
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x)
                if ((x / kCheckerSquare + y / kCheckerSquare) % 2) tile.setPixel(x, y, kCheckerDark);
        g.fillRect(area, QBrush(tile));
        return;
    }
    // A stretched picture comes only from the cache; white stands in while there is none.
    if (!d.backgroundImagePath.isEmpty() && !d.backgroundTiled) {
        // Only the cache made at the window's size is shown; nothing is decoded while painting.
        if (layers.backgroundCache && !layers.backgroundCache->isNull())
            g.drawImage(area, *layers.backgroundCache);
        else
            g.fillRect(area, Qt::white);
        return;
    }
    // The pattern as the page will have it: tiled at the page's pixel size, scaled to the client.
    double sx = 1, sy = 1;
    // For example, a client 1000 wide over a page 4000 wide repeats the pattern at a scale of
    // 0.25.
    if (layers.page.width() > 0 && layers.page.height() > 0) {
        sx = area.width() / layers.page.width();
        sy = area.height() / layers.page.height();
    }
    drawPageBackground(g, d, area, sx, sy, layers.pattern ? *layers.pattern : QImage(), QImage());
}

// Draws the moving cell as the still pass would, or moves its drawing from an earlier step:
// a moved cell is copied, never resampled. Drawn anew whenever its shape or the scale changes.
void drawLiveCell(QPainter& g, const CollageDocument& d, const ScreenLayers& layers,
                  const CellDrawContext& ctx, const Cell& c, int index) {
    LiveCellSprite* sprite = layers.sprite;
    const CellPicture* picture = pictureOf(d, layers, index, c);
    const auto draw = [&](QPainter& p) {
        if (d.style == CollageStyle::Grid)
            drawCellOnScreen(p, c, ctx, picture);
        else
            drawScreenCell(p, d, ctx, c, picture);
    };
    const QTransform t = g.transform();
    // A sprite is used only while the painter translates or scales. With rotation or shear the
    // cell is drawn at every step.
    if (!sprite || t.type() > QTransform::TxScale) {
        draw(g);
        return;
    }
    QTransform scale = t;
    // The translation is zeroed, so panning leaves the shape unchanged; the move is applied as a
    // pixel offset below.
    scale.setMatrix(t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), 0, 0, t.m33());
    const LiveCellSprite::Shape shape{index,
                                      c.width,
                                      c.height,
                                      c.rotation + c.rotationDelta,
                                      picture ? picture->image.cacheKey() : 0,
                                      picture ? picture->area : QRectF(),
                                      scale};
    const QPointF at = t.map(QPointF(c.x, c.y));
    // Any change of size, turn, picture or scale, or a sprite not yet made, leads to a new
    // drawing.
    if (shape != sprite->shape || sprite->image.isNull()) {
        // A shape that changes at every step (a resize, a zoomed picture) is drawn directly.
        const bool steady = shape == sprite->shape;
        sprite->shape = shape;
        sprite->image = QImage();
        // The cell's bounds on the device, rounded outward to whole pixels.
        const QRect device = t.mapRect(QRectF(screenCellBounds(c, ctx, picture))).toAlignedRect();
        // For example, 2500 x 1700 is 4,250,000 pixels, which is over the limit, so such a cell is
        // drawn at every step.
        if (!steady || device.isEmpty() || qint64(device.width()) * device.height() > kLiveSpriteMostPixels) {
            draw(g);
            return;
        }
        sprite->image = QImage(device.size(), QImage::Format_ARGB32_Premultiplied);
        sprite->image.fill(Qt::transparent);
        QPainter p(&sprite->image);
        p.setRenderHints(kQuality);
        // The extra translation puts the device rectangle's top left at the sprite's pixel (0, 0).
        p.setTransform(t * QTransform::fromTranslate(-device.left(), -device.top()));
        draw(p);
        sprite->origin = device.topLeft();
        sprite->at = at;
    }
    // The move since the sprite was made is rounded to whole pixels and the transform is reset, so
    // the copy lands pixel for pixel with no resampling.
    const QPointF moved = at - sprite->at;
    g.save();
    g.resetTransform();
    g.drawImage(sprite->origin + QPoint(qRound(moved.x()), qRound(moved.y())), sprite->image);
    g.restore();
}

} // namespace

void paintScreen(QPainter& g, const CollageDocument& d, const ScreenLayers& layers) {
    g.setRenderHints(kQuality);
    // Smoothing and antialiasing are turned off only for the fast-cells case; text hinting stays
    // on.
    if (layers.fastCells) g.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing, false);
    CellDrawContext ctx = layers.cellContext;
    ctx.frameWidth = d.drawsFrames() ? d.borderWidth : 0;
    const CellList* cells = d.currentCells();

    // Without both layers the gesture falls through to the full pass.
    if (layers.dragSnapshot && layers.below && layers.above) {
        // Zoomed, the layers and the moving cell are stretched without filtering while the
        // pointer moves: a filtered stretch per event costs several frames. The release draws
        // the page filtered again.
        const bool zoomed = g.transform().isScaling();
        if (zoomed) g.setRenderHint(QPainter::SmoothPixmapTransform, false);
        g.drawImage(QPointF(0, 0), *layers.below);
        // An index outside the current cells leaves the live cell undrawn.
        if (cells && layers.liveCell >= 0 && layers.liveCell < int(cells->size()))
            drawLiveCell(g, d, layers, ctx, (*cells)[layers.liveCell], layers.liveCell);
        g.drawImage(QPointF(0, 0), *layers.above);
        return;
    }
    const QRect screenClip(0, 0, 5000, 5000);
    // Without the lower layer the full pass is drawn instead.
    if (layers.textSnapshot && layers.below) {
        g.drawImage(QPointF(0, 0), *layers.below);
        drawTextItems(g, d, screenClip);
        return;
    }
    drawScreenBackground(g, d, layers);
    if (cells)
        for (int i = 0; i < int(cells->size()); ++i)
            drawScreenCell(g, d, layers, ctx, i);
    drawTextItems(g, d, screenClip);
}

namespace {

QImage newLayer(QSize size, bool opaque) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // An opaque layer starts white, a transparent one starts clear.
    image.fill(opaque ? Qt::white : Qt::transparent);
    return image;
}

CellDrawContext screenCellContext(const CollageDocument& d, const ScreenLayers& layers) {
    CellDrawContext ctx = layers.cellContext;
    ctx.frameWidth = d.drawsFrames() ? d.borderWidth : 0;
    return ctx;
}

} // namespace

ScreenSnapshots paintDragSnapshots(const CollageDocument& d, const ScreenLayers& layers, int cell,
                                   QSize size) {
    // The lower layer is opaque and the upper one transparent, so the upper layer can be laid over
    // the lower one and the live cell.
    ScreenSnapshots s{newLayer(size, true), newLayer(size, false)};
    const CellList* cells = d.currentCells();
    const CellDrawContext ctx = screenCellContext(d, layers);
    {
        QPainter g(&s.below);
        g.setRenderHints(kQuality);
        drawScreenBackground(g, d, layers);
        if (cells) {
            const int n = int(cells->size());
            // In a grid every shadow, the dragged cell's too, goes below together with every other
            // cell's picture. In other styles only the cells before `cell` go below; std::min
            // makes an index past the end put every cell there.
            if (d.style == CollageStyle::Grid) {
                for (const Cell& c : *cells)
                    drawCellShadow(g, c, ctx, d.shadowColor);
                for (int i = 0; i < n; ++i)
                    if (i != cell)
                        drawCellOnScreen(g, (*cells)[i], ctx, pictureOf(d, layers, i, (*cells)[i]));
            } else {
                for (int i = 0; i < std::min(cell, n); ++i)
                    drawScreenCell(g, d, layers, ctx, i);
            }
        }
    }
    // Opaque, the lower layer is copied rather than blended at every step.
    s.below.convertTo(QImage::Format_RGB32);
    QPainter g(&s.above);
    g.setRenderHints(kQuality);
    // std::max makes an index of -1 start from cell 0. A grid puts no cells above, only text.
    if (cells && d.style != CollageStyle::Grid)
        for (int i = std::max(cell + 1, 0); i < int(cells->size()); ++i)
            drawScreenCell(g, d, layers, ctx, i);
    // The captions lie over every cell, so they always go in the upper layer.
    drawTextItems(g, d, QRect(0, 0, 5000, 5000));
    return s;
}

QImage paintTextSnapshot(const CollageDocument& d, const ScreenLayers& layers, QSize size) {
    QImage below = newLayer(size, true);
    QPainter g(&below);
    g.setRenderHints(kQuality);
    drawScreenBackground(g, d, layers);
    const CellDrawContext ctx = screenCellContext(d, layers);
    if (const CellList* cells = d.currentCells())
        for (int i = 0; i < int(cells->size()); ++i)
            drawScreenCell(g, d, layers, ctx, i);
    g.end();
    // The layer was painted opaque, so dropping the alpha changes no pixel and lets it be copied
    // instead of blended.
    below.convertTo(QImage::Format_RGB32);
    return below;
}

} // namespace tessaly
