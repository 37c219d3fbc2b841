/*
 * Shows photo thumbnails as an icon list in which each item is pinned to a fixed two-column grid,
 * with photoPaths kept in step with the items. Two ThumbnailLoader instances feed it. For
 * showFolder, the folder is listed into photoPaths and folderLoader then adds one item per
 * thumbnail. For addFiles, addFolder and drops, startAppend runs appendLoader, which adds each
 * item and its path together. Files asked for while a load runs wait in queuedPaths, and
 * appendFinished starts them when that load ends. addState signals mark when a load begins and
 * ends, and deleting is refused while one runs.
 */
#include "library/thumb_list.h"

#include "io/image_io.h"
#include "io/thumbnail.h"
#include "library/folder_listing.h"
#include "session/photo_drag.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>

namespace tessaly {

namespace {

// Runs `work` under the wait cursor.
template <typename F> void withWaitCursor(F&& work) {
    // Set and restored around `work`, so the wait cursor shows only while it runs.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    work();
    QApplication::restoreOverrideCursor();
}

// Keeps only the paths isPhotoFile accepts, in their given order; the others are dropped without a
// word.
QStringList accepted(const QStringList& paths) {
    QStringList out;
    for (const QString& p : paths)
        if (isPhotoFile(p)) out.push_back(p);
    return out;
}

} // namespace

CThumbList::CThumbList(QWidget* parent)
    : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setMovement(QListView::Free); // the only mode in which items keep the places they are given
    setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setFocusPolicy(Qt::StrongFocus);
    // Assigned rather than called directly, so addFiles can be driven by a replacement with no
    // window.
    chooseFiles = [this] {
        return QFileDialog::getOpenFileNames(this, QString(), QString(),
                                             photoFileFilter(tr("Photos"), tr("All Files")));
    };
    inform = [this](const QString& text) { QMessageBox::information(this, tr("Info"), text); };
    // The folder loader's paths are already in photoPaths, set by showFolder, so only the item is
    // added here. The loader hands thumbnails over in index order, so item i stays at
    // photoPaths[i].
    connect(&folderLoader, &ThumbnailLoader::thumbnailReady, this,
            [this](int, int, const QString& path, const QImage& image, bool cached) {
                // Counts thumbnails that had to be decoded rather than read from the cache.
                if (!cached) ++decodedCount;
                appendItem(path, image);
            });
    connect(&folderLoader, &ThumbnailLoader::finished, this, [this](int) {
        if (!queuedPaths.isEmpty()) {
            appendFinished(); // files added during the rebuild follow it
            return;
        }
        emit addState(AddStateFinished, 1);
    });
    // An append's paths are not in photoPaths yet, so each arriving thumbnail adds its path too,
    // keeping items and paths the same length.
    connect(&appendLoader, &ThumbnailLoader::thumbnailReady, this,
            [this](int, int, const QString& path, const QImage& image, bool cached) {
                if (!cached) ++decodedCount;
                appendItem(path, image);
                photoPaths.push_back(path);
            });
    connect(&appendLoader, &ThumbnailLoader::finished, this, [this](int) { appendFinished(); });
}

CThumbList::~CThumbList() {
    stopLoaders();
}

// A two-column grid with a 105-pixel pitch from a 10-pixel margin: item 3 goes to (115, 115) and
// item 4 to (10, 220).
QPoint CThumbList::itemPosition(int i) {
    return {10 + (i % 2) * 105, 10 + (i / 2) * 105};
}

// Where the view actually put item i, for comparing with itemPosition.
QPoint CThumbList::placedPosition(int i) const {
    return rectForIndex(model()->index(i, 0)).topLeft();
}

void CThumbList::appendItem(const QString& path, const QImage& thumbnail) {
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)), QString());
    item->setData(Qt::UserRole, path);
    item->setToolTip(QFileInfo(path).fileName());
    item->setSizeHint(QSize(kThumbnailSide, kThumbnailSide));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    QListWidget::addItem(item);
    // Places only the new last item; the earlier items keep their positions.
    placeItems(count() - 1);
}

// Re-pins every item from index `from` onward, which is needed once a removal shifts later items
// to new slots.
void CThumbList::placeItems(int from) {
    for (int i = from; i < count(); ++i)
        setPositionForIndex(itemPosition(i), model()->index(i, 0));
}

void CThumbList::doItemsLayout() {
    QListWidget::doItemsLayout();
    // The base layout moves items to spots of its own; pinning them again afterwards restores the
    // grid.
    placeItems(0);
}

void CThumbList::showFolder(const QString& folderPath) {
    if (folderPath.isEmpty()) return;
    // Stopped before photoPaths is replaced, so no thumbnail from the old run arrives against the
    // new list.
    stopLoaders();
    photoPaths.clear();
    withWaitCursor([&] { photoPaths = listFolderPhotos(folderPath); });
    emit addState(AddStateFolder, 0);
    clear();
    folderLoader.start(photoPaths, cache);
}

void CThumbList::addFiles() {
    const QStringList chosen = chooseFiles ? chooseFiles() : QStringList();
    if (chosen.isEmpty()) return; // cancelled
    addChosenFiles(chosen);
}

void CThumbList::addChosenFiles(const QStringList& chosen) {
    emit addState(AddStateFiles, 0);
    startAppend(accepted(chosen), AddStateFiles);
}

void CThumbList::addFolder(const QString& folderPath) {
    emit addState(AddStateAddFolder, 0);
    QStringList found;
    // The listing runs on this thread, so the wait cursor covers it.
    withWaitCursor([&] { found = listFolderPhotos(folderPath); });
    startAppend(found, AddStateAddFolder);
}

void CThumbList::dropFiles(const QStringList& files) {
    // Unlike the buttons, a drop during a load is not queued: the user is told, and the files are
    // not added.
    if (loading()) {
        if (inform) inform(tr("Please wait for the end of current adding process."));
        return;
    }
    emit addState(AddStateDrop, 0);
    withWaitCursor([&] { startAppend(accepted(files), AddStateDrop); });
}

void CThumbList::startAppend(const QStringList& paths, int) {
    if (loading()) {
        // Pressed again while its own append runs: these files follow that append.
        queuedPaths += paths;
        return;
    }
    // The list handed to the loader is kept until the append ends.
    pendingPaths = paths;
    appendLoader.start(pendingPaths, cache);
}

void CThumbList::appendFinished() {
    if (!queuedPaths.isEmpty()) {
        // The queued files become the next run and the queue is left empty, so the finish after it
        // ends the chain. For example, a second Add File during an append loads right after that
        // append.
        pendingPaths = std::exchange(queuedPaths, {});
        appendLoader.start(pendingPaths, cache);
        return;
    }
    pendingPaths.clear();
    emit addState(AddStateFinished, 1);
}

bool CThumbList::deleteSelected() {
    // Items and paths are still arriving: indices would not match.
    if (loading()) return false;
    std::vector<int> rows;
    for (const QListWidgetItem* item : selectedItems())
        rows.push_back(row(item));
    // Removing the highest rows first leaves the lower rows still to remove at their indices: for
    // rows {1, 4}, row 4 goes, then row 1.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int r : rows) {
        // The path at the same row is removed with its item, keeping item i and path i together.
        delete takeItem(r);
        if (r < photoPaths.size()) photoPaths.removeAt(r);
    }
    // Items after a removed one move up by a slot, so all of them are re-pinned.
    placeItems(0);
    return true;
}

void CThumbList::clearAll() {
    // Stopped first, so no thumbnail arrives into the emptied list.
    stopLoaders();
    clear();
    photoPaths.clear();
}

void CThumbList::stopLoaders() {
    folderLoader.stop();
    appendLoader.stop();
    // Dropping the queue means that files asked for during the stopped load are never loaded.
    pendingPaths.clear();
    queuedPaths.clear();
}

QStringList CThumbList::selectedPaths() const {
    std::vector<int> rows;
    for (const QListWidgetItem* item : selectedItems())
        rows.push_back(row(item));
    // selectedItems does not follow list order; sorting the rows gives the paths in list order.
    std::sort(rows.begin(), rows.end());
    QStringList paths;
    for (int r : rows)
        paths.push_back(item(r)->data(Qt::UserRole).toString());
    return paths;
}

std::unique_ptr<QMimeData> CThumbList::selectionDragData() const {
    const QStringList paths = selectedPaths();
    if (paths.isEmpty()) return nullptr;
    return makePhotoDragData({-1, paths});
}

void CThumbList::startDrag(Qt::DropActions) {
    std::unique_ptr<QMimeData> data = selectionDragData();
    if (!data) return;
    const QStringList paths = selectedPaths();
    const DragPixmap picture = photoDragPixmap(paths.front(), int(paths.size()));
    auto* drag = new QDrag(this);
    // The QDrag takes ownership of the mime data.
    drag->setMimeData(data.release());
    drag->setPixmap(picture.pixmap);
    drag->setHotSpot(picture.hotSpot);
    // Copy and move are offered, with copy as the default.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

namespace {

// Files from a file manager (or a path as text); never the program's own photo drags, which
// would add a photo the library already shows.
bool offersForeignFiles(const QMimeData* data) {
    return data && !data->hasFormat(QString::fromLatin1(kPhotoDragMime)) &&
           (data->hasUrls() || data->hasText());
}

} // namespace

void CThumbList::dragEnterEvent(QDragEnterEvent* event) {
    // The list's own drags are refused by their source, and any drag carrying the program's photo
    // format is refused by offersForeignFiles, so a drag within the program adds nothing.
    if (event->source() != this && offersForeignFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CThumbList::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this && offersForeignFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CThumbList::dropEvent(QDropEvent* event) {
    if (event->source() == this || !offersForeignFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    const QStringList files = foreignDropFiles(*event->mimeData());
    // During a load the drop is refused with a word; a drop with no photo does nothing.
    if (!loading() && files.isEmpty()) {
        event->ignore();
        return;
    }
    // Accepted even during a load, so dropFiles can tell the user why nothing was added.
    event->acceptProposedAction();
    dropFiles(files);
}

} // namespace tessaly
