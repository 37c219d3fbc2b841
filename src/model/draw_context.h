// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QTransform>

#include <optional>

namespace tessaly {

// Values every cell draws with. Each drawing pass builds its own copy and hands it down,
// so a full-size export on a worker thread never disturbs a screen paint.
struct CellDrawContext {
    int frameWidth = 2;
    bool frameOn = true;
    bool shadowOn = false;
    int shadowDx = 5;
    int shadowDy = 5;
    double scaleX = 1.0;
    double scaleY = 1.0;
    int originX = 0;
    int originY = 0;
    // The client area the screen shows, where cell caches may reach: a cache holds only the part
    // of its cell that can show there. Unset, a cache covers the whole cell; set but empty, nothing
    // is shown on a screen and no cache is made.
    std::optional<QRect> screenArea;
    // A new photo's crop keeps its faces or subject; off, every crop is centred.
    bool smartFraming = true;

    bool shadowActive() const { return shadowOn && (shadowDx != 0 || shadowDy != 0); }
    bool frameOrShadowActive() const { return shadowActive() || (frameOn && frameWidth != 0); }

    // Points are scaled to page pixels first, then moved by the origin.
    QTransform pageTransform() const {
        return QTransform::fromScale(scaleX, scaleY) * QTransform::fromTranslate(originX, originY);
    }
};

// Rotation by `degrees` (clockwise on screen) about (cx, cy), applied before `outer`.
inline QTransform rotateAbout(const QTransform& outer, double degrees, double cx, double cy) {
    QTransform r;
    r.translate(cx, cy);
    r.rotate(degrees);
    r.translate(-cx, -cy);
    return r * outer;
}

} // namespace tessaly
