// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace tessaly {

class CShellFolder;
class CThumbList;

// The content of the "Photo List" dock: white, holding the places, the folder tree and the
// thumbnail list, and filling the dock however wide or tall the user makes it.
class CPhotoPane : public QWidget {
    Q_OBJECT
public:
    explicit CPhotoPane(const QString& skinsFolder, QWidget* parent = nullptr);

    CShellFolder& shellFolder() { return *folder; }
    CThumbList& thumbList();

    // The dock's width at the first start.
    static constexpr int kDefaultWidth = 300;

private:
    CShellFolder* folder;
};

} // namespace tessaly
