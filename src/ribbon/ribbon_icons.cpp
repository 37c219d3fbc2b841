// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/ribbon_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace tessaly {

namespace {

// Colours shared by the glyphs: one for lines, one for accent fills, one for photo fills.
const QColor kInk(47, 84, 150);
const QColor kAccent(242, 148, 54);
const QColor kPhoto(120, 170, 220);

// Line widths grow with the picture so that a 2x icon looks like the 1x one, only finer.
double penWidth(const QRectF& r) {
    // A 52-pixel box gets 2-pixel lines; anything under 26 pixels stays at 1.
    return std::max(1.0, r.height() / 26);
}

void photoRect(QPainter& p, const QRectF& r) {
    // The frame is at most 1 pixel, and thinner for cells narrower than 4 pixels, so small cells
    // keep most of their fill.
    p.setPen(QPen(kInk, std::min(1.0, r.width() / 4)));
    p.setBrush(kPhoto);
    p.drawRect(r);
}

void drawHeart(QPainter& p, const QRectF& r) {
    QPainterPath path;
    const double w = r.width(), h = r.height();
    // Starts at the bottom point, curves up the left lobe to the notch at 28% of the height, then
    // down the right lobe. The control points lie outside the box so the lobes come out round.
    path.moveTo(r.left() + w / 2, r.top() + h * 0.95);
    path.cubicTo(r.left() - w * 0.1, r.top() + h * 0.5, r.left() + w * 0.15, r.top() - h * 0.1,
                 r.left() + w / 2, r.top() + h * 0.28);
    path.cubicTo(r.left() + w * 0.85, r.top() - h * 0.1, r.left() + w * 1.1, r.top() + h * 0.5,
                 r.left() + w / 2, r.top() + h * 0.95);
    p.setPen(QPen(kInk, penWidth(r)));
    p.setBrush(QColor(220, 80, 100));
    p.drawPath(path);
}

void drawLetter(QPainter& p, const QRectF& r, const QString& letter, bool bold, bool italic, bool underline,
                bool strike) {
    QFont f(QStringLiteral("Liberation Serif"));
    // Letters take 80% of the box height, truncated to whole pixels: a 20-pixel box gives 16.
    f.setPixelSize(int(r.height() * 0.8));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strike);
    p.setFont(f);
    p.setPen(kInk);
    p.setBrush(Qt::NoBrush);
    p.drawText(r, Qt::AlignCenter, letter);
}

// align 0 draws left-aligned lines, 1 centred, and any other value right-aligned; four lines sit
// at 20%, 40%, 60% and 80% of the height.
void drawAlign(QPainter& p, const QRectF& r, int align) {
    p.setPen(QPen(kInk, std::max(1.0, r.height() / 12)));
    const double lens[4] = {1.0, 0.6, 0.85, 0.5};
    for (int i = 0; i < 4; ++i) {
        const double y = r.top() + r.height() * (0.2 + 0.2 * i);
        const double len = r.width() * lens[i];
        const double x = align == 0 ? r.left() : align == 1 ? r.center().x() - len / 2 : r.right() - len;
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
}

void drawArrow(QPainter& p, const QRectF& r, bool upward, bool toEnd) {
    const double u = r.height() / 13; // one unit of the 13-pixel design
    // Pen width is 1.6 units with a floor of 1 pixel: a 13-pixel box gets 1.6, and a 6-pixel box
    // gets 1.
    p.setPen(QPen(kInk, 2 * std::max(0.5, u * 0.8), Qt::SolidLine, Qt::RoundCap));
    const double cx = r.center().x();
    // Tip and tail stay 2 units in from the ends. d points from the tip back along the shaft, so
    // each head stroke runs 4 units sideways and 5 back.
    const double tip = upward ? r.top() + 2 * u : r.bottom() - 2 * u;
    const double tail = upward ? r.bottom() - 2 * u : r.top() + 2 * u;
    const double d = (upward ? 5 : -5) * u;
    p.drawLine(QPointF(cx, tip), QPointF(cx, tail));
    p.drawLine(QPointF(cx, tip), QPointF(cx - 4 * u, tip + d));
    p.drawLine(QPointF(cx, tip), QPointF(cx + 4 * u, tip + d));
    if (toEnd)
        p.drawLine(QPointF(r.left() + 2 * u, tip - d / 2.5), QPointF(r.right() - 2 * u, tip - d / 2.5));
}

// Names not listed draw nothing. The cell() arguments are fractions of the box, so each glyph
// scales with it.
void drawGlyph(QPainter& p, const QString& name, const QRectF& r) {
    const double w = r.width(), h = r.height();
    auto cell = [&](double x, double y, double cw, double ch) {
        photoRect(p, QRectF(r.left() + x * w, r.top() + y * h, cw * w, ch * h));
    };
    if (name == "grid") {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                cell(0.06 + j * 0.31, 0.06 + i * 0.31, 0.26, 0.26);
    } else if (name == "classic") {
        cell(0.05, 0.05, 0.55, 0.4);
        cell(0.65, 0.05, 0.3, 0.6);
        cell(0.05, 0.5, 0.25, 0.45);
        cell(0.35, 0.5, 0.25, 0.45);
        cell(0.65, 0.7, 0.3, 0.25);
    } else if (name == "free" || name == "shuffle") {
        const double angles[3] = {-15, 10, 25};
        for (int i = 0; i < 3; ++i) {
            p.save();
            p.translate(r.left() + w * (0.3 + 0.2 * i), r.top() + h * (0.35 + 0.15 * (i % 2)));
            p.rotate(angles[i]);
            photoRect(p, QRectF(-w * 0.22, -h * 0.16, w * 0.44, h * 0.32));
            p.restore();
        }
        // shuffle adds an upward arrow over the left 35% of the box.
        if (name == "shuffle") drawArrow(p, QRectF(r.left(), r.top(), w * 0.35, h), true, false);
    } else if (name == "fit") {
        // Whole photos of different shapes filling the square edge to edge.
        cell(0.05, 0.05, 0.55, 0.36);
        cell(0.65, 0.05, 0.3, 0.42);
        cell(0.05, 0.46, 0.26, 0.49);
        cell(0.36, 0.46, 0.24, 0.49);
        cell(0.65, 0.52, 0.3, 0.43);
    } else if (name == "circular") {
        for (int i = 0; i < 8; ++i) {
            // Eight cells every 45 degrees on a ring of radius 0.35 around the centre, then one
            // more in the middle.
            const double a = i * 3.14159 / 4;
            cell(0.4 + 0.35 * std::cos(a), 0.4 + 0.35 * std::sin(a), 0.18, 0.18);
        }
        cell(0.4, 0.4, 0.2, 0.2);
    } else if (name == "heart") {
        drawHeart(p, r.adjusted(w * 0.08, h * 0.1, -w * 0.08, -h * 0.05));
    } else if (name == "fill") {
        cell(0.05, 0.05, 0.4, 0.4);
        cell(0.55, 0.05, 0.4, 0.4);
        cell(0.05, 0.55, 0.4, 0.4);
        p.setBrush(kAccent);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(r.left() + w * 0.55, r.top() + h * 0.55, w * 0.4, h * 0.4));
    } else if (name == "image" || name == "wallpaper" || name == "preview" || name == "save") {
        photoRect(p, r.adjusted(w * 0.08, h * 0.15, -w * 0.08, -h * 0.15));
        QPainterPath hill;
        hill.moveTo(r.left() + w * 0.1, r.bottom() - h * 0.17);
        hill.lineTo(r.left() + w * 0.4, r.top() + h * 0.45);
        hill.lineTo(r.left() + w * 0.6, r.top() + h * 0.65);
        hill.lineTo(r.left() + w * 0.9, r.bottom() - h * 0.17);
        p.setBrush(QColor(90, 150, 80));
        p.drawPath(hill);
        // save adds a downward arrow with an end bar over the right half.
        if (name == "save") drawArrow(p, r.adjusted(w * 0.5, 0, 0, 0), false, true);
    } else if (name == "turn") {
        // A portrait page and the same page lying on its side.
        photoRect(p, QRectF(r.left() + w * 0.08, r.top() + h * 0.05, w * 0.42, h * 0.6));
        photoRect(p, QRectF(r.left() + w * 0.35, r.top() + h * 0.55, w * 0.6, h * 0.4));
    } else if (name == "pattern") {
        // A 4 by 4 checkerboard alternating the accent and photo fills.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                p.setPen(Qt::NoPen);
                p.setBrush((i + j) % 2 ? kPhoto : kAccent);
                p.drawRect(QRectF(r.left() + j * w / 4, r.top() + i * h / 4, w / 4, h / 4));
            }
    } else if (name == "add" || name == "addtext" || name == "delete" || name == "deltext") {
        // Names ending in "text" draw a bold A instead of the photo. Either way the mark sits in
        // the lower-right corner.
        if (name.endsWith("text"))
            drawLetter(p, r.adjusted(0, 0, -w * 0.3, 0), QStringLiteral("A"), true, false, false, false);
        else
            photoRect(p, r.adjusted(w * 0.05, h * 0.15, -w * 0.3, -h * 0.3));
        // The mark's stroke is a tenth of the width, never under 2 pixels.
        p.setPen(
            QPen(name.startsWith("add") ? QColor(40, 150, 60) : QColor(200, 40, 40), std::max(2.0, w / 10)));
        const QPointF c(r.right() - w * 0.22, r.bottom() - h * 0.22);
        p.drawLine(c - QPointF(w * 0.15, 0), c + QPointF(w * 0.15, 0));
        // Both marks draw the horizontal stroke; only add draws the vertical one, making a plus
        // instead of a minus.
        if (name.startsWith("add")) p.drawLine(c - QPointF(0, h * 0.15), c + QPointF(0, h * 0.15));
    } else if (name == "up" || name == "top" || name == "down" || name == "bottom") {
        drawArrow(p, r, name == "up" || name == "top", name == "top" || name == "bottom");
    } else if (name == "bold") {
        drawLetter(p, r, "B", true, false, false, false);
    } else if (name == "italic") {
        drawLetter(p, r, "I", false, true, false, false);
    } else if (name == "underline") {
        drawLetter(p, r, "U", false, false, true, false);
    } else if (name == "strikeout") {
        drawLetter(p, r, "S", false, false, false, true);
    } else if (name.startsWith("align")) {
        // alignleft maps to 0, aligncenter to 1, and any other name starting with align to
        // right-aligned lines; the lines are inset by an eighth on each side.
        drawAlign(p, r.adjusted(w / 8, h / 8, -w / 8, -h / 8),
                  name == "alignleft"     ? 0
                  : name == "aligncenter" ? 1
                                          : 2);
    } else if (name == "app") {
        cell(0.1, 0.1, 0.35, 0.35);
        cell(0.55, 0.1, 0.35, 0.5);
        cell(0.1, 0.55, 0.35, 0.35);
        cell(0.55, 0.7, 0.35, 0.2);
    }
}

// Draws its picture at whatever size and pixel ratio it is asked for, so icons stay sharp at
// any scale instead of being a fixed pixmap blown up.
class PaintedIconEngine : public QIconEngine {
public:
    explicit PaintedIconEngine(std::function<void(QPainter&, const QRectF&)> draw)
        : draw(std::move(draw)) {}

    // Apart from the disabled case, the picture is drawn straight onto the caller's painter; save
    // and restore give the caller back its pen, brush and hints unchanged.
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        if (mode == QIcon::Disabled) {
            // Drawn faded; a pixmap keeps the pieces from adding up their own transparency.
            const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
            p->drawPixmap(rect, renderPixmap(rect.size(), dpr, mode));
            return;
        }
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        draw(*p, QRectF(rect));
        p->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // Plain pixmap requests render at ratio 1.
        return renderPixmap(size, 1.0, mode);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        // `size` is already in device pixels here.
        QPixmap pm = renderPixmap(size, 1.0, mode);
        // Tagging the pixmap with the scale lays it out at size / scale: 64 device pixels at scale
        // 2 cover 32 logical pixels.
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    // The clone gets a copy of the drawing function, so it draws the same picture.
    QIconEngine* clone() const override { return new PaintedIconEngine(draw); }

private:
    QPixmap renderPixmap(const QSize& size, qreal dpr, QIcon::Mode mode) const {
        // The backing store is size × dpr device pixels while drawing uses the logical size: size
        // 16 at dpr 2 gives 32 pixels, and the glyph is drawn into a 16-unit rect.
        QPixmap pm(size * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Disabled icons are drawn at 35% opacity.
        if (mode == QIcon::Disabled) p.setOpacity(0.35);
        draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
        return pm;
    }

    std::function<void(QPainter&, const QRectF&)> draw;
};

} // namespace

QIcon ribbonIcon(const QString& name, bool on) {
    return QIcon(new PaintedIconEngine([name, on](QPainter& p, const QRectF& box) {
        // The glyph area is the largest square centred in the box: a 40 by 32 box gives a 32-pixel
        // square running from x + 4 to x + 36.
        const double side = std::min(box.width(), box.height());
        const QRectF r(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        // on draws a rounded highlight behind the glyph, inset half a pixel so its 1-pixel border
        // falls on whole pixels.
        if (on) {
            p.setPen(QPen(QColor(194, 118, 43), 1));
            p.setBrush(QColor(255, 214, 140));
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        }
        // The glyph is inset by 10% of the side all round: a 32-pixel square leaves 25.6 for it.
        drawGlyph(p, name, r.adjusted(side * 0.1, side * 0.1, -side * 0.1, -side * 0.1));
    }));
}

// Fills the whole box with the colour under a 1-pixel border, at any size.
QIcon colorSwatchIcon(QColor color) {
    return QIcon(new PaintedIconEngine([color](QPainter& p, const QRectF& r) {
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.setBrush(color);
        // The half-pixel inset keeps the 1-pixel border inside the box and on whole pixels.
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }));
}

} // namespace tessaly
