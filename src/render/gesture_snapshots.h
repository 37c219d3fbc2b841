// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <optional>

#include "model/collage_document.h"
#include "render/screen_pass.h"

namespace tessaly {

// The screen layers of one gesture: everything but the moving cell drawn once below and above
// it (a drag), or the page with its cells under the moving captions (a caption drag), so that
// each step repaints only the live part.
class GestureSnapshots {
public:
    // Draws the layers around `cell` from `layers` at the document's client size.
    void beginDrag(const CollageDocument& d, const ScreenLayers& layers, int cell);
    void beginText(const CollageDocument& d, const ScreenLayers& layers);
    void end();

    bool dragging() const { return dragActive; }
    bool movingText() const { return textActive; }
    std::optional<int> liveCell() const { return live; }
    // Hands the screen pass the layers and the live cell's sprite.
    void addTo(ScreenLayers& layers) const;

private:
    bool dragActive = false;
    bool textActive = false;
    std::optional<int> live;
    QImage below;
    QImage above;
    // The moving cell as the last step drew it.
    mutable LiveCellSprite sprite;
};

} // namespace tessaly
