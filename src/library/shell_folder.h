// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "library/thumb_list.h"

#include <array>
#include <functional>

class QComboBox;
class QFileSystemModel;
class QListWidget;
class QSplitter;
class QTreeView;

namespace tessaly {

class CPngButton;
class CThumbList;

// Control ids of the pane's four buttons, left to right: Add File, Add Folder, Delete, Clear.
inline constexpr int kAddFileButton = 1001;
inline constexpr int kAddFolderButton = 1002;
inline constexpr int kClearButton = 1003;
inline constexpr int kDeleteButton = 1004;

// The pane's content: the places, the folder tree and the thumbnail list (sharing the height
// through a splitter whose sizes are remembered), and the four buttons. Choosing a place or a
// folder in the tree shows its photos; the buttons add, delete and clear.
class CShellFolder : public QWidget {
    Q_OBJECT
public:
    // `skinsFolder` holds the buttons' strip images.
    explicit CShellFolder(const QString& skinsFolder, QWidget* parent = nullptr);

    CThumbList& thumbList() { return *list; }
    QTreeView& folderTree() { return *tree; }
    QListWidget& placesList() { return *places; }
    QSplitter& splitter() { return *split; }
    QComboBox& sortChoice() { return *sort; }
    // Buttons in the order Add File, Add Folder, Delete, Clear.
    CPngButton& button(int i) { return *buttons[size_t(i)]; }
    CPngButton* buttonById(int controlId);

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
    CThumbList* list;
    QSplitter* split;
    QComboBox* sort;
    QString revealPath;
    std::array<CPngButton*, 4> buttons{};
};

} // namespace tessaly
