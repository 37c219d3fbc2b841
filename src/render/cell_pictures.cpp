// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/cell_pictures.h"

#include <QPainter>

#include <tuple>

namespace tessaly {

namespace {

int trunc(double v) {
    return static_cast<int>(v);
}

// The picture pixels (cell units from the cell's corner) that can show on the screen.
QRect visiblePicturePart(const Cell& c, const CellDrawContext& ctx) {
    const int w = trunc(c.width);
    const int h = trunc(c.height);
    const QRect whole(0, 0, w, h);
    if (!ctx.screenArea) return whole;
    if (ctx.screenArea->isEmpty()) return {};
    // Picture pixels to the screen as drawCellOnScreen maps them; a Grid cell never turns.
    QTransform toScreen =
        QTransform::fromScale(c.width / w, c.height / h) * QTransform::fromTranslate(c.x, c.y);
    if (!c.cropToCell) toScreen = toScreen * c.cellTransform(QTransform());
    bool invertible = false;
    const QTransform toPicture = toScreen.inverted(&invertible);
    if (!invertible) return {};
    // A margin of two pixels keeps smooth scaling from sampling past the picture's edge.
    const QRect seen = toPicture.mapRect(QRectF(*ctx.screenArea)).toAlignedRect().adjusted(-2, -2, 2, 2);
    return seen.intersected(whole);
}

// What the picture's pixels depend on besides the cell's size and place.
auto pictureKey(const Cell& c) {
    return std::make_tuple(c.path, c.image.cacheKey(), c.imageWidth, c.imageHeight, c.cropToCell,
                           c.sourceRect, c.drawOffsetX, c.drawOffsetY, c.drawRect, c.pictureRotation,
                           c.pictureRotationDelta);
}

auto placeKey(const Cell& c) {
    return std::make_tuple(c.x, c.y, c.width, c.height, c.rotation, c.rotationDelta);
}

} // namespace

CellPicture drawCellPicture(const Cell& c, const CellDrawContext& ctx) {
    CellPicture out;
    const int w = trunc(c.width);
    const int h = trunc(c.height);
    if (w <= 0 || h <= 0) return out;
    const QRect part = visiblePicturePart(c, ctx);
    if (part.isEmpty()) return out;
    QImage& pic = out.image;
    pic = QImage(part.size(), QImage::Format_ARGB32_Premultiplied);
    if (pic.isNull()) return out;
    out.area = QRectF(double(part.x()) / w, double(part.y()) / h, double(part.width()) / w,
                      double(part.height()) / h);
    const QTransform shift = QTransform::fromTranslate(-part.x(), -part.y());
    pic.fill(Qt::transparent);

    if (c.cropToCell) {
        pic.fill(QColor::fromRgba(kEmptyCellGrey));
        if (c.image.isNull()) return out;
    } else if (ctx.frameOrShadowActive()) {
        pic.fill(QColor::fromRgba(kEmptyCellGrey));
        if (c.image.isNull()) return out;
    } else if (c.image.isNull()) {
        QPainter p(&pic);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(shift);
        // The outline lies inside the cell: a 2-pixel pen centred one pixel in.
        p.setPen(QPen(QColor::fromRgba(kOutlineColor), kOutlineWidth));
        p.drawRect(QRectF(1, 1, c.width - 1 - kOutlineWidth, c.height - 1 - kOutlineWidth));
        return out;
    }

    QPainter p(&pic);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QTransform t = rotateAbout(QTransform::fromTranslate(-c.drawOffsetX, -c.drawOffsetY),
                                     c.pictureRotation + c.pictureRotationDelta, c.drawRect.width() / 2,
                                     c.drawRect.height() / 2);
    p.setTransform(t * shift);
    p.drawImage(c.drawRect, c.image, QRectF(0, 0, c.imageWidth, c.imageHeight));
    return out;
}

bool CellPictures::stillShows(const Entry& e, const Cell& c, const CellDrawContext& ctx) {
    const Cell& was = e.drawnFrom;
    if (pictureKey(was) != pictureKey(c)) return false;
    if (!c.cropToCell && e.framed != ctx.frameOrShadowActive()) return false;
    // An empty cell's outline is drawn at its size; a picture of part of a cell shows the
    // wrong part once the cell moves.
    const bool partial = e.picture.image.isNull() || e.picture.area != QRectF(0, 0, 1, 1);
    if (partial || c.image.isNull()) return placeKey(was) == placeKey(c);
    return true;
}

const CellPicture& CellPictures::draw(CollageStyle style, int index, const Cell& c,
                                      const CellDrawContext& ctx) {
    Entry& e = entries[{style, index}];
    e.picture = drawCellPicture(c, ctx);
    e.drawnFrom = c;
    e.framed = ctx.frameOrShadowActive();
    return e.picture;
}

void CellPictures::drawAll(const CollageDocument& d, CollageStyle style, const CellDrawContext& ctx) {
    if (const CellList* cells = d.cellsOf(style))
        for (int i = 0; i < int(cells->size()); ++i)
            draw(style, i, (*cells)[i], ctx);
}

void CellPictures::refresh(const CollageDocument& d, CollageStyle style, const CellDrawContext& ctx) {
    const CellList* cells = d.cellsOf(style);
    const int n = cells ? int(cells->size()) : 0;
    for (auto it = entries.lower_bound({style, n}); it != entries.end() && it->first.first == style;)
        it = entries.erase(it);
    for (int i = 0; i < n; ++i)
        if (!find(style, i, (*cells)[i], ctx)) draw(style, i, (*cells)[i], ctx);
}

const CellPicture* CellPictures::find(CollageStyle style, int index, const Cell& c,
                                      const CellDrawContext& ctx) const {
    const auto it = entries.find({style, index});
    if (it == entries.end() || !stillShows(it->second, c, ctx)) return nullptr;
    return &it->second.picture;
}

} // namespace tessaly
