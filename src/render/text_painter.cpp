// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/text_painter.h"

#include "model/draw_context.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

int alignFlag(int alignment) {
    switch (alignment) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Lines from the top, each whole: the box is always held large enough for its longest line,
// so nothing wraps and no line is pushed out of the box.
int layoutFlags(const Caption& item) {
    return Qt::AlignTop | Qt::TextDontClip | alignFlag(item.alignment);
}

QColor color(QRgb c) {
    return QColor::fromRgba(c);
}

// The shadow is drawn at 65 % into a small bitmap and stretched back over the box, which makes
// it soft. The bitmap holds only the part of the box that can show in `visibleArea` (device
// pixels), and never more pixels than the device gives that part, so a huge caption on a small
// page costs what the page shows.
void drawShadow(QPainter& g, const Caption& item, const QRect& visibleArea, const QFont& font,
                const QString& text) {
    const QTransform& world = g.transform();
    const double kx = std::min(0.65, std::hypot(world.m11(), world.m12()));
    const double ky = std::min(0.65, std::hypot(world.m21(), world.m22()));
    // The whole bitmap's size, in whole pixels as doubles: a huge box must not overflow an int.
    const double fullW = std::floor(item.width * kx);
    const double fullH = std::floor(item.height * ky);
    if (!(fullW >= 1 && fullH >= 1) || visibleArea.isEmpty()) return;
    bool invertible = false;
    const QTransform toItem = world.inverted(&invertible);
    if (!invertible) return;
    // Bitmap pixels stretch over the box as a whole: pixel u starts at box x u * width / fullW.
    const double unitX = item.width / fullW;
    const double unitY = item.height / fullH;
    const QRectF seen = toItem.mapRect(QRectF(visibleArea)).translated(-item.x, -item.y);
    const double u0 = std::clamp(std::floor(seen.left() / unitX) - 2, 0.0, fullW);
    const double u1 = std::clamp(std::ceil(seen.right() / unitX) + 2, 0.0, fullW);
    const double v0 = std::clamp(std::floor(seen.top() / unitY) - 2, 0.0, fullH);
    const double v1 = std::clamp(std::ceil(seen.bottom() / unitY) + 2, 0.0, fullH);
    if (u1 <= u0 || v1 <= v0) return;
    QImage shadow(int(u1 - u0), int(v1 - v0), QImage::Format_ARGB32_Premultiplied);
    if (shadow.isNull()) return;
    shadow.fill(Qt::transparent);
    QPainter s(&shadow);
    s.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // The offsets are bitmap pixels at 65 %: the same distance in box units at any resolution.
    s.setTransform(
        QTransform::fromScale(kx, ky) *
        QTransform::fromTranslate(item.shadowOffsetX * kx / 0.65 - u0, item.shadowOffsetY * ky / 0.65 - v0));
    s.setFont(font);
    s.setPen(color(item.shadowColor));
    s.drawText(QRectF(0, 0, item.width, item.height), layoutFlags(item), text);
    s.end();
    g.drawImage(
        QRectF(item.x + u0 * unitX, item.y + v0 * unitY, shadow.width() * unitX, shadow.height() * unitY),
        shadow, QRectF(shadow.rect()));
}

// Qt's glyph rasteriser fails on glyphs scaled to a fraction of a pixel or squeezed thousands
// of times one way (a 30000 x 2 page): such text cannot be read anyway, so it is not drawn.
bool glyphsDrawable(const QFont& font, const QTransform& world) {
    // The most and the least the transform stretches any direction (its singular values), so
    // that a turned caption is measured as it lands.
    const double a = world.m11(), b = world.m12(), c = world.m21(), d = world.m22();
    const double sum = a * a + b * b + c * c + d * d;
    const double det = std::abs(a * d - b * c);
    const double most = std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
    const double least = most > 0 ? det / most : 0;
    const double height = QFontMetricsF(font).height();
    if (!(least > 0 && std::isfinite(most) && height > 0)) return false;
    constexpr double kSmallestGlyph = 0.5;
    constexpr double kMostSqueeze = 16.0;
    return height * least >= kSmallestGlyph && most / least <= kMostSqueeze;
}

} // namespace

void drawTextItem(QPainter& g, const Caption& stored, const TextDrawContext& ctx, int offsetX, int offsetY,
                  double scaleX, double scaleY) {
    // A box saved too small for its text (an older project, a font that fell back to a wider
    // one) is drawn grown about its centre, so every line shows everywhere the page is drawn.
    Caption item = stored;
    item.holdText(ctx.page);
    // A caption larger than the page is drawn smaller about its box's centre, laid out in a box
    // its full size, so that no line or character is cut at the page's edge.
    const double k = item.textScale();
    const QPointF middle = item.box().center();
    if (k < 1) {
        item.width = float(item.width / k);
        item.height = float(item.height / k);
        item.x = float(middle.x() - item.width / 2.0);
        item.y = float(middle.y() - item.height / 2.0);
    }
    g.save();
    g.setClipRect(ctx.clip, Qt::IntersectClip);
    // What can show, in device pixels: the clip within the target.
    QRect visibleArea = g.transform().mapRect(g.clipBoundingRect()).toAlignedRect();
    if (g.device()) visibleArea &= QRect(0, 0, g.device()->width(), g.device()->height());
    const QTransform page =
        QTransform::fromScale(scaleX, scaleY) * QTransform::fromTranslate(offsetX, offsetY);
    QTransform world = rotateAbout(page, item.rotation + item.rotationDelta, middle.x(), middle.y());
    if (k < 1)
        world = QTransform::fromTranslate(-middle.x(), -middle.y()) * QTransform::fromScale(k, k) *
                QTransform::fromTranslate(middle.x(), middle.y()) * world;
    g.setTransform(world, true);
    const QRectF box = item.box();

    if (ctx.backgroundEnabled)
        g.fillRect(box, QColor(qRed(item.backColor), qGreen(item.backColor), qBlue(item.backColor),
                               item.backOpacity));

    const QString& text = item.text;
    const QFont font = item.font();
    const bool drawable = item.fontSize > 0 && !item.text.isEmpty() && item.width > 0 && item.height > 0 &&
                          glyphsDrawable(font, g.transform());
    if (drawable && ctx.shadowEnabled && (item.shadowOffsetX > 0 || item.shadowOffsetY > 0))
        drawShadow(g, item, visibleArea, font, text);
    if (drawable) {
        g.setFont(font);
        g.setPen(color(item.textColor));
        g.drawText(box, layoutFlags(item), text);
    }
    g.restore();
}

} // namespace tessaly
