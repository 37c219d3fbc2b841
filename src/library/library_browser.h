// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "library/thumbnail_list.h"

#include <array>
#include <functional>

class QComboBox;
class QFileSystemModel;
class QListWidget;
class QSplitter;
class QTreeView;

namespace tessaly {

class ImageButton;
class ThumbnailList;

// Control ids of the pane's four buttons, left to right: Add File, Add Folder, Delete, Clear.
inline constexpr int kAddFileButton = 1001;
inline constexpr int kAddFolderButton = 1002;
inline constexpr int kClearButton = 1003;
inline constexpr int kDeleteButton = 1004;

// The pane's content: the places, the folder tree and the thumbnail list (sharing the height
// through a splitter whose sizes are remembered), and the four buttons. Choosing a place or a
// folder in the tree shows its photos; the buttons add, delete and clear.
class LibraryBrowser : public QWidget {
    Q_OBJECT
public:
    // `skinsFolder` holds the buttons' strip images.
    explicit LibraryBrowser(const QString& skinsFolder, QWidget* parent = nullptr);

    ThumbnailList& thumbList() { return *list; }
    QTreeView& folderTree() { return *tree; }
    QListWidget& placesList() { return *places; }
    QSplitter& splitter() { return *split; }
    QComboBox& sortChoice() { return *sort; }
    // Buttons in the order Add File, Add Folder, Delete, Clear.
    ImageButton& button(int i) { return *buttons[size_t(i)]; }
    ImageButton* buttonById(int controlId);

    // The folder dialog of "Add Folder"; empty when cancelled. Replaceable in tests.
    std::function<QString()> chooseFolder;

    // What each button does.
    void buttonClicked(int controlId);
    // The buttons' enabled states follow the list's loads: all back on when one ends.
    void loadStarted(LoadKind kind);
    void loadFinished();
    // The tree chose a folder: its photos are shown and it is remembered.
    void folderChanged(const QString& path);
    // Chooses `path` in the tree (opening its parents), which shows its photos.
    void showFolder(const QString& path);
    // The start of a session: the folder last shown, else Pictures, else Home.
    void openStartFolder();
    // The places again (media come and go, recent folders change).
    void refreshPlaces();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Opens the tree down to `revealPath` and scrolls it into view.
    void reveal();

    QFileSystemModel* folders;
    QListWidget* places;
    QTreeView* tree;
    ThumbnailList* list;
    QSplitter* split;
    QComboBox* sort;
    QString revealPath;
    std::array<ImageButton*, 4> buttons{};
};

} // namespace tessaly
