// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "model/caption.h"
#include "model/collage_document.h"
#include "model/pending_photo.h"

namespace tessaly {

// A new collage as it is asked for, in one value: what the collage maker builds from its
// options through CollageSession::build, the same operations the editor's commands run.
struct CollageRequest {
    CollageStyle style = CollageStyle::Grid;
    std::optional<FreeShape> shape; // a Free collage arranged in this shape
    int rows = 4, cols = 5;         // Grid
    int count = 20;                 // Classic, Free and Fit
    int spacing = 5;
    QSize view;       // the client area the cells are laid out in
    QMargins margins; // left, top, right, bottom
    bool transparent = false;
    QRgb background = 0xFFFFFFFF;
    QString backgroundImage; // empty: the colour
    bool backgroundTiled = false;
    int cropTolerance = 0; // Fit: percent of a photo that may be cut off
    bool border = true;
    int borderWidth = 2;
    QRgb borderColor = 0xFFFFFFFF;
    bool shadow = false;
    QPoint shadowOffset{5, 5};
    QRgb shadowColor = 0xFF787878;
    bool smartFraming = true;
    std::optional<std::uint32_t> seed; // none: the time seeds the layouts that draw lots
    std::vector<PendingPhoto> photos;  // into the cells in order
    std::vector<Caption> captions;     // on top, in order, their boxes fitted to the text
    bool captionBoxes = false;         // the captions' background boxes are shown
};

} // namespace tessaly
