#pragma once

#include <QImage>
#include <QPainter>
#include <QRgb>
#include <QSizeF>

#include "model/draw_context.h"
#include "model/img_rect.h"

namespace tessaly {

// The soft drop shadow under a cell, as far as the context's offsets reach.
void drawCellShadow(QPainter& g, const CImgRect& c, const CellDrawContext& ctx, QRgb color);
// The frame around a cell (the Free styles).
void drawCellFrame(QPainter& g, const CImgRect& c, const CellDrawContext& ctx, QRgb color);
// A cell on screen, from its cached picture.
void drawCellOnScreen(QPainter& g, const CImgRect& c, const CellDrawContext& ctx);
// A cell at full size: `fullPhoto` is the photo decoded at no less than the size it is drawn
// at; when it is null the working copy stands in. The picture is placed exactly as the screen
// cache places it.
void drawCellFullSize(QPainter& g, const CImgRect& c, const CellDrawContext& ctx, QRgb frameColor,
                      const QImage& fullPhoto);
// Size in target pixels at which drawCellFullSize draws the whole photo.
QSizeF fullSizeDrawExtent(const CImgRect& c, const CellDrawContext& ctx);

} // namespace tessaly
