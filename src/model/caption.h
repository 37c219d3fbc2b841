// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>

namespace tessaly {

// The largest font size a caption takes, in pixels: the collage maker refuses larger sizes, the
// size box brings them down to it.
inline constexpr int kMaxFontSize = 2000;

// A text item placed freely on the page, above the photos.
class Caption {
public:
    QString text; // lines separated by '\n'
    QString fontName = QStringLiteral("Arial");
    int fontSize = 32; // em size in pixels
    QRgb textColor = 0xFF000000;
    bool bold = false, italic = false, underline = false, strikeout = false;
    QRgb backColor = 0xFF000000;
    int backOpacity = 80;
    int alignment = 0; // 0 left, 1 centre, 2 right
    int shadowOffsetX = 1, shadowOffsetY = 1;
    QRgb shadowColor = 0xFF787878;
    float x = 5, y = 5;
    float width = 10, height = 10;
    double rotation = 0;
    double rotationDelta = 0;

    // The font the item draws with; a family that is not installed falls back to the default
    // family so that a caption never silently disappears.
    QFont font() const;
    // Sizes the box to the ink of the text plus 15 and the shadow offsets, never below
    // textExtent(); the position stays.
    void fitToText();
    // The smallest box that shows every line whole, unwrapped, with its shadow: each line's
    // advance or ink, whichever reaches further, down to the lowest ink of the last lines.
    QSizeF textExtent() const;
    // The box grown about its centre to textExtent() where it is smaller; a larger box stays.
    // With a `page` (from (0, 0), in box units) the box never grows past it: a side the page
    // cannot hold becomes the page's and moves onto it, and the text is drawn smaller instead.
    QRectF heldBox(QSizeF page = {}) const;
    // Makes the box heldBox(): a caption never loses a line to a page, window or style change.
    void holdText(QSizeF page = {});
    // The scale the text is drawn at so that its every line fits the box: below 1 only where
    // the page held the box smaller than its text. The font keeps the size typed.
    double textScale() const;
    // The integer square that holds the box at any rotation.
    QRect boundingSquare() const;
    // Whether a point lies in the box turned by the committed rotation.
    bool contains(QPoint p) const;

    QRectF box() const { return QRectF(x, y, width, height); }
    bool operator==(const Caption&) const = default;
};

} // namespace tessaly
