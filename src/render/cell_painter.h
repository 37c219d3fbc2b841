// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QRgb>
#include <QSizeF>

#include "model/cell.h"
#include "model/draw_context.h"
#include "render/cell_pictures.h"
#include "render/cell_resampler.h"

#include <optional>

namespace tessaly {

// The soft drop shadow under a cell, as far as the context's offsets reach.
void drawCellShadow(QPainter& g, const Cell& c, const CellDrawContext& ctx, QRgb color);
// The frame around a cell (the Free styles).
void drawCellFrame(QPainter& g, const Cell& c, const CellDrawContext& ctx, QRgb color);
// A cell on screen, from its picture; without one, its empty look.
void drawCellOnScreen(QPainter& g, const Cell& c, const CellDrawContext& ctx, const CellPicture* picture);
// What the three above may touch on screen (canvas pixels): a moved cell repaints only this,
// where it was and where it is.
QRect screenCellBounds(const Cell& c, const CellDrawContext& ctx, const CellPicture* picture);
// A cell at full size: `fullPhoto` is the photo decoded at no less than the size it is drawn
// at, or already drawn into its page pixels (placeOnPage); when it is null the working copy
// stands in. The photo is placed exactly as the screen picture places it.
// A photo drawn into its pixels lands through `placedToDevice` (a band of the page shifts it).
void drawCellFullSize(QPainter& g, const Cell& c, const CellDrawContext& ctx, QRgb frameColor,
                      const QImage& fullPhoto, const QTransform& placedToDevice = QTransform());
// Where the cell's photo lands on a painter with transform `target` when neither the cell nor
// the photo turns: the photo's rectangle and the cell's, in the painter's pixels.
std::optional<AxisPlacement> axisPlacement(const Cell& c, const CellDrawContext& ctx,
                                           const QTransform& target);
// The photo resampled into its page pixels (resampleOntoPageFast; resampleOntoPage when
// `exact`), marked so that drawCellFullSize copies it as it is. The photo itself where nothing
// of it shows.
QImage placeOnPage(const QImage& photo, const AxisPlacement& placement, bool exact = false);
bool isPlacedOnPage(const QImage& image);

// False for a cell too thin to show any of its photo (under 1/256 of a pixel across or down
// at full size): its photo is neither resampled nor drawn, whatever the scale.
bool drawsPhoto(const Cell& c, const CellDrawContext& ctx);

// Size in target pixels at which drawCellFullSize draws the whole photo.
QSizeF fullSizeDrawExtent(const Cell& c, const CellDrawContext& ctx);

} // namespace tessaly
