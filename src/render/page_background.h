// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "render/screen_pass.h"

namespace tessaly {

// The page's picture as the screen shows it: stretched over the client area (made once per
// size, never blurred by stretching a smaller copy) or a pattern repeated at its own size.
class PageBackground {
public:
    // The picture at `path` (none: the last stretched copy is kept until one is named), for a
    // client area of `client` pixels. `onScreen` false (no screen to show it): nothing is made.
    void show(const QString& path, bool tiled, QSize client, bool onScreen);
    // The client area changed: a stretched picture is made again at the new size.
    void followSize(const QString& path, bool tiled, QSize client, bool onScreen);
    // Whether the picture a document names is ready to draw.
    bool isReady(bool tiled) const { return tiled ? !pattern.isNull() : !stretched.isNull(); }
    void addTo(ScreenLayers& layers) const;

private:
    void stretch(const QString& path, QSize client, bool onScreen);

    QImage stretched;
    QImage pattern;
};

} // namespace tessaly
