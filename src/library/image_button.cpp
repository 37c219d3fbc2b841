// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/image_button.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace tessaly {

// The timer is parented to the button and is deleted with it.
ImageButton::ImageButton(int id, const QString& image, const QString& tip, QWidget* parent)
    : QWidget(parent)
    , tooltipText(tip)
    , imagePath(image)
    , controlId(id)
    , hoverTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("PNG button"));
    setAccessibleName(tip);
    // Reachable with Tab and pressed with Space or Enter, as any button.
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent); // the paint covers the button
    // Each mouse move restarts this single-shot timer, so the hover look appears 20 ms after the
    // pointer stops moving.
    hoverTimer->setSingleShot(true);
    hoverTimer->setInterval(20);
    connect(hoverTimer, &QTimer::timeout, this, &ImageButton::hoverNotice);
}

void ImageButton::setButtonEnabled(bool on) {
    // enabled is kept as an int, so the flag is compared as int(on).
    if (enabled == int(on)) return;
    enabled = on;
    // The timer is stopped so that a pending hover notice is not delivered after the button is
    // disabled.
    if (!on) hoverTimer->stop();
    update();
}

// The image strip holds four frames side by side: normal, hovered, pressed and disabled. Disabled
// wins over everything, and hover wins over pressed.
int ImageButton::frameIndex() const {
    if (!enabled) return 3;
    if (hovered) return 1;
    if (pressed) return 2;
    return 0;
}

void ImageButton::hoverNotice() {
    hovered = 1;
    update();
    // The tooltip text is set once, and only when the button is not pressed.
    if (!pressed && !tipTextSet) {
        setToolTip(tooltipText);
        tipTextSet = 1;
    }
}

void ImageButton::leaveNotice() {
    hoverTimer->stop();
    hovered = 0;
    update();
}

void ImageButton::mouseMoveEvent(QMouseEvent*) {
    if (enabled) hoverTimer->start();
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed = 1;
    update();
}

// The click is emitted on a left-button release while enabled.
void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !enabled) return;
    emit buttonClicked(controlId);
    pressed = 0;
    update();
}

// Space, Return and Enter click at once. Other keys go on to QWidget, so Tab still moves the
// focus.
void ImageButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (enabled) emit buttonClicked(controlId);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The repaint draws the focus frame.
void ImageButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

// The repaint removes the focus frame.
void ImageButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void ImageButton::leaveEvent(QEvent*) {
    leaveNotice();
}

// The strip is loaded from its path on every paint. When it is missing or narrower than four
// pixels, the frame width is 0 and the whole button is filled dark red.
void ImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage strip(imagePath);
    const int fw = strip.width() / 4;
    if (fw <= 0) {
        p.fillRect(rect(), QColor(0x64, 0, 0));
        return;
    }
    // The frame is copied onto the dark red background first, so transparent pixels show that
    // colour.
    QImage frame(fw, strip.height(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(QColor(0x64, 0, 0));
    {
        QPainter f(&frame);
        f.drawImage(QPoint(0, 0), strip, QRect(frameIndex() * fw, 0, fw, strip.height()));
    }
    p.fillRect(rect(), QColor(0x64, 0, 0));
    p.drawImage(QPoint(0, 0), frame);
    // The focus highlight is a 2-pixel frame inset by one pixel.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

} // namespace tessaly
