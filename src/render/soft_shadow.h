// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QRgb>

#include "model/geometry.h"

namespace tessaly {

// The alpha ramp of a soft shadow over a w x h texture: alpha 0 at the boundary rising to
// `alphaMax` at `ramp` (0..1) of the way from the boundary to the centre, flat inside that.
QImage softShadowTexture(int w, int h, QRgb color, double ramp, int alphaMax = 200);

// Fills the rounded rectangle `rect` (corner arcs of diameter `cornerDiameter`) with the soft
// shadow under the painter's current transform, with a texture sized to the device pixels.
void fillSoftShadow(QPainter& painter, const IntRect& rect, int cornerDiameter, QRgb color, double ramp);

} // namespace tessaly
