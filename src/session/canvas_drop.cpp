#include "session/canvas.h"

#include "io/image_io.h"
#include "io/native_path.h"
#include "session/photo_drag.h"

namespace tessaly {

namespace {

// Puts paths[j] into cells[indices[j]], all decoded together within the decode budget.
// Returns the paths that could not be read: their cells keep the path and stay blank.
QStringList fillCells(CellList& cells, const std::vector<int>& indices, const QStringList& paths,
                      bool resetRotation, const CellDrawContext& ctx) {
    const std::vector<QImage> images = loadWorkingCopies(paths);
    QStringList unreadable;
    for (size_t j = 0; j < indices.size() && j < images.size(); ++j) {
        CImgRect& c = cells[size_t(indices[j])];
        const QImage& img = images[j];
        if (resetRotation) c.pictureRotation = 0;
        c.assignPhoto(paths[int(j)], img, img.width(), img.height(), ctx);
        if (img.isNull() && !unreadable.contains(paths[int(j)])) unreadable.push_back(paths[int(j)]);
    }
    return unreadable;
}

std::vector<int> emptyCells(const CellList& cells) {
    std::vector<int> out;
    for (size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].hasPhoto()) out.push_back(int(i));
    return out;
}

} // namespace

void Canvas::placeDroppedPhotos(const QStringList& paths, int targetIndex) {
    CellList* cells = doc.currentCells();
    if (!cells || targetIndex < 0 || targetIndex >= int(cells->size())) return;
    // The program's own drags name library photos, but the format can be forged: only photo
    // names go on, and the decoder opens nothing but regular files.
    QStringList photos;
    for (const QString& p : paths)
        if (!p.isEmpty() && isPhotoFile(p)) photos.push_back(p);
    if (photos.isEmpty()) return;

    const bool resetRotation = doc.style == CollageStyle::Grid || doc.style == CollageStyle::Classic;
    const std::vector<int> empty = emptyCells(*cells);
    std::vector<int> targets;
    QStringList placed;
    const bool replaceTarget = photos.size() == 1 || empty.empty();
    if (replaceTarget) {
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
        unreadable = fillCells(*cells, targets, placed, resetRotation && replaceTarget, drawContext());
        requestRepaint();
    });
    if (!unreadable.isEmpty())
        emit statusMessage(
            tr("Cannot read \"%1\"; its cell stays blank.").arg(displayPath(unreadable.front())),
            kDropMessageMs);
}

Canvas::DropOutcome Canvas::dropForeignFiles(const QStringList& files) {
    DropOutcome outcome;
    QStringList photos;
    for (const QString& f : files)
        if (isDroppablePhotoFile(f)) photos.push_back(f);
    CellList* cells = doc.currentCells();
    const std::vector<int> empty = cells ? emptyCells(*cells) : std::vector<int>();
    if (photos.isEmpty())
        outcome.why = tr("None of the dropped files is a photo Tessaly can open.");
    else if (!cells || cells->empty())
        outcome.why = tr("This collage has no cells: choose a style first.");
    else if (empty.empty())
        outcome.why = tr("No empty cell: drag a single photo onto a cell to replace it.");
    if (!outcome.why.isEmpty()) {
        emit statusMessage(outcome.why, kDropMessageMs);
        return outcome;
    }

    const int n = int(std::min<size_t>(empty.size(), size_t(photos.size())));
    const std::vector<int> targets(empty.begin(), empty.begin() + n);
    const QStringList placed = photos.mid(0, n);
    QStringList unreadable;
    record(n == 1 ? tr("Drop Photo") : tr("Drop Photos"), [&] {
        hideOverlays(true, true);
        clearSelection();
        unreadable = fillCells(*cells, targets, placed, false, drawContext());
        requestRepaint();
    });
    outcome.placed = n;
    if (!unreadable.isEmpty())
        emit statusMessage(
            tr("Cannot read \"%1\"; its cell stays blank.").arg(displayPath(unreadable.front())),
            kDropMessageMs);
    return outcome;
}

} // namespace tessaly
