// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/picture_adjuster.h"

#include "session/collage_session.h"

#include <QCoreApplication>
#include <QPen>

#include <cmath>

namespace tessaly {

PictureAdjuster::PictureAdjuster(CollageSession& c)
    : session(c) {}

bool PictureAdjuster::canAdjust(const Cell& c) {
    return c.hasPhoto() && !c.image.isNull() && c.imageWidth > 0 && c.imageHeight > 0;
}

bool PictureAdjuster::bind(int index) {
    if (pressed) release(lastPoint);
    if (!binding.bind(session.document(), index)) return false;
    const Cell& c = *binding.in(session.document());
    if (!canAdjust(c)) {
        binding.reset();
        return false;
    }
    extent = c.pictureExtent();
    activeHandle = 0;
    return true;
}

bool PictureAdjuster::isBound() const {
    const Cell* c = binding.in(session.document());
    return c && canAdjust(*c);
}

void PictureAdjuster::unbind() {
    // Mid-gesture, the gesture ends as a release would: what was done stays, as one step.
    if (pressed) release(lastPoint);
    binding.reset();
}

Cell* PictureAdjuster::cell() {
    if (!isBound()) {
        unbind();
        return nullptr;
    }
    return binding.in(session.doc);
}

TurnedFrame PictureAdjuster::turnedFrame() const {
    const Cell* c = binding.in(session.document());
    const double degrees = c ? c->pictureRotation + c->rotation + c->pictureRotationDelta : 0.0;
    return {centreOf(extent), degrees};
}

HandleBoxes PictureAdjuster::handles() const {
    // A zoomed picture reaches past the page: its handles are kept where they can be taken.
    return turnedFrame().reachable(handleBoxes(extent), visibleCanvas(session.document()));
}

int PictureAdjuster::hitTest(QPoint p) const {
    if (!isBound()) return 0;
    return turnedFrame().hitTest(handles(), kPictureRotateHandle, p);
}

std::optional<Qt::CursorShape> PictureAdjuster::cursorFor(int handle) const {
    if (handle == kPanHandle) return Qt::SizeAllCursor;
    if (handle == kPictureRotateHandle) return Qt::PointingHandCursor;
    if (handle >= 1 && handle <= 8) return Qt::CrossCursor;
    return std::nullopt;
}

bool PictureAdjuster::press(QPoint p) {
    if (pressed) return false;
    const Cell* c = cell();
    if (!c) return false;
    const int handle = hitTest(p);
    if (handle == 0) return false;
    pressed = true;
    lastPoint = pressPoint = p;
    activeHandle = handle;
    pressExtent = extent;
    pressSource = c->sourceRect;
    pressAngle = c->pictureRotation;
    // Less than a pixel short of the cell still counts as filling it.
    const double slack = 1.0 / std::max(1, std::min(extent.width(), extent.height()));
    pressCovered = coverScale(extent, c->rect(), pressAngle) <= 1 + slack;
    shownGrowth = 100;
    session.beginGesture();
    session.beginDragSnapshot(binding.index);
    return true;
}

void PictureAdjuster::move(QPoint p, bool) {
    Cell* c = cell();
    if (!c) return;
    if (!pressed) {
        activeHandle = hitTest(p);
        return;
    }
    const int dx = p.x() - lastPoint.x();
    const int dy = p.y() - lastPoint.y();
    switch (activeHandle) {
    case 1:
    case 2:
    case 3:
        zoom(*c, false, -dy);
        break;
    case 4:
        zoom(*c, true, dx);
        break;
    case 5:
    case 6:
    case 7:
        zoom(*c, false, dy);
        break;
    case 8:
        zoom(*c, true, -dx);
        break;
    case kPanHandle:
        pan(*c, p);
        break;
    case kPictureRotateHandle:
        // The press point stays the reference of the whole turn.
        rotate(*c, p);
        return;
    default:
        return;
    }
    lastPoint = p;
}

void PictureAdjuster::zoom(Cell& c, bool byWidth, int change) {
    const QSize size = followAspect(extent, byWidth, change, QSize(c.imageWidth, c.imageHeight));
    const std::optional<IntRect> next = resizedAboutCentre(extent, size, kMinimumPictureSide);
    if (!next || *next == extent) return;
    extent = *next;
    const CellDrawContext ctx = session.drawContext();
    c.setPictureExtent(extent);
    session.requestRepaint(c.repaintRect(ctx).toQRect());
}

void PictureAdjuster::pan(Cell& c, QPoint p) {
    const int dx = p.x() - pressPoint.x();
    const int dy = p.y() - pressPoint.y();
    IntRect next = pressExtent;
    next.left += dx;
    next.right += dx;
    next.top += dy;
    next.bottom += dy;
    if (next == extent) return;
    extent = next;
    const CellDrawContext ctx = session.drawContext();
    if (c.cropToCell) {
        c.setPictureExtent(extent);
    } else {
        // A Free photo may be turned: the offset is taken into the picture's own axes.
        const double a = c.rotation * kPi / 180;
        const double u = -(dx * std::cos(a) + dy * std::sin(a));
        const double v = dx * std::sin(a) - dy * std::cos(a);
        c.sourceRect = pressSource;
        c.panPicture(int(std::lround(u)), int(std::lround(v)), extent);
    }
    session.requestRepaint(c.repaintRect(ctx).toQRect());
}

void PictureAdjuster::rotate(Cell& c, QPoint p) {
    rotateCursor = p;
    c.pictureRotationDelta = rotateTurn(wholeCentreOf(pressExtent), lastPoint, p, pressAngle, snap);
    const CellDrawContext ctx = session.drawContext();
    if (!pressCovered) {
        session.requestRepaint(c.repaintRect(ctx).toQRect());
        return;
    }
    // A picture that filled its cell keeps filling it: it grows just enough at this angle (and
    // back to its own size when turned back), so no corner of the cell is ever left bare.
    const double scale = coverScale(pressExtent, c.rect(), c.pictureRotation + c.pictureRotationDelta);
    const IntRect next = grownToCover(pressExtent, scale);
    if (next != extent) {
        extent = next;
        c.setPictureExtent(extent);
    }
    const int growth = int(std::lround(100.0 * extent.width() / std::max(1, pressExtent.width())));
    if (growth != shownGrowth) {
        shownGrowth = growth;
        emit session.statusMessage(
            growth > 100 ? QCoreApplication::translate("PictureAdjuster",
                                                       "Picture enlarged to %1 % to keep the cell covered")
                               .arg(growth)
                         : QString(),
            kGrowthMessageMs);
    }
    session.requestRepaint(c.repaintRect(ctx).toQRect());
}

void PictureAdjuster::release(QPoint) {
    if (!pressed) return;
    const int handle = activeHandle;
    Cell* c = binding.in(session.doc);
    if (c && handle == kPictureRotateHandle && c->pictureRotationDelta != 0) {
        c->pictureRotation = committedAngle(c->pictureRotation, c->pictureRotationDelta);
        c->pictureRotationDelta = 0;
    }
    const QString name = gestureName();
    pressed = false;
    activeHandle = 0;
    session.endGesture(name);
}

QString PictureAdjuster::gestureName() const {
    if (activeHandle == kPanHandle) return QStringLiteral(QT_TRANSLATE_NOOP("History", "Pan Picture"));
    if (activeHandle == kPictureRotateHandle)
        return QStringLiteral(QT_TRANSLATE_NOOP("History", "Rotate Picture"));
    return QStringLiteral(QT_TRANSLATE_NOOP("History", "Zoom Picture"));
}

void PictureAdjuster::cancel() {
    if (!pressed) return;
    pressed = false;
    activeHandle = 0;
    session.cancelGesture();
    if (const Cell* c = cell()) extent = c->pictureExtent();
}

void PictureAdjuster::paint(QPainter& g) const {
    if (!isBound()) return;
    const QColor red = QColor::fromRgba(kPictureAdjusterColor);
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.setTransform(turnedFrame().transform(), true);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(red, 1, Qt::DashLine));
    g.drawRect(QRectF(extent.left + 0.5, extent.top + 0.5, extent.width() - 1, extent.height() - 1));
    const HandleBoxes boxes = handles();
    for (int i = 1; i <= kPanHandle; ++i)
        g.fillRect(boxes[i], red);
    paintRotateHandle(g, extent, boxes[kPictureRotateHandle], red);
    g.restore();
    if (pressed && activeHandle == kPictureRotateHandle)
        if (const Cell* c = binding.in(session.document()))
            paintTurnLabel(g, rotateCursor, c->pictureRotation + c->pictureRotationDelta, Qt::white);
}

} // namespace tessaly
