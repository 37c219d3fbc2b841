// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/library_browser.h"

#include "library/image_button.h"
#include "library/places.h"
#include "library/thumbnail_list.h"
#include "session/file_folders.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListWidget>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace tessaly {

namespace {

// Settings key under which the splitter's state is saved on every move and read back once at
// construction.
const QString kSplitterKey = QStringLiteral("Library/Splitter");

// Prefers the desktop theme's icon and falls back to the style's standard icon when the theme has
// none; Recent breaks out of the switch to share the final return.
QIcon placeIcon(const QStyle* style, Place::Kind kind) {
    switch (kind) {
    case Place::Kind::Home:
        return QIcon::fromTheme(QStringLiteral("user-home"), style->standardIcon(QStyle::SP_DirHomeIcon));
    case Place::Kind::Pictures:
        return QIcon::fromTheme(QStringLiteral("folder-pictures"), style->standardIcon(QStyle::SP_DirIcon));
    case Place::Kind::Desktop:
        return QIcon::fromTheme(QStringLiteral("user-desktop"), style->standardIcon(QStyle::SP_DesktopIcon));
    case Place::Kind::Media:
        return QIcon::fromTheme(QStringLiteral("drive-removable-media"),
                                style->standardIcon(QStyle::SP_DriveHDIcon));
    case Place::Kind::Recent:
        break;
    }
    return QIcon::fromTheme(QStringLiteral("folder-recent"), style->standardIcon(QStyle::SP_DirIcon));
}

} // namespace

// The folder tree, places list and thumbnail list are stacked in one vertical splitter, with a row
// of four buttons and the sort choice below it.
LibraryBrowser::LibraryBrowser(const QString& skinsFolder, QWidget* parent)
    : QWidget(parent)
    , folders(new QFileSystemModel(this))
    , places(new QListWidget(this))
    , tree(new QTreeView(this))
    , list(new ThumbnailList(this))
    , split(new QSplitter(Qt::Vertical, this))
    , sort(new QComboBox(this)) {
    // Folders only, without the hidden ones, as a file manager shows them.
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The tree only browses, so renaming or moving folders through the model is turned off.
    folders->setReadOnly(true);
    // Setting a root path is what makes the model read and watch folders; until then, index()
    // finds nothing below it.
    folders->setRootPath(QDir::rootPath());
    tree->setModel(folders);
    tree->setRootIndex(folders->index(QDir::rootPath()));
    tree->setHeaderHidden(true);
    // Column 0 is the name; the others (size, type, date) are hidden so that only names show.
    for (int c = 1; c < folders->columnCount(); ++c)
        tree->hideColumn(c);
    tree->setObjectName(QStringLiteral("FolderTree"));
    tree->setAccessibleName(tr("Folders"));
    tree->setAccessibleDescription(tr("choose a folder to show its photos below"));
    // The user's home is open until a folder is shown.
    const QModelIndex home = folders->index(QDir::homePath());
    // Walks from home up to the root, expanding each level, because a folder's rows only show once
    // all of its ancestors are expanded.
    for (QModelIndex i = home; i.isValid(); i = i.parent())
        tree->expand(i);
    tree->scrollTo(home, QAbstractItemView::PositionAtTop);
    // The tree reads folders in the background: the folder to show is revealed again as its
    // parents arrive, until its own parent has been read.
    connect(folders, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // The model sorts what it read a moment later, which moves the rows again.
        if (!revealPath.isEmpty() && revealPath.startsWith(loaded))
            for (int ms : {0, 250})
                QTimer::singleShot(ms, this, &LibraryBrowser::reveal);
    });
    // The tree's current item is the single route from a tree choice to the photo list, whether
    // the user chose it or showFolder set it.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) folderChanged(folders->filePath(current));
            });

    places->setObjectName(QStringLiteral("Places"));
    places->setAccessibleName(tr("Places"));
    places->setAccessibleDescription(tr("your own folders, removable media and recent folders"));
    places->setToolTip(tr("Folders a click away: your own, removable media and the folders you "
                          "opened last"));
    places->setFrameShape(QFrame::NoFrame);
    places->setIconSize(QSize(16, 16));
    connect(places, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showFolder(item->data(Qt::UserRole).toString()); });

    list->setObjectName(QStringLiteral("ThumbList"));
    list->setAccessibleName(tr("Photos"));
    list->setAccessibleDescription(tr("the photos of the library; drag them onto the page"));
    // The list's load signals drive the buttons' enabled states through loadStarted and
    // loadFinished.
    connect(list, &ThumbnailList::loadStarted, this, &LibraryBrowser::loadStarted);
    connect(list, &ThumbnailList::loadFinished, this, &LibraryBrowser::loadFinished);

    split->setObjectName(QStringLiteral("LibrarySplitter"));
    // No part can be dragged down to nothing, so places, tree and list all stay visible.
    split->setChildrenCollapsible(false);
    split->addWidget(places);
    split->addWidget(tree);
    split->addWidget(list);
    // When the splitter grows, extra height goes 0 : 1 : 3 to places, tree and list, so the places
    // keep their size and the list takes most of it.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 3);
    // With no saved state, or one that cannot be restored, the sizes start at 110, 200 and 400
    // pixels.
    if (!split->restoreState(QSettings().value(kSplitterKey).toByteArray())) split->setSizes({110, 200, 400});
    connect(split, &QSplitter::splitterMoved, this,
            [this] { QSettings().setValue(kSplitterKey, split->saveState()); });

    auto* row = new QHBoxLayout;
    row->setContentsMargins(5, 0, 5, 0);
    row->setSpacing(5);
    // The order of the rows sets the order of the buttons array and of button(i): Add File, Add
    // Folder, Delete, Clear.
    const struct {
        int id;
        const char* image;
        const char* tip;
    } table[4] = {{kAddFileButton, "addPhoto.bmp", QT_TR_NOOP("Add photos…")},
                  {kAddFolderButton, "addFolder.bmp", QT_TR_NOOP("Add a folder of photos…")},
                  {kDeleteButton, "delPhoto.bmp", QT_TR_NOOP("Remove the selected photos from the list")},
                  {kClearButton, "clearPhoto.bmp", QT_TR_NOOP("Clear the list")}};
    for (int i = 0; i < 4; ++i) {
        // For example, the Add File strip is read from skinsFolder + "/addPhoto.bmp".
        auto* b = new ImageButton(table[i].id, skinsFolder + QLatin1Char('/') + QLatin1String(table[i].image),
                                  tr(table[i].tip), this);
        b->setFixedSize(20, 20);
        connect(b, &ImageButton::buttonClicked, this, &LibraryBrowser::buttonClicked);
        // Kept by position, so that buttonById and the load handlers can reach each button later.
        buttons[size_t(i)] = b;
        row->addWidget(b);
    }
    // The stretch pushes the sort choice to the right edge, away from the buttons.
    row->addStretch(1);
    sort->setObjectName(QStringLiteral("SortChoice"));
    sort->setToolTip(tr("The order of the photos"));
    sort->addItem(tr("By name"));
    sort->addItem(tr("By date taken"));
    sort->addItem(tr("By date modified"));
    // The saved index is clamped to the three items; a missing key reads as 0, which means by
    // name.
    sort->setCurrentIndex(std::clamp(QSettings().value(QStringLiteral("Library/Order")).toInt(), 0, 2));
    list->setOrder(PhotoOrder(sort->currentIndex()));
    // Only a choice made by the user arrives here; if the list refuses the new order, the combo
    // box is set back to the list's current order and nothing is saved.
    connect(sort, &QComboBox::activated, this, [this](int i) {
        if (list->setOrder(PhotoOrder(i)))
            QSettings().setValue(QStringLiteral("Library/Order"), i);
        else
            sort->setCurrentIndex(int(list->order())); // photos are still arriving
    });
    row->addWidget(sort);
    // This layout belongs to the browser itself; the splitter takes all spare height and the
    // button row sits under it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(4);
    column->addWidget(split, 1);
    column->addLayout(row);

    // The dialog opens at the folder last chosen under the "Photos" key, and the result is noted
    // under that key.
    chooseFolder = [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, tr("Add a Folder of Photos"),
                                                                 lastFolderFor(QStringLiteral("Photos")));
        noteFolderFor(QStringLiteral("Photos"), chosen);
        return chosen;
    };
    // Filled now so that the places list is not empty before the first show.
    refreshPlaces();
}

// A path the model cannot index, such as one that does not exist, leaves the tree and the list
// unchanged.
void LibraryBrowser::showFolder(const QString& path) {
    const QModelIndex index = folders->index(path);
    if (!index.isValid()) return;
    // The model's own form of the path is stored, so it compares correctly with the folders that
    // directoryLoaded reports.
    revealPath = folders->filePath(index);
    reveal();
    // Once the tree has had time to read the parents, the folder no longer pulls the view back.
    QTimer::singleShot(3000, this, [this, path = revealPath] {
        if (revealPath == path) revealPath.clear();
    });
    // When the folder is already current, currentChanged will not fire again, so the photos are
    // reloaded here directly.
    if (tree->currentIndex() == index)
        folderChanged(path);
    else
        tree->setCurrentIndex(index);
}

// Expands only the folder's ancestors, not the folder itself, and centres its row; it does nothing
// until the model can index the path.
void LibraryBrowser::reveal() {
    if (revealPath.isEmpty()) return;
    const QModelIndex index = folders->index(revealPath);
    if (!index.isValid()) return;
    for (QModelIndex i = index.parent(); i.isValid(); i = i.parent())
        tree->expand(i);
    tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void LibraryBrowser::openStartFolder() {
    showFolder(libraryStartFolder());
}

// Rebuilt from scratch on each call; clear() deletes the old items, so no earlier item pointer
// stays usable.
void LibraryBrowser::refreshPlaces() {
    places->clear();
    for (const Place& p : libraryPlaces(recentLibraryFolders())) {
        // Passing places as the parent adds the item to the list.
        auto* item = new QListWidgetItem(placeIcon(style(), p.kind), p.label, places);
        item->setData(Qt::UserRole, p.path);
        item->setToolTip(p.path);
    }
}

// Refreshing on each show picks up media that were mounted, and folders that became recent, while
// the pane was hidden.
void LibraryBrowser::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshPlaces();
}

// Linear search over the four buttons; returns nullptr for an id none of them has.
ImageButton* LibraryBrowser::buttonById(int controlId) {
    for (ImageButton* b : buttons)
        if (b->controlId == controlId) return b;
    return nullptr;
}

void LibraryBrowser::buttonClicked(int controlId) {
    switch (controlId) {
    case kAddFileButton:
        list->addFiles();
        break;
    case kAddFolderButton: {
        // Empty when no chooser is set or the dialog was cancelled, and then nothing is added.
        const QString folder = chooseFolder ? chooseFolder() : QString();
        if (!folder.isEmpty()) list->addFolder(folder);
        break;
    }
    case kDeleteButton:
        list->deleteSelected();
        break;
    case kClearButton:
        list->clearAll();
        break;
    default:
        break;
    }
}

// Every load, of any kind, ends with all four buttons enabled again.
void LibraryBrowser::loadFinished() {
    for (ImageButton* b : buttons)
        b->setButtonEnabled(true);
}

// Folder disables all four; Files leaves only Add File on; AddFolder leaves only Add Folder on;
// Drop turns off only Delete. Buttons not named keep their state.
void LibraryBrowser::loadStarted(LoadKind kind) {
    auto set = [this](int id, bool on) { buttonById(id)->setButtonEnabled(on); };
    switch (kind) {
    case LoadKind::Folder:
        for (ImageButton* b : buttons)
            b->setButtonEnabled(false);
        break;
    case LoadKind::Files:
        set(kAddFolderButton, false);
        set(kDeleteButton, false);
        set(kClearButton, false);
        break;
    case LoadKind::AddFolder:
        set(kAddFileButton, false);
        set(kDeleteButton, false);
        set(kClearButton, false);
        break;
    case LoadKind::Drop:
        set(kDeleteButton, false);
        break;
    }
}

void LibraryBrowser::folderChanged(const QString& path) {
    list->showFolder(path);
    // Saves the folder as the last one shown and puts it first among the recent folders that the
    // places list reads.
    noteLibraryFolder(path);
    // Later: a click on a place may be what brought us here, and its item must outlive it.
    QMetaObject::invokeMethod(this, &LibraryBrowser::refreshPlaces, Qt::QueuedConnection);
}

} // namespace tessaly
