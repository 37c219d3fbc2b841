// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>
#include <QMimeData>
#include <QStringList>

#include <functional>
#include <memory>

#include "io/thumbnail_cache.h"
#include "library/folder_listing.h"
#include "library/thumbnail_loader.h"

namespace tessaly {

// What a load of the list adds, which decides the pane buttons it keeps off while it runs.
enum class LoadKind {
    Folder,    // a folder rebuild
    Files,     // an "Add File" append
    AddFolder, // an "Add Folder" append
    Drop,      // an append of dropped files (keeps "Delete" off while it runs)
};

// The photo library's thumbnail list: one 95 x 95 thumbnail per photo with its name under it,
// as many to a row as the width holds, and the photos' paths in display order. A photo that
// cannot be read shows a broken-photo mark, and its tooltip says why. Thumbnails are made by two loaders: the
// folder loader for the folder chosen in the tree, the append loader for added and dropped files. Only this
// (the UI) thread changes the items and the paths; the loaders only hand thumbnails back.
class ThumbnailList : public QListWidget {
    Q_OBJECT
public:
    explicit ThumbnailList(QWidget* parent = nullptr);
    ~ThumbnailList() override;

    // Full paths of the photos, in the order of the items.
    QStringList photoPaths;

    // The room each thumbnail takes, its name included.
    QSize cellSize() const;
    // The place the view really gives item i.
    QPoint placedPosition(int i) const;

    void showFolder(const QString& folderPath);
    // The order of the photos; changing it sorts the list (refused, false, while a load runs).
    PhotoOrder order() const { return photoOrder; }
    bool setOrder(PhotoOrder order);
    // The file dialog, then the accepted chosen files appended.
    void addFiles();
    // What "Add File" does with the files chosen in its dialog.
    void addChosenFiles(const QStringList& chosen);
    void addFolder(const QString& folderPath);
    // Files dropped from the desktop: appended unless a load is running.
    void dropFiles(const QStringList& files);
    // Paths of the selected photos, in list order.
    QStringList selectedPaths() const;
    // What a drag of the selection carries (the program's own photo drag); null with no selection.
    std::unique_ptr<QMimeData> selectionDragData() const;
    // Removes the selected items and their paths; refused (false) while photos are being added.
    bool deleteSelected();
    void clearAll();
    // Asks both loaders to end and waits for them.
    void stopLoaders();

    bool folderLoaderRunning() const { return folderLoader.running(); }
    bool appendLoaderRunning() const { return appendLoader.running(); }
    bool loading() const { return folderLoaderRunning() || appendLoaderRunning(); }
    // Thumbnails decoded rather than taken from the shared cache since the list was made.
    int decodedCount = 0;
    // Whether item i's photo could not be read (it shows the broken-photo mark).
    bool isUnreadable(int i) const;
    // What item i's tooltip says: name, size in pixels, date, file size, or why it cannot be read.
    QString itemToolTip(int i) const;

    // The outside world, replaceable in tests.
    ThumbnailCache cache;
    std::function<QStringList()> chooseFiles;   // the "Add File" dialog; empty when cancelled
    std::function<void(const QString&)> inform; // a message box captioned "Info"

signals:
    void loadStarted(LoadKind kind);
    // A load has ended by itself (not when a newer load replaced it).
    void loadFinished();
    // Photos added (by "Add File", "Add Folder" or a drop) that cannot be read or are of a kind
    // Tessaly does not open; said once, when their load ends.
    void photosUnreadable(const QStringList& paths);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void appendItem(const QString& path, const QImage& thumbnail);
    void startAppend(const QStringList& paths);
    void appendFinished();

    ThumbnailLoader folderLoader;
    ThumbnailLoader appendLoader;
    QStringList pendingPaths; // the running append's files
    QStringList queuedPaths;  // files added while that append runs; they follow it
    QStringList unreadable;   // of the appends since the last report
    PhotoOrder photoOrder = PhotoOrder::Name;
};

} // namespace tessaly
