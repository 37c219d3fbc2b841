#include "library/thumb_list.h"

#include "io/image_io.h"
#include "io/thumbnail.h"
#include "library/folder_listing.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace tessaly {

namespace {

// Runs `work` under the wait cursor.
template <typename F> void withWaitCursor(F&& work) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    work();
    QApplication::restoreOverrideCursor();
}

QStringList accepted(const QStringList& paths) {
    QStringList out;
    for (const QString& p : paths)
        if (isAcceptedPhoto(p)) out.push_back(p);
    return out;
}

// The drag picture: the first photo's thumbnail, see-through, with the count when several.
QPixmap dragPixmap(const QIcon& icon, int count) {
    QPixmap base = icon.pixmap(kThumbnailSide, kThumbnailSide);
    QPixmap out(base.size());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(183.0 / 255.0);
    p.drawPixmap(0, 0, base);
    if (count >= 2) {
        p.setOpacity(1.0);
        p.setPen(Qt::red);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(20);
        p.setFont(f);
        p.drawText(out.rect().adjusted(4, 2, -4, -2), Qt::AlignRight | Qt::AlignTop, QString::number(count));
    }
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
    chooseFiles = [this] {
        return QFileDialog::getOpenFileNames(this, QString(), QString(),
                                             tr("All File(*.*) (*);;BMP (*.bmp);;JPEG (*.jpeg *.jpg);;PNG "
                                                "(*.png);;GIF (*.gif);;TIFF (*.tif *.tiff);;ICO (*.ico)"));
    };
    inform = [this](const QString& text) { QMessageBox::information(this, tr("Info"), text); };
    connect(&folderLoader, &ThumbnailLoader::thumbnailReady, this,
            [this](int, int, const QString& path, const QImage& image, bool cached) {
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

QPoint CThumbList::itemPosition(int i) {
    return {10 + (i % 2) * 105, 10 + (i / 2) * 105};
}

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
    placeItems(count() - 1);
}

void CThumbList::placeItems(int from) {
    for (int i = from; i < count(); ++i)
        setPositionForIndex(itemPosition(i), model()->index(i, 0));
}

void CThumbList::doItemsLayout() {
    QListWidget::doItemsLayout();
    placeItems(0);
}

void CThumbList::showFolder(const QString& folderPath) {
    if (folderPath.isEmpty()) return;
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
    withWaitCursor([&] { found = listFolderPhotos(folderPath); });
    startAppend(found, AddStateAddFolder);
}

void CThumbList::dropFiles(const QStringList& files) {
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
    pendingPaths = paths;
    appendLoader.start(pendingPaths, cache);
}

void CThumbList::appendFinished() {
    if (!queuedPaths.isEmpty()) {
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
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int r : rows) {
        delete takeItem(r);
        if (r < photoPaths.size()) photoPaths.removeAt(r);
    }
    placeItems(0);
    return true;
}

void CThumbList::clearAll() {
    stopLoaders();
    clear();
    photoPaths.clear();
}

void CThumbList::stopLoaders() {
    folderLoader.stop();
    appendLoader.stop();
    pendingPaths.clear();
    queuedPaths.clear();
}

void CThumbList::startDrag(Qt::DropActions) {
    const QList<QListWidgetItem*> chosen = selectedItems();
    if (chosen.isEmpty()) return;
    std::vector<int> rows;
    for (const QListWidgetItem* item : chosen)
        rows.push_back(row(item));
    std::sort(rows.begin(), rows.end());
    QString text;
    QList<QUrl> urls;
    for (int r : rows) {
        const QString path = item(r)->data(Qt::UserRole).toString();
        text += rows.size() == 1 ? path : path + QLatin1Char('|');
        urls.push_back(QUrl::fromLocalFile(path));
    }
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setUrls(urls);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QPixmap picture = dragPixmap(item(rows.front())->icon(), int(rows.size()));
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() + 2, picture.height() + 2));
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void CThumbList::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() != this && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CThumbList::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CThumbList::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile());
    event->acceptProposedAction();
    dropFiles(files);
}

} // namespace tessaly
