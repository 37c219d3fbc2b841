#include "model/text_panel.h"

#include "model/draw_context.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tessaly {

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

} // namespace tessaly
