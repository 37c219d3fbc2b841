// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/canvas_widget.h"

#include "editing/canvas_description.h"
#include "editing/classic_menu.h"
#include "session/collage_session_render.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace tessaly {

CanvasWidget::CanvasWidget(QWidget* parent, ScreenSizeService screenSize)
    : QWidget(parent)
    , model(nullptr, std::move(screenSize))
    , edits(model) {
    // The paint always covers the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 100);
    setMouseTracking(true);
    // A click with any button, and Tab or F6, give the page the keys, so its selection can be
    // read and worked from the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAccessibleName(tr("Collage page"));
    connect(&model, &CollageSession::repaintRequested, this, [this](QRect area) {
        if (area.isEmpty())
            update();
        else
            update(pageZoom.toDrawn(area).adjusted(-1, -1, 1, 1));
        describeForAssistiveTechnology();
    });
    connect(&model, &CollageSession::textSelected, this, &CanvasWidget::describeForAssistiveTechnology);
    connect(&edits, &CanvasEditor::overlaysChanged, this, [this] { update(); });
    // A step of a handle drag redraws where the marks were and are, not the whole page.
    connect(&edits, &CanvasEditor::overlaysMoved, this, [this] {
        const QRect area = markArea.united(edits.overlayArea());
        if (!area.isEmpty()) update(pageZoom.toDrawn(area).adjusted(-2, -2, 2, 2));
    });
    connect(&edits, &CanvasEditor::photoDragRequested, this, [this](const PhotoDrag& drag) {
        if (runPhotoDrag)
            runPhotoDrag(drag);
        else
            startDrag(drag);
    });
    // The window starts with an empty 4 x 5 grid; its first size lays it out.
    model.create(width(), height());
}

void CanvasWidget::describeForAssistiveTechnology() {
    // Every change of the selection repaints: the description follows it, and setting a new
    // one tells a screen reader.
    const QString now = describeSelection(model);
    if (now != accessibleDescription()) setAccessibleDescription(now);
}

bool CanvasWidget::setZoom(double factor) {
    if (!pageZoom.set(factor)) return false;
    resize(pageZoom.drawnSize(QSize(model.document().clientWidth, model.document().clientHeight)));
    update();
    return true;
}

void CanvasWidget::place(QPoint at, QSize fitted) {
    // The canvas is resized only when its fitted size changes: a resize relayouts and drops
    // the selection, which a zoom must never do.
    if (fitted != QSize(model.document().clientWidth, model.document().clientHeight) && !pageZoom.isFitted())
        model.resize(fitted.width(), fitted.height());
    setGeometry(QRect(at, pageZoom.drawnSize(fitted)));
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!pageZoom.isFitted()) p.scale(pageZoom.factor(), pageZoom.factor());
    paintScreen(p, model);
    edits.paintOverlays(p);
    markArea = edits.overlayArea();
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    // Zoomed, the drawn size follows the canvas, never the other way round.
    if (!pageZoom.isFitted()) return;
    const QSize s = event->size();
    model.resize(s.width(), s.height());
}

void CanvasWidget::applyCursor() {
    if (const std::optional<Qt::CursorShape> shape = edits.cursor())
        setCursor(*shape);
    else
        unsetCursor();
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    edits.press(toCanvas(event->position()));
    applyCursor();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    edits.move(toCanvas(event->position()), event->buttons(), event->modifiers());
    applyCursor();
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    edits.release(toCanvas(event->position()));
    applyCursor();
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    edits.doubleClick(toCanvas(event->position()));
    applyCursor();
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    if (!edits.keyPress(event->key(), event->modifiers(), event->isAutoRepeat())) {
        QWidget::keyPressEvent(event);
        return;
    }
    applyCursor();
}

void CanvasWidget::keyReleaseEvent(QKeyEvent* event) {
    edits.keyRelease(event->key(), event->isAutoRepeat());
    QWidget::keyReleaseEvent(event);
}

void CanvasWidget::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint p = toCanvas(event->pos());
    if (!edits.beginContextMenu(p)) return;
    const int item =
        runClassicMenu ? runClassicMenu(event->globalPos()) : showClassicMenu(event->globalPos());
    if (item)
        edits.runMenuItem(p, item);
    else
        edits.endContextMenu();
}

int CanvasWidget::showClassicMenu(QPoint globalPos) {
    return execClassicMenu(this, globalPos, [this](int item) { return edits.menuItemEnabled(item); });
}

void CanvasWidget::startDrag(const PhotoDrag& photo) {
    auto* drag = new QDrag(this);
    drag->setMimeData(makePhotoDragData(photo).release());
    const DragPixmap look = photoDragPixmap(photo.paths.value(0), int(photo.paths.size()));
    if (!look.pixmap.isNull()) {
        drag->setPixmap(look.pixmap);
        drag->setHotSpot(look.hotSpot);
    }
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void CanvasWidget::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
    // Entering is accepted for anything the page may take, so that moves keep coming.
    const QMimeData& offered = *event->mimeData();
    if (readPhotoDrag(offered) || offered.hasUrls() || offered.hasText()) event->accept();
}

void CanvasWidget::dragMoveEvent(QDragMoveEvent* event) {
    const Qt::DropAction action = edits.dragOver(toCanvas(event->position()), *event->mimeData());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void CanvasWidget::dragLeaveEvent(QDragLeaveEvent*) {
    edits.dragLeave();
}

void CanvasWidget::dropEvent(QDropEvent* event) {
    if (edits.drop(toCanvas(event->position()), *event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace tessaly
