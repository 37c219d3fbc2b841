// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/thumbnail_list.h"

#include "io/image_io.h"
#include "io/thumbnail.h"
#include "library/folder_listing.h"
#include "library/photo_info.h"
#include "session/file_folders.h"
#include "session/photo_drag.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace tessaly {

namespace {

// Runs `work` under the wait cursor.
template <typename F> void withWaitCursor(F&& work) {
    // Set and restored around `work`, so the wait cursor shows only while it runs.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    work();
    QApplication::restoreOverrideCursor();
}

// The photos among `paths`; the rest (not folders) go to `refused`.
QStringList accepted(const QStringList& paths, QStringList& refused) {
    // Example: for {a.jpg, notes.txt, Trips}, where isPhotoFile accepts only a.jpg and Trips is a
    // folder, the result is {a.jpg} and notes.txt is added to `refused`. Folders are dropped
    // silently.
    QStringList out;
    for (const QString& p : paths)
        if (isPhotoFile(p))
            out.push_back(p);
        else if (!QFileInfo(p).isDir())
            refused.push_back(p);
    return out;
}

// The item data role for the unreadable flag, next to Qt::UserRole, which holds the path.
constexpr int kUnreadableRole = Qt::UserRole + 1;

// A grey square with a torn picture: what a photo that cannot be read shows instead of itself.
QPixmap brokenPhotoMark() {
    // Every measure is a fraction of the side, so the mark scales with kThumbnailSide; on a
    // 95-pixel side, for example, the frame starts at about (20.9, 26.6).
    const int s = kThumbnailSide;
    QPixmap pm(s, s);
    pm.fill(QColor(236, 236, 236));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 2));
    const QRectF frame(s * 0.22, s * 0.28, s * 0.56, s * 0.44);
    // The picture's frame, torn down the middle by a zigzag.
    QPainterPath left, right;
    const QPointF tear[] = {{s * 0.50, s * 0.28},
                            {s * 0.45, s * 0.40},
                            {s * 0.54, s * 0.50},
                            {s * 0.46, s * 0.61},
                            {s * 0.50, s * 0.72}};
    left.moveTo(tear[0]);
    left.lineTo(frame.topLeft());
    left.lineTo(frame.bottomLeft());
    left.lineTo(tear[4]);
    right.moveTo(tear[0]);
    right.lineTo(frame.topRight() + QPointF(4, -3));
    right.lineTo(frame.bottomRight() + QPointF(4, -3));
    right.lineTo(tear[4]);
    // Runs the left outline back up along the zigzag, so that half is one closed shape.
    for (const QPointF& q : tear) {
        left.lineTo(q);
    }
    p.drawPath(left);
    p.drawPolyline(tear, 5);
    // The right half is drawn after a shift of (4, -3), so it sits apart from the left half as if
    // torn off.
    p.translate(4, -3);
    p.drawPath(right);
    // A mountain and a sun, as pictures are drawn.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 190, 190));
    p.drawEllipse(QPointF(s * 0.32, s * 0.38), s * 0.04, s * 0.04);
    // A red cross in the lower-right corner.
    p.setPen(QPen(QColor(200, 70, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.70, s * 0.74), QPointF(s * 0.82, s * 0.86));
    p.drawLine(QPointF(s * 0.82, s * 0.74), QPointF(s * 0.70, s * 0.86));
    return pm;
}

} // namespace

ThumbnailList::ThumbnailList(QWidget* parent)
    : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    // With static movement the view flows the items by itself, so no positions are set by hand.
    setMovement(QListView::Static);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust); // a wider pane gives more columns
    setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    // Every cell takes the same room: the thumbnail plus one line of name.
    setGridSize(cellSize());
    setTextElideMode(Qt::ElideMiddle);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true); // a static list turns them off: files from outside still come in
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setFocusPolicy(Qt::StrongFocus);
    chooseFiles = [this] {
        const QStringList chosen =
            QFileDialog::getOpenFileNames(this, tr("Add Photos"), lastFolderFor(QStringLiteral("Photos")),
                                          photoFileFilter(tr("Photos"), tr("All Files")));
        // The first chosen file is passed on, so the next dialog can open near this one's choice.
        if (!chosen.isEmpty()) noteFolderFor(QStringLiteral("Photos"), chosen.first());
        return chosen;
    };
    inform = [this](const QString& text) { QMessageBox::information(this, tr("Photo List"), text); };
    connect(&folderLoader, &ThumbnailLoader::thumbnailReady, this,
            [this](int, int, const QString& path, const QImage& image, bool cached) {
                if (!cached) ++decodedCount;
                appendItem(path, image);
            });
    // queuedPaths can fill during a folder rebuild, because startAppend queues whenever either
    // loader runs.
    connect(&folderLoader, &ThumbnailLoader::finished, this, [this](int) {
        if (!queuedPaths.isEmpty()) {
            appendFinished(); // files added during the rebuild follow it
            return;
        }
        emit loadFinished();
    });
    // An append's paths are not in photoPaths yet. Each thumbnail adds its path, and item i stays
    // matched to photoPaths[i] because the loader hands results over in index order.
    connect(&appendLoader, &ThumbnailLoader::thumbnailReady, this,
            [this](int, int, const QString& path, const QImage& image, bool cached) {
                if (!cached) ++decodedCount;
                appendItem(path, image);
                photoPaths.push_back(path);
                // A null image is how the loader reports an unreadable photo. Such photos are kept
                // for the report at the end of the append; folder rebuilds record none.
                if (image.isNull()) unreadable.push_back(path);
            });
    connect(&appendLoader, &ThumbnailLoader::finished, this, [this](int) { appendFinished(); });
}

ThumbnailList::~ThumbnailList() {
    stopLoaders();
}

QSize ThumbnailList::cellSize() const {
    return {kThumbnailSide + 16, kThumbnailSide + fontMetrics().height() + 12};
}

QPoint ThumbnailList::placedPosition(int i) const {
    return rectForIndex(model()->index(i, 0)).topLeft();
}

void ThumbnailList::appendItem(const QString& path, const QImage& thumbnail) {
    const bool broken = thumbnail.isNull();
    // An unreadable photo gets the drawn mark, and its file name is still shown as the item text.
    auto* item = new QListWidgetItem(QIcon(broken ? brokenPhotoMark() : QPixmap::fromImage(thumbnail)),
                                     QFileInfo(path).fileName());
    item->setData(Qt::UserRole, path);
    // Stored on the item, so the flag moves with it when setOrder reorders the items.
    item->setData(kUnreadableRole, broken);
    item->setSizeHint(cellSize());
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    QListWidget::addItem(item);
}

bool ThumbnailList::isUnreadable(int i) const {
    const QListWidgetItem* it = item(i);
    // A row out of range has no item and counts as readable.
    return it && it->data(kUnreadableRole).toBool();
}

QString ThumbnailList::itemToolTip(int i) const {
    const QListWidgetItem* it = item(i);
    // Built on demand from the item's path; empty for a row with no item.
    return it ? photoToolTip(it->data(Qt::UserRole).toString(), isUnreadable(i)) : QString();
}

bool ThumbnailList::viewportEvent(QEvent* event) {
    // Worked out when asked for: a folder of thousands of photos does not read them all twice.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid()) {
            QToolTip::showText(help->globalPos(), itemToolTip(index.row()), viewport(), visualRect(index));
        } else {
            // Outside any item the tooltip is hidden; true is still returned, so the base handler
            // shows nothing of its own.
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QListWidget::viewportEvent(event);
}

void ThumbnailList::showFolder(const QString& folderPath) {
    if (folderPath.isEmpty()) return;
    stopLoaders();
    photoPaths.clear();
    withWaitCursor([&] {
        photoPaths = listFolderPhotos(folderPath);
        // Name order is left as the listing gives it, and any other order is sorted here before
        // loading, so thumbnails arrive in display order.
        if (photoOrder != PhotoOrder::Name) sortPhotos(photoPaths, photoOrder);
    });
    // Signalled before the items are cleared and the loader starts.
    emit loadStarted(LoadKind::Folder);
    clear();
    folderLoader.start(photoPaths, cache);
}

bool ThumbnailList::setOrder(PhotoOrder order) {
    // A running load would keep adding items and paths behind the reordering.
    if (loading()) return false;
    // The order is stored even when the list is empty, so the next showFolder uses it.
    photoOrder = order;
    QStringList sorted = photoPaths;
    withWaitCursor([&] { sortPhotos(sorted, order); });
    // The items are moved, not made again: their thumbnails stay. A photo added twice has two.
    QHash<QString, QList<QListWidgetItem*>> items;
    // Items are taken out into lists keyed by path. For example, with paths {b, a, b} sorted to
    // {a, b, b}, items[b] holds both b items and each takeFirst hands one back, so a duplicate
    // keeps both of its items.
    while (count() > 0) {
        QListWidgetItem* it = takeItem(0);
        items[it->data(Qt::UserRole).toString()].push_back(it);
    }
    for (const QString& p : sorted)
        QListWidget::addItem(items[p].takeFirst());
    photoPaths = sorted;
    return true;
}

void ThumbnailList::addFiles() {
    const QStringList chosen = chooseFiles ? chooseFiles() : QStringList();
    if (chosen.isEmpty()) return; // cancelled
    addChosenFiles(chosen);
}

void ThumbnailList::addChosenFiles(const QStringList& chosen) {
    emit loadStarted(LoadKind::Files);
    // Files that are not photos go straight into `unreadable`, to be named when this append ends.
    startAppend(accepted(chosen, unreadable));
}

void ThumbnailList::addFolder(const QString& folderPath) {
    emit loadStarted(LoadKind::AddFolder);
    QStringList found;
    // The folder's listing is used as it comes, without the sort that showFolder applies.
    withWaitCursor([&] { found = listFolderPhotos(folderPath); });
    startAppend(found);
}

void ThumbnailList::dropFiles(const QStringList& files) {
    if (loading()) {
        if (inform) inform(tr("Photos are still being added. Drop these again once they are in the list."));
        return;
    }
    emit loadStarted(LoadKind::Drop);
    // Both the filtering of every dropped path and the start of the append run under the wait
    // cursor.
    withWaitCursor([&] { startAppend(accepted(files, unreadable)); });
}

void ThumbnailList::startAppend(const QStringList& paths) {
    if (loading()) {
        // Pressed again while its own append runs: these files follow that append.
        queuedPaths += paths;
        return;
    }
    // The list the loader runs on, kept until the append ends.
    pendingPaths = paths;
    appendLoader.start(pendingPaths, cache);
}

void ThumbnailList::appendFinished() {
    if (!queuedPaths.isEmpty()) {
        // The queue becomes the next run and is left empty, so the finish after it goes on to
        // loadFinished.
        pendingPaths = std::exchange(queuedPaths, {});
        appendLoader.start(pendingPaths, cache);
        return;
    }
    pendingPaths.clear();
    // The load is reported as ended before the unreadable photos are named; exchange empties the
    // list, so each name is said only once.
    emit loadFinished();
    if (!unreadable.isEmpty()) emit photosUnreadable(std::exchange(unreadable, {}));
}

bool ThumbnailList::deleteSelected() {
    // Items and paths are still arriving: indices would not match.
    if (loading()) return false;
    std::vector<int> rows;
    for (const QListWidgetItem* item : selectedItems())
        rows.push_back(row(item));
    // Removing the highest rows first leaves the lower rows still to remove at their indices: row
    // 4 goes before row 1.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int r : rows) {
        // The path at the same row is removed with its item, keeping paths and items aligned.
        delete takeItem(r);
        if (r < photoPaths.size()) photoPaths.removeAt(r);
    }
    // No repositioning is needed: the static, wrapping view moves the rest up by itself.
    return true;
}

void ThumbnailList::clearAll() {
    // Stopped first, so no thumbnail lands in the emptied list.
    stopLoaders();
    clear();
    photoPaths.clear();
}

void ThumbnailList::stopLoaders() {
    folderLoader.stop();
    appendLoader.stop();
    pendingPaths.clear();
    queuedPaths.clear();
    // Names not yet reported are dropped along with the stopped load.
    unreadable.clear();
}

QStringList ThumbnailList::selectedPaths() const {
    std::vector<int> rows;
    for (const QListWidgetItem* item : selectedItems())
        rows.push_back(row(item));
    // selectedItems does not follow list order; sorting the rows gives list order.
    std::sort(rows.begin(), rows.end());
    QStringList paths;
    for (int r : rows)
        paths.push_back(item(r)->data(Qt::UserRole).toString());
    return paths;
}

std::unique_ptr<QMimeData> ThumbnailList::selectionDragData() const {
    const QStringList paths = selectedPaths();
    if (paths.isEmpty()) return nullptr;
    return makePhotoDragData({std::nullopt, paths});
}

void ThumbnailList::startDrag(Qt::DropActions) {
    std::unique_ptr<QMimeData> offered = selectionDragData();
    if (!offered) return;
    const QStringList paths = selectedPaths();
    const DragPixmap picture = photoDragPixmap(paths.front(), int(paths.size()));
    auto* drag = new QDrag(this);
    // The QDrag takes ownership of the mime data.
    drag->setMimeData(offered.release());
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

// The list's own drags are refused by their source, and any drag carrying the program's photo
// format is refused by offersForeignFiles.
void ThumbnailList::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() != this && offersForeignFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ThumbnailList::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this && offersForeignFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ThumbnailList::dropEvent(QDropEvent* event) {
    if (event->source() == this || !offersForeignFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    // Files that are not photos Tessaly opens come along, to be named rather than lost.
    const QStringList files = foreignDropFiles(*event->mimeData()) + foreignDropRefused(*event->mimeData());
    // During a load the drop is refused with a word; a drop with no photo does nothing.
    if (!loading() && files.isEmpty()) {
        event->ignore();
        return;
    }
    // Accepted even during a load, so dropFiles can tell the user to drop the files again later.
    event->acceptProposedAction();
    dropFiles(files);
}

} // namespace tessaly
