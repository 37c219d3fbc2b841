// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/selection_mark.h"

#include "session/canvas.h"

#include <QPen>

namespace tessaly {

SelectionMark::SelectionMark(Canvas& c)
    : canvas(c) {}

bool SelectionMark::bind(int cell) {
    return binding.bind(canvas.doc, cell);
}

bool SelectionMark::isBound() const {
    return binding.in(canvas.doc) != nullptr;
}

void SelectionMark::paint(QPainter& g) const {
    const CImgRect* c = binding.in(canvas.doc);
    if (!c) return;
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(QColor::fromRgba(kSelectionMarkColor), 3));
    g.drawRect(c->rect());
    g.restore();
}

} // namespace tessaly
