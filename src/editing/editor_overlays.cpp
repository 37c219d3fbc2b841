/*
 * Builds the overlays of one canvas: a selection mark, frame, picture, split and text adjuster,
 * each created on the heap for that canvas and handed to a member of the returned set through
 * reset. The callable members are filled with lambdas that forward bind, place, hide and query
 * calls to those objects. They capture raw pointers, so they work only while the owning members
 * keep the objects. splitCursor also captures the canvas by reference, so the canvas must outlive
 * it.
 */
#include "editing/editor_overlays.h"

#include "editing/frame_adjuster.h"
#include "editing/picture_adjuster.h"
#include "editing/selection_mark.h"
#include "editing/split_adjuster.h"
#include "editing/text_adjuster.h"
#include "session/canvas.h"

namespace tessaly {

EditorOverlays makeEditorOverlays(Canvas& canvas) {
    EditorOverlays o;
    auto* selection = new SelectionMark(canvas);
    auto* frame = new FrameAdjuster(canvas);
    auto* picture = new PictureAdjuster(canvas);
    auto* split = new SplitAdjuster(canvas);
    o.selectionMark.reset(selection);
    o.frameAdjuster.reset(frame);
    o.pictureAdjuster.reset(picture);
    o.splitAdjuster.reset(split);
    auto* text = new AjText(canvas);
    o.textAdjuster.reset(text);
    o.bindText = [text](int caption) { text->bind(caption); };
    o.bindSelection = [selection](int cell) { selection->bind(cell); };
    o.bindFrame = [frame](int cell, bool dropHighlight) {
        frame->setDropHighlight(dropHighlight);
        frame->bind(cell);
    };
    o.bindPicture = [picture](int cell) { return picture->bind(cell); };
    o.placeSplit = [split](int node) { split->place(node); };
    o.hideSplit = [split] { split->hide(); };
    o.splitShown = [split] { return split->isShown(); };
    o.splitNodeAt = [](const CollageDocument& d, QPoint p) { return splitNodeAt(d, p); };
    o.splitCursor = [&canvas](int node) { return dividerCursor(canvas.doc, node); };
    return o;
}

} // namespace tessaly
