// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/canvas_description.h"

#include "session/collage_session.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tessaly {

namespace {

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
    const CaptionList* texts = doc.textsOf(doc.style);
    if (texts && session.selectedText >= 0 && session.selectedText < int(texts->size())) {
        const Caption& t = (*texts)[size_t(session.selectedText)];
        const QString firstLine = t.text.section(QLatin1Char('\n'), 0, 0).trimmed();
        return QCoreApplication::translate("CanvasDescription", "Text \"%1\" selected, %2")
            .arg(firstLine, place(t.box()));
    }
    const CellList* cells = doc.currentCells();
    const int count = cells ? int(cells->size()) : 0;
    if (session.selectedIndex >= 0 && session.selectedIndex < count) {
        const Cell& cell = (*cells)[size_t(session.selectedIndex)];
        const QString photo = cell.hasPhoto() ? QFileInfo(cell.path).fileName()
                                              : QCoreApplication::translate("CanvasDescription", "empty");
        return QCoreApplication::translate("CanvasDescription", "Cell %1 of %2 selected: %3, %4")
            .arg(session.selectedIndex + 1)
            .arg(count)
            .arg(photo, place(cell.rect()));
    }
    return QCoreApplication::translate("CanvasDescription", "Nothing selected; cells: %1").arg(count);
}

} // namespace tessaly
