// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/caption.h"

#include "model/draw_context.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessaly {

QFont Caption::font() const {
    // Font matching substitutes: "Arial" finds its metric twin, an unknown family the default one.
    QFont f(fontName);
    if (fontSize > 0) f.setPixelSize(fontSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeout);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void Caption::fitToText() {
    if (text.isEmpty()) return;
    QRectF ink;
    bool any = false;
    if (fontSize > 0) {
        // Each line at its natural width: no wrapping while measuring. One line's outline at a
        // time, so a long caption never holds the outline of all its glyphs at once.
        const QFont f = font();
        const QFontMetricsF m(f);
        const QStringList lines = text.split(QLatin1Char('\n'));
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
    // A large font's line height reaches past its ink; the box still holds every line.
    const QSizeF need = textExtent();
    width = std::max(width, float(need.width()));
    height = std::max(height, float(need.height()));
}

QSizeF Caption::textExtent() const {
    if (fontSize <= 0 || text.isEmpty()) return QSizeF(0, 0);
    const QFontMetricsF m(font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Lines are laid out from the top, a line spacing apart: each must fit whole, by its
    // advance (alignment places it by that) and by its ink (an italic leans out, a descender
    // hangs below the baseline).
    double w = 0, h = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF ink = m.tightBoundingRect(lines[i]);
        w = std::max({w, m.horizontalAdvance(lines[i]), ink.right()});
        h = std::max(h, i * m.lineSpacing() + m.ascent() + std::max(ink.bottom(), 0.0));
    }
    // The shadow lies its offset / 0.65 further in box units (see the text painter); a pixel
    // more on each side absorbs rounding between screen and page resolutions.
    return QSizeF(std::ceil(w + shadowOffsetX / 0.65) + 2, std::ceil(h + shadowOffsetY / 0.65) + 2);
}

QRectF Caption::heldBox(QSizeF page) const {
    const QSizeF need = textExtent();
    // One side at a time: grown about the centre, then no larger than the page and onto it.
    const auto hold = [](double pos, double side, double needed, double room) {
        double next = std::max(side, needed);
        pos += (side - next) / 2;
        if (room > 0 && next > room) {
            next = room;
            pos = std::clamp(pos + (std::max(side, needed) - next) / 2, 0.0, room - next);
        }
        return std::pair(pos, next);
    };
    const auto [left, w] = hold(x, width, need.width(), page.width());
    const auto [top, h] = hold(y, height, need.height(), page.height());
    return QRectF(left, top, w, h);
}

void Caption::holdText(QSizeF page) {
    const QRectF b = heldBox(page);
    if (b == box()) return;
    x = float(b.x());
    y = float(b.y());
    width = float(b.width());
    height = float(b.height());
}

double Caption::textScale() const {
    const QSizeF need = textExtent();
    if (need.isEmpty() || width <= 0 || height <= 0) return 1;
    return std::min({1.0, width / need.width(), height / need.height()});
}

QRect Caption::boundingSquare() const {
    const int s = int(std::sqrt(double(width) * width + double(height) * height) + 2);
    const int cx = int(width * 0.5 + x);
    const int cy = int(height * 0.5 + y);
    return QRect(cx - s / 2, cy - s / 2, s, s);
}

bool Caption::contains(QPoint p) const {
    const QTransform t = rotateAbout(QTransform(), rotation, x + width * 0.5, y + height * 0.5);
    bool invertible = false;
    const QPointF q = t.inverted(&invertible).map(QPointF(p));
    return invertible && box().contains(q);
}

} // namespace tessaly
