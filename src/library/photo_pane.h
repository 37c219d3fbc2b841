#pragma once

#include <QWidget>

namespace tessaly {

class CShellFolder;
class CThumbList;

// The content of the "Photo List" dock: white, holding the folder browser and the thumbnail list
// at a fixed width of 260; it follows the dock's height down to 150 and no further.
class CPhotoPane : public QWidget {
    Q_OBJECT
public:
    explicit CPhotoPane(const QString& skinsFolder, QWidget* parent = nullptr);

    CShellFolder& shellFolder() { return *folder; }
    CThumbList& thumbList();

    static constexpr int kWidth = 260;
    static constexpr int kMinimumHeight = 150;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CShellFolder* folder;
};

} // namespace tessaly
