// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"

#include "io/image_io.h"
#include "io/native_path.h"
#include "session/photo_drag.h"
#include "session/photo_problem.h"

#include <QFileInfo>

namespace tessaly {

namespace {

// Puts the readable photos of `paths`, in order, into cells[indices[0]], cells[indices[1]] …,
// decoding them together within the decode budget; a photo that cannot be read takes no cell
// (the next one takes it). Returns how many cells were filled; `unreadable` gets the rest.
int fillCells(CollageSession& session, CellList& cells, const std::vector<int>& indices,
              const QStringList& paths, bool resetRotation, const CellDrawContext& ctx,
              QStringList& unreadable) {
    size_t next = 0; // the next cell to take a photo
    qsizetype from = 0;
    // Batches as large as the cells still empty: extra photos are decoded only to stand in
    // for ones that failed.
    while (next < indices.size() && from < paths.size()) {
        const QStringList batch = paths.mid(from, qsizetype(indices.size() - next));
        from += batch.size();
        const std::vector<CollageSession::PlacedPicture> pictures = session.picturesFor(batch);
        for (qsizetype j = 0; j < batch.size(); ++j) {
            const CollageSession::PlacedPicture& picture = pictures[size_t(j)];
            if (picture.image.isNull()) {
                if (!unreadable.contains(batch[j])) unreadable.push_back(batch[j]);
                continue;
            }
            Cell& c = cells[size_t(indices[next++])];
            if (resetRotation) c.pictureRotation = 0;
            c.assignPhoto(batch[j], picture.image, picture.size.width(), picture.size.height(), ctx);
        }
    }
    return int(next);
}

std::vector<int> emptyCells(const CellList& cells) {
    std::vector<int> out;
    for (size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].hasPhoto()) out.push_back(int(i));
    return out;
}

} // namespace

void CollageSession::placeDroppedPhotos(const QStringList& paths, int targetIndex) {
    CellList* cells = doc.currentCells();
    if (!cells || targetIndex < 0 || targetIndex >= int(cells->size())) return;
    // The program's own drags name library photos, but the format can be forged: only photo
    // names go on, and the decoder opens nothing but regular files.
    QStringList photos;
    for (const QString& p : paths)
        if (!p.isEmpty() && isPhotoFile(p)) photos.push_back(p);
    if (photos.isEmpty()) return;

    const bool resetRotation = doc.style != CollageStyle::Free;
    const std::vector<int> empty = emptyCells(*cells);
    std::vector<int> targets;
    QStringList placed;
    // The Fit style makes room for several photos rather than replacing one.
    const bool grow = doc.style == CollageStyle::Fit && photos.size() > 1;
    const bool replaceTarget = !grow && (photos.size() == 1 || empty.empty());
    if (grow) {
        // The cells are added inside the step below, so that Undo takes them away again.
    } else if (replaceTarget) {
        // One photo, or no room for several: the cell under the pointer takes the first.
        targets.push_back(targetIndex);
        placed.push_back(photos.front());
    } else {
        // The empty cells in list order, wherever the drop landed; no rotation is reset here.
        for (size_t j = 0; j < empty.size() && j < size_t(photos.size()); ++j) {
            targets.push_back(empty[j]);
            placed.push_back(photos[int(j)]);
        }
    }
    QStringList unreadable;
    record(placed.size() == 1 ? tr("Drop Photo") : tr("Drop Photos"), [&] {
        hideOverlays(true, true);
        clearSelection();
        if (grow) {
            targets = roomForPhotos(int(photos.size()));
            placed = photos.mid(0, qsizetype(targets.size()));
        }
        if (fillCells(*this, *cells, targets, placed, resetRotation && replaceTarget, drawContext(),
                      unreadable) > 0) {
            followPhotos();
            requestRepaint();
        }
    });
    reportUnreadable(unreadable);
    requestPictures();
}

void CollageSession::reportUnreadable(const QStringList& paths) {
    if (paths.isEmpty()) return;
    emit statusMessage(unreadablePhotosSummary(paths), kDropMessageMs);
    emit photosUnreadable(paths);
}

CollageSession::DropOutcome CollageSession::dropForeignFiles(const QStringList& files) {
    DropOutcome outcome;
    QStringList photos, refused;
    for (const QString& f : files)
        (isDroppablePhotoFile(f) ? photos : refused).push_back(f);
    // Files named on the command line that are not photos Tessaly reads are said, not left out
    // without a word; a folder among them is not a photo anyone expected.
    CellList* cells = doc.currentCells();
    const std::vector<int> empty = cells ? emptyCells(*cells) : std::vector<int>();
    QStringList unreadable;
    for (const QString& f : refused)
        if (!QFileInfo(f).isDir()) unreadable.push_back(f);
    if (photos.isEmpty())
        outcome.why = unreadable.isEmpty() ? tr("None of the dropped files is a photo Tessaly can open.")
                                           : unreadablePhotosSummary(unreadable);
    else if (!cells || cells->empty())
        outcome.why = tr("This collage has no cells: choose a style first.");
    else if (empty.empty() && doc.style != CollageStyle::Fit)
        outcome.why = tr("No empty cell: drag a single photo onto a cell to replace it.");
    if (!outcome.why.isEmpty()) {
        emit statusMessage(outcome.why, kDropMessageMs);
        if (photos.isEmpty() && !unreadable.isEmpty()) emit photosUnreadable(unreadable);
        return outcome;
    }

    record(photos.size() == 1 ? tr("Drop Photo") : tr("Drop Photos"), [&] {
        hideOverlays(true, true);
        clearSelection();
        const std::vector<int> room =
            doc.style == CollageStyle::Fit ? roomForPhotos(int(photos.size())) : empty;
        outcome.placed = fillCells(*this, *cells, room, photos, false, drawContext(), unreadable);
        if (outcome.placed > 0) {
            followPhotos();
            requestRepaint();
        }
    });
    if (outcome.placed == 0) outcome.why = unreadablePhotosSummary(unreadable);
    reportUnreadable(unreadable);
    requestPictures();
    return outcome;
}

} // namespace tessaly
