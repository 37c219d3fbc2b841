// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/canvas_description.h"

#include "session/canvas.h"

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

QString describeSelection(const Canvas& canvas) {
    const CollageDocument& doc = canvas.doc;
    const TextList* texts = doc.textsOf(doc.style);
    if (texts && canvas.selectedText >= 0 && canvas.selectedText < int(texts->size())) {
        const CTextPanel& t = (*texts)[size_t(canvas.selectedText)];
        const QString firstLine = t.text.section(QLatin1Char('\n'), 0, 0).trimmed();
        return QCoreApplication::translate("CanvasDescription", "Text \"%1\" selected, %2")
            .arg(firstLine, place(t.box()));
    }
    const CellList* cells = doc.currentCells();
    const int count = cells ? int(cells->size()) : 0;
    if (canvas.selectedIndex >= 0 && canvas.selectedIndex < count) {
        const CImgRect& cell = (*cells)[size_t(canvas.selectedIndex)];
        const QString photo = cell.hasPhoto() ? QFileInfo(cell.path).fileName()
                                              : QCoreApplication::translate("CanvasDescription", "empty");
        return QCoreApplication::translate("CanvasDescription", "Cell %1 of %2 selected: %3, %4")
            .arg(canvas.selectedIndex + 1)
            .arg(count)
            .arg(photo, place(cell.rect()));
    }
    return QCoreApplication::translate("CanvasDescription", "Nothing selected; cells: %1").arg(count);
}

} // namespace tessaly
