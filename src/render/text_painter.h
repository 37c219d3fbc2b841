// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QRect>
#include <QSizeF>

#include "model/caption.h"

namespace tessaly {

// What every text drawing of one pass shares: the two program-wide switches and the clip in
// target pixels. Each pass builds its own, so an export never disturbs a screen paint.
struct TextDrawContext {
    bool backgroundEnabled = false;
    bool shadowEnabled = true;
    QRect clip{0, 0, 5000, 5000};
    // The page in the items' units, from (0, 0): no box grows past it (empty: no limit).
    QSizeF page;
};

// Draws one item: scaled by (scaleX, scaleY) and moved by (offsetX, offsetY) on the target.
void drawTextItem(QPainter& g, const Caption& item, const TextDrawContext& ctx, int offsetX, int offsetY,
                  double scaleX, double scaleY);

} // namespace tessaly
