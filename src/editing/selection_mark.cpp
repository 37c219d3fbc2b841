// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/selection_mark.h"

#include "session/collage_session.h"

#include <QPen>

namespace tessaly {

SelectionMark::SelectionMark(CollageSession& c)
    : session(c) {}

bool SelectionMark::bind(int cell) {
    return binding.bind(session.document(), cell);
}

bool SelectionMark::isBound() const {
    // The mark counts as bound only while the binding still resolves to a cell of the current
    // style.
    return binding.in(session.document()) != nullptr;
}

void SelectionMark::paint(QPainter& g) const {
    const Cell* c = binding.in(session.document());
    if (!c) return;
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(QColor::fromRgba(kSelectionMarkColor), 3));
    // The 3-pixel pen is centred on the cell's edge, so the mark lies partly inside the cell and
    // partly outside it.
    g.drawRect(c->rect());
    g.restore();
}

} // namespace tessaly
