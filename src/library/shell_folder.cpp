/*
 * Lays out a folder tree, a thumbnail list and four image buttons at fixed positions computed from
 * the widget's height alone, and computes them again on every resize. Choosing a folder in the
 * tree passes its path to the list, which shows its photos. Each button's click is turned into an
 * add, delete or clear call on the list. The list reports its loads back through addState, which
 * switches the buttons on and off.
 */
#include "library/shell_folder.h"

#include "library/png_button.h"
#include "library/thumb_list.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace tessaly {

// For h = 500: tree at (5, 0), 237 × 150; list at y = 152, height 468 − 150 = 318; buttons 20 × 20
// at y = 475, x = 10, 35, 60 and 85.
ShellFolderLayout shellFolderLayout(int h) {
    ShellFolderLayout l;
    l.tree = QRect(5, 0, 237, int(0.3 * h));
    l.list = QRect(5, int(0.3 * h + 2), 237, int((h - 32) - 0.3 * h));
    for (int i = 0; i < 4; ++i)
        l.buttons[size_t(i)] = QRect(10 + 25 * i, h - 25, 20, 20);
    return l;
}

CShellFolder::CShellFolder(const QString& skinsFolder, QWidget* parent)
    : QWidget(parent)
    , folders(new QFileSystemModel(this))
    , tree(new QTreeView(this))
    , list(new CThumbList(this)) {
    // Folders only, without the hidden ones, as a file manager shows them.
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders->setReadOnly(true);
    folders->setRootPath(QDir::rootPath());
    tree->setModel(folders);
    tree->setRootIndex(folders->index(QDir::rootPath()));
    tree->setHeaderHidden(true);
    for (int c = 1; c < folders->columnCount(); ++c)
        tree->hideColumn(c);
    tree->setObjectName(QStringLiteral("FolderTree"));
    tree->setAccessibleName(tr("Folders"));
    tree->setAccessibleDescription(tr("choose a folder to show its photos below"));
    // The user's home is open at the start; nothing is chosen until the user chooses.
    const QModelIndex home = folders->index(QDir::homePath());
    for (QModelIndex i = home; i.isValid(); i = i.parent())
        tree->expand(i);
    tree->scrollTo(home, QAbstractItemView::PositionAtTop);
    // Every change of the tree's current item, by the user or otherwise, shows that folder's
    // photos.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) folderChanged(folders->filePath(current));
            });

    list->setObjectName(QStringLiteral("ThumbList"));
    list->setAccessibleName(tr("Photos"));
    list->setAccessibleDescription(tr("the photos of the library; drag them onto the page"));
    connect(list, &CThumbList::addState, this, &CShellFolder::addState);

    const struct {
        int id;
        const char* image;
        const char* tip;
    } table[4] = {{kAddFileButton, "addPhoto.bmp", QT_TR_NOOP("Add File")},
                  {kAddFolderButton, "addFolder.bmp", QT_TR_NOOP("Add Folder")},
                  {kDeleteButton, "delPhoto.bmp", QT_TR_NOOP("Delete")},
                  {kClearButton, "clearPhoto.bmp", QT_TR_NOOP("Clear")}};
    // The buttons go in no layout; applyLayout alone places them.
    for (int i = 0; i < 4; ++i) {
        auto* b = new CPngButton(table[i].id, skinsFolder + QLatin1Char('/') + QLatin1String(table[i].image),
                                 tr(table[i].tip), this);
        connect(b, &CPngButton::buttonClicked, this, &CShellFolder::buttonClicked);
        buttons[size_t(i)] = b;
    }
    // The dialog opens in its default folder each time, and the choice is not remembered.
    chooseFolder = [this] {
        return QFileDialog::getExistingDirectory(this, tr("Select Image Folder\uFF1A"));
    };
    // Placed once now at the current height; resizeEvent places them again on each resize.
    applyLayout();
}

CPngButton* CShellFolder::buttonById(int controlId) {
    for (CPngButton* b : buttons)
        if (b->controlId == controlId) return b;
    return nullptr;
}

void CShellFolder::buttonClicked(int controlId) {
    switch (controlId) {
    case kAddFileButton:
        list->addFiles();
        break;
    case kAddFolderButton: {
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

// An lParam of 1 turns all buttons on first, then wParam may turn some off: AddStateDrop with 1
// leaves all on but Delete. An unknown wParam changes nothing further.
void CShellFolder::addState(int wParam, int lParam) {
    auto set = [this](int id, bool on) { buttonById(id)->setButtonEnabled(on); };
    if (lParam == 1)
        for (CPngButton* b : buttons)
            b->setButtonEnabled(true);
    switch (wParam) {
    case AddStateFolder:
        for (CPngButton* b : buttons)
            b->setButtonEnabled(false);
        break;
    case AddStateFiles:
        set(kAddFolderButton, false);
        set(kDeleteButton, false);
        set(kClearButton, false);
        break;
    case AddStateAddFolder:
        set(kAddFileButton, false);
        set(kDeleteButton, false);
        set(kClearButton, false);
        break;
    case AddStateDrop:
        set(kDeleteButton, false);
        break;
    default:
        break;
    }
}

// Only shows the photos; unlike the library browser, the folder is not remembered.
void CShellFolder::folderChanged(const QString& path) {
    list->showFolder(path);
}

void CShellFolder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyLayout();
}

// Only the height matters: the tree and the list keep a width of 237 however wide the widget is.
void CShellFolder::applyLayout() {
    const ShellFolderLayout l = shellFolderLayout(height());
    tree->setGeometry(l.tree);
    list->setGeometry(l.list);
    for (int i = 0; i < 4; ++i)
        buttons[size_t(i)]->setGeometry(l.buttons[size_t(i)]);
}

} // namespace tessaly
