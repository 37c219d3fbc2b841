#include "render/screen_pass.h"

#include "render/cell_painter.h"
#include "render/page_painter.h"

namespace tessaly {

namespace {

constexpr QPainter::RenderHints kQuality =
    QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing;

void drawScreenCell(QPainter& g, const CollageDocument& d, const CellDrawContext& ctx, const CImgRect& c) {
    drawCellShadow(g, c, ctx, d.shadowColor);
    if (d.style == CollageStyle::Free) drawCellFrame(g, c, ctx, d.borderColor);
    drawCellOnScreen(g, c, ctx);
}

void drawScreenBackground(QPainter& g, const CollageDocument& d, const ScreenLayers& layers) {
    const QRectF area(0, 0, d.clientWidth, d.clientHeight);
    if (d.transparent) {
        g.fillRect(area, QColor::fromRgba(kTransparentScreenGrey));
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
    CellDrawContext ctx = layers.cellContext;
    ctx.frameWidth = d.style == CollageStyle::Free ? d.borderWidth : 0;
    const CellList* cells = d.currentCells();

    if (layers.dragSnapshot && layers.below && layers.above) {
        g.drawImage(QPointF(0, 0), *layers.below);
        if (cells && layers.liveCell >= 0 && layers.liveCell < int(cells->size())) {
            const CImgRect& c = (*cells)[layers.liveCell];
            if (d.style == CollageStyle::Grid)
                drawCellOnScreen(g, c, ctx);
            else
                drawScreenCell(g, d, ctx, c);
        }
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

} // namespace tessaly
