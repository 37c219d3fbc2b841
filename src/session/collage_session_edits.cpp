// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/classic_layout.h"
#include "session/collage_session.h"

namespace tessaly {

// When cellForEdit yields no cell, nothing changes; otherwise the offset is added to the position
// and updateScale is run on the moved cell.
void CollageSession::moveCell(int index, QPoint delta) {
    Cell* c = cellForEdit(index);
    if (!c) return;
    c->x += float(delta.x());
    c->y += float(delta.y());
    c->updateScale();
}

// All four sides are taken from the frame, so the new size and position are set in one call,
// followed by updateScale.
void CollageSession::resizeCell(int index, const IntRect& frame) {
    Cell* c = cellForEdit(index);
    if (!c) return;
    c->x = float(frame.left);
    c->y = float(frame.top);
    c->width = float(frame.width());
    c->height = float(frame.height());
    c->updateScale();
}

void CollageSession::refitCell(int index) {
    if (Cell* c = cellForEdit(index)) c->refit(drawContext());
}

// The delta replaces the previous rotationDelta rather than adding to it, so each call during a
// turn passes the whole turn so far; setCellRotation later writes the absolute angle and zeroes
// the delta.
void CollageSession::turnCell(int index, double delta) {
    Cell* c = cellForEdit(index);
    if (!c) return;
    c->rotationDelta = delta;
    c->updateScale();
}

void CollageSession::setCellRotation(int index, double degrees) {
    Cell* c = cellForEdit(index);
    if (!c) return;
    c->rotation = degrees;
    c->rotationDelta = 0;
}

void CollageSession::setCellFraming(int index, const IntRect& extent) {
    if (Cell* c = cellForEdit(index)) c->setPictureExtent(extent);
}

// sourceRect is put back to its value at the press before the shift is applied, so the shift is
// the total since the press: two calls with (10, 0) pan by 10, not 20.
void CollageSession::panPicture(int index, const IntBox& pressSource, QPoint shift, const IntRect& extent) {
    Cell* c = cellForEdit(index);
    if (!c) return;
    c->sourceRect = pressSource;
    c->panPicture(shift.x(), shift.y(), extent);
}

// Like turnCell, the delta is stored rather than added; the picture extent changes only when a
// covering extent is given.
void CollageSession::turnPicture(int index, double delta, std::optional<IntRect> coveringExtent) {
    Cell* c = cellForEdit(index);
    if (!c) return;
    c->pictureRotationDelta = delta;
    // The screen picture follows the turn at the next paint.
    if (coveringExtent) c->setPictureExtent(*coveringExtent);
}

void CollageSession::setPictureRotation(int index, double degrees) {
    Cell* c = cellForEdit(index);
    if (!c) return;
    c->pictureRotation = degrees;
    c->pictureRotationDelta = 0;
}

// The node is range-checked and copied, then each of its two subtrees is placed into its own
// rectangle.
void CollageSession::placeDividerSides(int node, const IntRect& first, const IntRect& second) {
    if (node < 0 || node >= int(doc.classicNodes.size())) return;
    const SplitNode n = doc.classicNodes[size_t(node)];
    placeClassicSubtree(doc, n.first, first);
    placeClassicSubtree(doc, n.second, second);
}

// The child indices are read into locals before the refit calls, so those calls do not depend on
// the reference n while doc is handed on to be changed.
void CollageSession::setDividerRatio(int node, double ratio) {
    if (node < 0 || node >= int(doc.classicNodes.size())) return;
    SplitNode& n = doc.classicNodes[size_t(node)];
    n.ratio = ratio;
    const CellDrawContext ctx = drawContext();
    const int first = n.first, second = n.second;
    refitClassicSubtree(doc, first, ctx);
    refitClassicSubtree(doc, second, ctx);
}

void CollageSession::moveCaption(int index, QPoint delta) {
    Caption* t = captionForEdit(index);
    if (!t) return;
    t->x += float(delta.x());
    t->y += float(delta.y());
}

// holdText is given the page's client size along with the new box.
void CollageSession::setCaptionBox(int index, const IntRect& box) {
    Caption* t = captionForEdit(index);
    if (!t) return;
    t->x = float(box.left);
    t->y = float(box.top);
    t->width = float(box.width());
    t->height = float(box.height());
    // The box never becomes too small for a line.
    t->holdText(QSizeF(doc.clientWidth, doc.clientHeight));
}

// The caption keeps its stored rotation; the delta replaces the last one, as for cells.
void CollageSession::turnCaption(int index, double delta) {
    if (Caption* t = captionForEdit(index)) t->rotationDelta = delta;
}

void CollageSession::setCaptionRotation(int index, double degrees) {
    Caption* t = captionForEdit(index);
    if (!t) return;
    t->rotation = degrees;
    t->rotationDelta = 0;
}

} // namespace tessaly
