#pragma once

#include <QPoint>

#include <functional>
#include <memory>

#include "editing/overlay.h"

namespace tessaly {

class Canvas;
struct CollageDocument;

// The overlays of one canvas and how each is bound to its object. Every overlay lives as long
// as the canvas; the editor only binds, unbinds, routes events and paints.
struct EditorOverlays {
    std::unique_ptr<Overlay> selectionMark, frameAdjuster, pictureAdjuster, splitAdjuster, textAdjuster;
    std::function<void(int cell)> bindSelection;
    std::function<void(int cell, bool dropHighlight)> bindFrame;
    std::function<bool(int cell)> bindPicture; // false: the cell has no picture to adjust
    std::function<void(int node)> placeSplit;
    std::function<void()> hideSplit; // keeps its binding
    std::function<bool()> splitShown;
    std::function<int(const CollageDocument&, QPoint)> splitNodeAt; // -1: no divider there
    std::function<Qt::CursorShape(int node)> splitCursor;
    std::function<void(int caption)> bindText;
};

EditorOverlays makeEditorOverlays(Canvas& canvas);

} // namespace tessaly
