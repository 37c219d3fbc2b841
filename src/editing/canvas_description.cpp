// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/canvas_description.h"

#include "session/collage_session.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tessaly {

namespace {

// Builds the spoken description of the page's selection. The place helper writes a rectangle as
// rounded width × height at x, y. A selected caption is described first, using only its first
// line, trimmed. Otherwise a selected cell whose index lies within the current cell list is
// described, numbered from 1, with its photo's file name or "empty". Failing both, only the cell
// count is reported, which is 0 without a cell list. For example, index 2 of 5 cells reads "Cell 3
// of 5 selected".
QString place(const QRectF& r) {
    return QCoreApplication::translate("CanvasDescription", "%1 × %2 at %3, %4")
        .arg(qRound(r.width()))
        .arg(qRound(r.height()))
        .arg(qRound(r.x()))
        .arg(qRound(r.y()));
}

} // namespace

QString describeSelection(const CollageSession& session) {
    const CollageDocument& doc = session.document();
    if (const Caption* selected = session.selectedCaption()) {
        const Caption& t = *selected;
        const QString firstLine = t.text.section(QLatin1Char('\n'), 0, 0).trimmed();
        return QCoreApplication::translate("CanvasDescription", "Text \"%1\" selected, %2")
            .arg(firstLine, place(t.box()));
    }
    const CellList* cells = doc.currentCells();
    const int count = cells ? int(cells->size()) : 0;
    if (const std::optional<int> i = session.selectedCell(); i && *i >= 0 && *i < count) {
        const Cell& cell = (*cells)[size_t(*i)];
        const QString photo = cell.hasPhoto() ? QFileInfo(cell.path).fileName()
                                              : QCoreApplication::translate("CanvasDescription", "empty");
        return QCoreApplication::translate("CanvasDescription", "Cell %1 of %2 selected: %3, %4")
            .arg(*i + 1)
            .arg(count)
            .arg(photo, place(cell.rect()));
    }
    return QCoreApplication::translate("CanvasDescription", "Nothing selected; cells: %1").arg(count);
}

} // namespace tessaly
