// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/screen_pass.h"

#include "render/cell_painter.h"
#include "render/page_painter.h"

namespace tessaly {

namespace {

constexpr QPainter::RenderHints kQuality =
    QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing;

void drawScreenCell(QPainter& g, const CollageDocument& d, const CellDrawContext& ctx, const CImgRect& c) {
    drawCellShadow(g, c, ctx, d.shadowColor);
    if (d.drawsFrames()) drawCellFrame(g, c, ctx, d.borderColor);
    drawCellOnScreen(g, c, ctx);
}

void drawScreenBackground(QPainter& g, const CollageDocument& d, const ScreenLayers& layers) {
    const QRectF area(0, 0, d.clientWidth, d.clientHeight);
    if (d.transparent) {
        QImage tile(2 * kCheckerSquare, 2 * kCheckerSquare, QImage::Format_RGB32);
        tile.fill(kCheckerLight);
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x)
                if ((x / kCheckerSquare + y / kCheckerSquare) % 2) tile.setPixel(x, y, kCheckerDark);
        g.fillRect(area, QBrush(tile));
        return;
    }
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
    if (layers.page.width() > 0 && layers.page.height() > 0) {
        sx = area.width() / layers.page.width();
        sy = area.height() / layers.page.height();
    }
    drawPageBackground(g, d, area, sx, sy, layers.pattern ? *layers.pattern : QImage(), QImage());
}

} // namespace

void paintScreen(QPainter& g, const CollageDocument& d, const ScreenLayers& layers) {
    g.setRenderHints(kQuality);
    if (layers.fastCells) g.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing, false);
    CellDrawContext ctx = layers.cellContext;
    ctx.frameWidth = d.drawsFrames() ? d.borderWidth : 0;
    const CellList* cells = d.currentCells();

    if (layers.dragSnapshot && layers.below && layers.above) {
        // Zoomed, the still layers are stretched without filtering while the pointer moves: a
        // filtered stretch of the whole page per event costs several frames.
        const bool zoomed = g.transform().isScaling();
        if (zoomed) g.setRenderHint(QPainter::SmoothPixmapTransform, false);
        g.drawImage(QPointF(0, 0), *layers.below);
        if (zoomed) g.setRenderHint(QPainter::SmoothPixmapTransform, !layers.fastCells);
        if (cells && layers.liveCell >= 0 && layers.liveCell < int(cells->size())) {
            const CImgRect& c = (*cells)[layers.liveCell];
            if (d.style == CollageStyle::Grid)
                drawCellOnScreen(g, c, ctx);
            else
                drawScreenCell(g, d, ctx, c);
        }
        if (zoomed) g.setRenderHint(QPainter::SmoothPixmapTransform, false);
        g.drawImage(QPointF(0, 0), *layers.above);
        return;
    }
    const QRect screenClip(0, 0, 5000, 5000);
    if (layers.textSnapshot && layers.below) {
        g.drawImage(QPointF(0, 0), *layers.below);
        drawTextItems(g, d, screenClip);
        return;
    }
    drawScreenBackground(g, d, layers);
    if (cells)
        for (const CImgRect& c : *cells)
            drawScreenCell(g, d, ctx, c);
    drawTextItems(g, d, screenClip);
}

namespace {

QImage newLayer(QSize size, bool opaque) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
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
    ScreenSnapshots s{newLayer(size, true), newLayer(size, false)};
    const CellList* cells = d.currentCells();
    const CellDrawContext ctx = screenCellContext(d, layers);
    {
        QPainter g(&s.below);
        g.setRenderHints(kQuality);
        drawScreenBackground(g, d, layers);
        if (cells) {
            const int n = int(cells->size());
            if (d.style == CollageStyle::Grid) {
                for (const CImgRect& c : *cells)
                    drawCellShadow(g, c, ctx, d.shadowColor);
                for (int i = 0; i < n; ++i)
                    if (i != cell) drawCellOnScreen(g, (*cells)[i], ctx);
            } else {
                for (int i = 0; i < std::min(cell, n); ++i)
                    drawScreenCell(g, d, ctx, (*cells)[i]);
            }
        }
    }
    QPainter g(&s.above);
    g.setRenderHints(kQuality);
    if (cells && d.style != CollageStyle::Grid)
        for (int i = std::max(cell + 1, 0); i < int(cells->size()); ++i)
            drawScreenCell(g, d, ctx, (*cells)[i]);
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
        for (const CImgRect& c : *cells)
            drawScreenCell(g, d, ctx, c);
    return below;
}

} // namespace tessaly
