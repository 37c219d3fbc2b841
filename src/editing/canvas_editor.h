// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMimeData>
#include <QObject>
#include <QPainter>
#include <QPoint>

#include <optional>

#include "editing/editor_overlays.h"
#include "session/collage_session.h"
#include "session/photo_drag.h"

namespace tessaly {

// The Classic menu's items, with their command numbers.
enum ClassicMenuItem : int { kMenuMerge = 32959, kMenuSplitTopBottom = 32960, kMenuSplitLeftRight = 32961 };

// How far the pointer must go with the button down before a photo is dragged to another cell.
inline constexpr int kDragThreshold = 5;
// Nudges of one key press run merge into one history entry under this id.
inline constexpr int kNudgeMergeId = 7;

// What the mouse and the keys do on the page, without a window: the widget hands in events
// in canvas client pixels and paints what the overlays draw. Each gesture ends in one history
// entry, or in none when Escape gives it up.
class CanvasEditor : public QObject {
    Q_OBJECT
public:
    explicit CanvasEditor(CollageSession& session, QObject* parent = nullptr);
    ~CanvasEditor() override;

    void press(QPoint p);
    void move(QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
    void release(QPoint p);
    void doubleClick(QPoint p);
    // True when the key did something here.
    bool keyPress(int key, Qt::KeyboardModifiers mods, bool autoRepeat);
    void keyRelease(int key, bool autoRepeat);

    // The right button: the Classic cell the split and merge menu is for; none: no menu.
    std::optional<int> beginContextMenu(QPoint p);
    bool menuItemEnabled(int item) const;
    // Runs a chosen menu item on the cell under `p` (one history entry); ends the menu.
    void runMenuItem(QPoint p, int item);
    void endContextMenu();

    // The page as a drop target: the action a drop at `p` would take (none over no cell).
    Qt::DropAction dragOver(QPoint p, const QMimeData& data);
    void dragLeave();
    // A drop at `p`; true when it was taken.
    bool drop(QPoint p, const QMimeData& data);

    void paintOverlays(QPainter& g) const;
    // Where paintOverlays draws, in canvas pixels (empty: nothing).
    QRect overlayArea() const;
    // The pointer's shape as the last event left it; nothing: the widget's own.
    std::optional<Qt::CursorShape> cursor() const { return pointerShape; }
    bool gestureRunning() const;
    void showTextOverlay();
    void clearSelection();

    EditorOverlays& overlays() { return parts; }

signals:
    // A photo is to be dragged: the widget runs the drag (a test may stand in for it).
    void photoDragRequested(const tessaly::PhotoDrag& drag);
    void editTextRequested(int caption);
    // Delete on a selected Free photo: the Photo tab's "Delete".
    void deletePhotoRequested();
    // Delete on a selected caption: the Text tab's "Delete Text".
    void deleteTextRequested();
    // Something the overlays draw changed.
    void overlaysChanged();
    // A mark moved with its gesture; the page under it asked for its own repaint.
    void overlaysMoved();

private:
    Overlay* overlayAt(QPoint p);
    // Unbinds an overlay unless its gesture is running.
    static void unbindIdle(Overlay& o);
    // The frame adjuster on a Free cell, or as the highlight of a drop target.
    void bindFrame(int cell, bool dropHighlight);
    bool isShown(const Overlay& o) const;
    void onHideRequested(bool pictureAdjuster, bool frameAdjuster);
    void startPhotoDrag(int cell);
    void moveFreePhoto(QPoint p);
    void moveCaption(QPoint p);
    void hoverClassic(QPoint p);
    void updateHoverCursor(QPoint p);
    void cancelGesture();
    void onInterrupted(bool keep);
    void rebindAfterGesture();
    void nudge(int dx, int dy);
    bool overThreshold(QPoint p) const;
    const Cell* cell(std::optional<int> index) const;

    CollageSession& session;
    EditorOverlays parts;
    Overlay* active = nullptr;      // the overlay whose handle was pressed
    std::optional<int> pressedCell; // the cell the canvas's own gesture works on
    bool cellPressed = false;       // the canvas's own gesture on pressedCell runs
    bool textDragging = false;      // a caption is dragged by its body
    QPoint dragPoint;               // where the last step of the canvas's own gesture was
    std::optional<Qt::CursorShape> pointerShape;
    QPoint lastPointer; // where the last mouse event was
};

} // namespace tessaly
