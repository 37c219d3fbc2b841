// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <algorithm>
#include <optional>

#include "model/draw_context.h"
#include "model/geometry.h"
#include "model/photo_focus.h"

namespace tessaly {

inline constexpr QRgb kEmptyCellGrey = 0xFFDEDEDE;
inline constexpr QRgb kOutlineColor = 0xFF787878;
inline constexpr double kOutlineWidth = 2.0;

// One photo cell: its rectangle on the page, the photo in it, how the photo is fitted, panned,
// zoomed and rotated. Its screen picture is render's (CellPictures).
class Cell {
public:
    float x = 0, y = 0, width = 0, height = 0;
    bool cropToCell = false;
    double rotation = 0;
    double rotationDelta = 0;
    double pictureRotationDelta = 0;
    int index = -1;
    QString path;
    QImage image; // shared working copy; null = none
    int imageWidth = 0, imageHeight = 0;
    IntBox pictureRect;
    IntBox sourceRect;
    int drawOffsetX = 0, drawOffsetY = 0;
    QRectF drawRect;
    double pictureRotation = 0;
    // What the photo's crop should keep; unset until the photo has been looked at.
    std::optional<PhotoFocus> focus;
    // The user panned or zoomed the photo: relayouts keep that framing and no look at the photo
    // moves it.
    bool userFramed = false;
    // Placed before its focus was known: the framing moves once when the focus arrives.
    bool awaitingFocus = false;

    QRectF rect() const { return QRectF(x, y, width, height); }
    // The same cell and photo framed alike; the working copy is named by its path and size.
    bool operator==(const Cell& o) const;
    // Moves the cell onto an integer rectangle (layouts place cells on whole pixels). Gaps
    // wider than a pane leave it empty rather than inside out.
    void place(const IntRect& r) {
        x = float(r.left);
        y = float(r.top);
        width = float(std::max(0, r.width()));
        height = float(std::max(0, r.height()));
    }
    QPointF center() const { return QPointF(x + width / 2.0, y + height / 2.0); }
    bool hasPhoto() const { return !path.isEmpty(); }

    // Takes a photo that is already loaded (shared working copy) and fits it; a new photo starts
    // with the automatic framing and waits for its focus unless it is given.
    void assignPhoto(const QString& newPath, const QImage& working, int w, int h, const CellDrawContext& ctx,
                     std::optional<PhotoFocus> knownFocus = std::nullopt);
    // Learns the photo's focus; a cell still waiting for it is reframed.
    void takeFocus(const PhotoFocus& f, const CellDrawContext& ctx);
    void clearPhoto();
    void refit(const CellDrawContext& ctx);
    void updateScale();

    IntRect pictureExtent() const;
    // The user's own framing: both mark the cell as framed by hand.
    void setPictureExtent(const IntRect& r);
    void panPicture(int u, int v, const IntRect& r);
    IntRect repaintRect(const CellDrawContext& ctx) const;

    // The cell's rotation about its centre on top of `outer`.
    QTransform cellTransform(const QTransform& outer) const;
    bool contains(QPointF p) const;

private:
    void fitToCell(const CellDrawContext& ctx);
    // The user's framing carried over to the cell's new shape: same centre, same zoom.
    IntBox keptUserCrop(const IntBox& was, const IntBox& cover) const;
};

} // namespace tessaly
