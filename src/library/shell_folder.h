#pragma once

#include <QRect>
#include <QWidget>

#include <array>
#include <functional>

class QFileSystemModel;
class QTreeView;

namespace tessaly {

class CPngButton;
class CThumbList;

// Control ids of the pane's four buttons, left to right: Add File, Add Folder, Delete, Clear.
inline constexpr int kAddFileButton = 1001;
inline constexpr int kAddFolderButton = 1002;
inline constexpr int kClearButton = 1003;
inline constexpr int kDeleteButton = 1004;

// Where the pane's controls stand for a client height h.
struct ShellFolderLayout {
    QRect tree;
    QRect list;
    std::array<QRect, 4> buttons;
};
ShellFolderLayout shellFolderLayout(int h);

// The pane's content: the folder tree, the thumbnail list and the four buttons. Choosing a
// folder in the tree shows its photos; the buttons add, delete and clear.
class CShellFolder : public QWidget {
    Q_OBJECT
public:
    // `skinsFolder` holds the buttons' strip images.
    explicit CShellFolder(const QString& skinsFolder, QWidget* parent = nullptr);

    CThumbList& thumbList() { return *list; }
    QTreeView& folderTree() { return *tree; }
    // Buttons in the order Add File, Add Folder, Delete, Clear.
    CPngButton& button(int i) { return *buttons[size_t(i)]; }
    CPngButton* buttonById(int controlId);

    // The folder dialog of "Add Folder"; empty when cancelled. Replaceable in tests.
    std::function<QString()> chooseFolder;

    // UWM_BUTTON_CLICKED: what each button does.
    void buttonClicked(int controlId);
    // UWM_ADD_STATE: the buttons' enabled states follow the list's loads.
    void addState(int wParam, int lParam);
    // The hidden list's "current folder changed": the tree chose a folder.
    void folderChanged(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLayout();

    QFileSystemModel* folders;
    QTreeView* tree;
    CThumbList* list;
    std::array<CPngButton*, 4> buttons{};
};

} // namespace tessaly
