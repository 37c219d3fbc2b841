/*
 * Turns a text item's stored fields into a Qt font, a box size, a hit test and painted output.
 * displayText first converts the stored line breaks to plain newlines, and every measuring and
 * drawing step works on that converted text. fitToText sizes the box from the ink of the unwrapped
 * lines, while drawing wraps words inside the box. Both the hit test and the painting rotate about
 * the box centre. drawTextItem paints inside the context's clip in three layers: an optional
 * background, an optional soft shadow, then the text.
 */
#include "text/text_panel.h"

#include "model/draw_context.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>

#include <cmath>

namespace tessaly {

namespace {

// Maps the stored alignment number to a Qt flag: 1 centres, 2 right-aligns, and any other value,
// negative ones included, aligns left.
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

} // namespace

// CR LF must be replaced before lone CR, or each CR LF would turn into two newlines: "a\r\nb\rc"
// becomes "a\nb\nc".
QString displayText(const QString& text) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QFont CTextPanel::font() const {
    // Font matching substitutes: "Arial" finds its metric twin, an unknown family the default one.
    QFont f(fontName);
    // A size of zero or less keeps the font's default size.
    if (fontSize > 0) f.setPixelSize(fontSize);
    f.setBold(bold != 0);
    f.setItalic(italic != 0);
    f.setUnderline(underline != 0);
    f.setStrikeOut(strikeout != 0);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Empty text leaves width and height unchanged. A non-positive font size leaves the outline empty,
// so the box shrinks to the fixed 15 plus the shadow offsets.
void CTextPanel::fitToText() {
    if (text.isEmpty()) return;
    QPainterPath outline;
    if (fontSize > 0) {
        // Each line at its natural width: no wrapping while measuring.
        const QFont f = font();
        const QFontMetricsF m(f);
        const QStringList lines = displayText(text).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            outline.addText(0, m.ascent() + i * m.lineSpacing(), f, lines[i]);
    }
    // The ink rectangle is the glyph outlines' extent, not the advance widths, so spaces at a line
    // end add nothing.
    const QRectF ink = outline.boundingRect();
    const bool none = outline.isEmpty() || ink.isEmpty();
    width = float((none ? 0.0 : ink.width()) + 15 + shadowOffsetX);
    height = float((none ? 0.0 : ink.height()) + 15 + shadowOffsetY);
}

QRect CTextPanel::boundingSquare() const {
    // The side is the box diagonal plus 2, centred on the box centre, so the square holds the box
    // at any rotation. For example, width 30 and height 40 give a diagonal of 50 and a side of 52.
    const int s = int(std::sqrt(double(width) * width + double(height) * height) + 2);
    const int cx = int(width * 0.5 + x);
    const int cy = int(height * 0.5 + y);
    return QRect(cx - s / 2, cy - s / 2, s, s);
}

bool CTextPanel::contains(QPoint p) const {
    // The point is mapped back through the inverse of the rotation about the box centre and tested
    // against the unrotated box. A transform that cannot be inverted counts as a miss.
    const QTransform t = rotateAbout(QTransform(), rotation, x + width * 0.5, y + height * 0.5);
    bool invertible = false;
    const QPointF q = t.inverted(&invertible).map(QPointF(p));
    return invertible && box().contains(q);
}

void drawTextItem(QPainter& g, const CTextPanel& item, const TextDrawContext& ctx, int offsetX, int offsetY,
                  double scaleX, double scaleY) {
    // save and restore bracket both clip changes and the transform, so the caller's painter state
    // comes back unchanged.
    g.save();
    g.setClipRect(ctx.clip, Qt::IntersectClip);
    // Scaling is applied first and the offset after it, so offsetX and offsetY are in device
    // units, not page units.
    const QTransform page =
        QTransform::fromScale(scaleX, scaleY) * QTransform::fromTranslate(offsetX, offsetY);
    const QTransform world = rotateAbout(page, item.rotation + item.rotationDelta, item.x + item.width * 0.5,
                                         item.y + item.height * 0.5);
    g.setTransform(world, true);
    const QRectF box = item.box();

    // The alpha comes from backOpacity alone; any alpha in backColor is dropped.
    if (ctx.backgroundEnabled)
        g.fillRect(box, QColor(qRed(item.backColor), qGreen(item.backColor), qBlue(item.backColor),
                               item.backOpacity));

    // A zero-sized box would give an empty shadow bitmap and an empty text rectangle, so both
    // layers are skipped.
    const bool drawable = item.fontSize > 0 && !item.text.isEmpty() && item.width > 0 && item.height > 0;
    const QString text = displayText(item.text);
    const QFont font = item.font();
    if (drawable && ctx.shadowEnabled && (item.shadowOffsetX > 0 || item.shadowOffsetY > 0)) {
        // Drawn at 65 % into a small bitmap and stretched back over the box: a soft shadow.
        QImage shadow(int(item.width * 0.65), int(item.height * 0.65), QImage::Format_ARGB32_Premultiplied);
        // The bitmap is null when a side rounds down to 0, for example a width of 1 gives
        // int(0.65), which is 0.
        if (!shadow.isNull()) {
            shadow.fill(Qt::transparent);
            QPainter s(&shadow);
            s.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                             QPainter::TextAntialiasing);
            // The scale is applied before the translation, so the shadow offset moves the text by
            // that many bitmap pixels. Once the bitmap is stretched over the box, that shift grows
            // by a factor of 1/0.65.
            s.setTransform(QTransform::fromScale(0.65, 0.65) *
                           QTransform::fromTranslate(item.shadowOffsetX, item.shadowOffsetY));
            s.setFont(font);
            s.setPen(color(item.shadowColor));
            s.drawText(QRectF(0, 0, item.width, item.height), layoutFlags(item), text);
            s.end();
            g.drawImage(box, shadow, QRectF(shadow.rect()));
        }
    }
    if (drawable) {
        // Only the text is clipped to the box; this clip narrows, and never replaces, the context
        // clip set above.
        g.setClipRect(box, Qt::IntersectClip);
        g.setFont(font);
        g.setPen(color(item.textColor));
        g.drawText(box, layoutFlags(item), text);
    }
    g.restore();
}

} // namespace tessaly
