#include "model/text_panel.h"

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

// Wrap at word boundaries inside the box, lines from the top, as the box lays text out.
int layoutFlags(const CTextPanel& item) {
    return Qt::TextWordWrap | Qt::AlignTop | alignFlag(item.alignment);
}

QColor color(QRgb c) {
    return QColor::fromRgba(c);
}

// The shadow is drawn at 65 % into a small bitmap and stretched back over the box, which makes
// it soft. The bitmap holds only the part of the box that can show in `visibleArea` (device
// pixels), and never more pixels than the device gives that part, so a huge caption on a small
// page costs what the page shows.
void drawShadow(QPainter& g, const CTextPanel& item, const QRect& visibleArea, const QFont& font,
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

} // namespace

QString displayText(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QFont CTextPanel::font() const {
    // Font matching substitutes: "Arial" finds its metric twin, an unknown family the default one.
    QFont f(fontName);
    if (fontSize > 0) f.setPixelSize(fontSize);
    f.setBold(bold != 0);
    f.setItalic(italic != 0);
    f.setUnderline(underline != 0);
    f.setStrikeOut(strikeout != 0);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void CTextPanel::fitToText() {
    if (text.isEmpty()) return;
    QRectF ink;
    bool any = false;
    if (fontSize > 0) {
        // Each line at its natural width: no wrapping while measuring. One line's outline at a
        // time, so a long caption never holds the outline of all its glyphs at once.
        const QFont f = font();
        const QFontMetricsF m(f);
        const QStringList lines = displayText(text).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            QPainterPath outline;
            outline.addText(0, m.ascent() + i * m.lineSpacing(), f, lines[i]);
            if (outline.isEmpty()) continue;
            ink = any ? ink.united(outline.boundingRect()) : outline.boundingRect();
            any = true;
        }
    }
    const bool none = !any || ink.isEmpty();
    width = float((none ? 0.0 : ink.width()) + 15 + shadowOffsetX);
    height = float((none ? 0.0 : ink.height()) + 15 + shadowOffsetY);
}

QRect CTextPanel::boundingSquare() const {
    const int s = int(std::sqrt(double(width) * width + double(height) * height) + 2);
    const int cx = int(width * 0.5 + x);
    const int cy = int(height * 0.5 + y);
    return QRect(cx - s / 2, cy - s / 2, s, s);
}

bool CTextPanel::contains(QPoint p) const {
    const QTransform t = rotateAbout(QTransform(), rotation, x + width * 0.5, y + height * 0.5);
    bool invertible = false;
    const QPointF q = t.inverted(&invertible).map(QPointF(p));
    return invertible && box().contains(q);
}

void drawTextItem(QPainter& g, const CTextPanel& item, const TextDrawContext& ctx, int offsetX, int offsetY,
                  double scaleX, double scaleY) {
    g.save();
    g.setClipRect(ctx.clip, Qt::IntersectClip);
    // What can show, in device pixels: the clip within the target.
    QRect visibleArea = g.transform().mapRect(g.clipBoundingRect()).toAlignedRect();
    if (g.device()) visibleArea &= QRect(0, 0, g.device()->width(), g.device()->height());
    const QTransform page =
        QTransform::fromScale(scaleX, scaleY) * QTransform::fromTranslate(offsetX, offsetY);
    const QTransform world = rotateAbout(page, item.rotation + item.rotationDelta, item.x + item.width * 0.5,
                                         item.y + item.height * 0.5);
    g.setTransform(world, true);
    const QRectF box = item.box();

    if (ctx.backgroundEnabled)
        g.fillRect(box, QColor(qRed(item.backColor), qGreen(item.backColor), qBlue(item.backColor),
                               item.backOpacity));

    const bool drawable = item.fontSize > 0 && !item.text.isEmpty() && item.width > 0 && item.height > 0;
    const QString text = displayText(item.text);
    const QFont font = item.font();
    if (drawable && ctx.shadowEnabled && (item.shadowOffsetX > 0 || item.shadowOffsetY > 0))
        drawShadow(g, item, visibleArea, font, text);
    if (drawable) {
        g.setClipRect(box, Qt::IntersectClip);
        g.setFont(font);
        g.setPen(color(item.textColor));
        g.drawText(box, layoutFlags(item), text);
    }
    g.restore();
}

} // namespace tessaly
