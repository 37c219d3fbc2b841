// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_checks.h"

#include "session/collage_session.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace tessaly {

// Checks run in this order: the path is a folder, its folder is missing, that folder is not a
// folder, that folder is not writable. The first check that fails gives the message.
QString outputPathProblem(const QString& path) {
    const QFileInfo target(path);
    if (target.isDir()) return QStringLiteral("cannot write \"%1\": it is a folder").arg(path);
    const QString folder = target.absolutePath();
    // Named as the user wrote it: an absolute form of "../../x" may name a place that never was.
    const QString shown = target.path();
    const QFileInfo dir(folder);
    if (!dir.exists())
        return QStringLiteral("cannot write \"%1\": the folder \"%2\" does not exist").arg(path, shown);
    if (!dir.isDir()) return QStringLiteral("cannot write \"%1\": \"%2\" is not a folder").arg(path, shown);
    // The file is written beside its target and renamed over it: the folder must take new files.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("cannot write \"%1\": the folder \"%2\" is not writable").arg(path, shown);
    return {};
}

int cellsWithRoom(const CollageSession& session, bool withPhotoOnly) {
    const CellList* cells = session.document().currentCells();
    // With no current cells, nothing has room.
    if (!cells) return 0;
    const QRectF page(0, 0, session.document().clientWidth, session.document().clientHeight);
    int n = 0;
    for (const auto& c : *cells) {
        if (withPhotoOnly && c.image.isNull()) continue;
        // Written as a negation so that a NaN width or height also counts as no room.
        if (!(c.width >= 1 && c.height >= 1)) continue;
        // A cropped cell is tested as it stands. Any other cell is mapped through its cell
        // transform, so a turned cell is tested by the bounding box of its turned rectangle.
        const QTransform turn = c.cropToCell ? QTransform() : c.cellTransform(QTransform());
        if (turn.mapRect(c.rect()).intersects(page)) ++n;
    }
    return n;
}

// Tries each change on a copy, in this order: no spacing, then no margins, then neither. The first
// layout that has room names the setting to blame.
QString noRoomReason(const CliOptions& options, QSize view,
                     const std::function<bool(const CliOptions&)>& hasRoom) {
    const bool margins =
        options.marginLeft || options.marginTop || options.marginRight || options.marginBottom;
    const QString marginText = QStringLiteral("the margins %1,%2,%3,%4")
                                   .arg(options.marginLeft)
                                   .arg(options.marginTop)
                                   .arg(options.marginRight)
                                   .arg(options.marginBottom);
    const QString spacingText = QStringLiteral("the spacing %1").arg(options.spacing);
    if (options.spacing > 0) {
        CliOptions o = options;
        o.spacing = 0;
        if (hasRoom(o)) return spacingText;
    }
    if (margins) {
        CliOptions o = options;
        o.marginLeft = o.marginTop = o.marginRight = o.marginBottom = 0;
        if (hasRoom(o)) return marginText;
        o.spacing = 0;
        // Margins and spacing are named together only when removing the margins alone was not
        // enough.
        if (options.spacing > 0 && hasRoom(o)) return marginText + QStringLiteral(" with ") + spacingText;
    }
    return QStringLiteral("the %1 size %2x%3")
        .arg(options.view ? QStringLiteral("view") : QStringLiteral("page"))
        .arg(view.width())
        .arg(view.height());
}

} // namespace tessaly
