// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace tessaly {

class LibraryBrowser;
class ThumbnailList;

// The content of the "Photo List" dock: white, holding the places, the folder tree and the
// thumbnail list, and filling the dock however wide or tall the user makes it.
class LibraryPane : public QWidget {
    Q_OBJECT
public:
    explicit LibraryPane(const QString& skinsFolder, QWidget* parent = nullptr);

    LibraryBrowser& shellFolder() { return *folder; }
    ThumbnailList& thumbList();

    // The dock's width at the first start.
    static constexpr int kDefaultWidth = 300;

private:
    LibraryBrowser* folder;
};

} // namespace tessaly
