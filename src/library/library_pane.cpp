// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/library_pane.h"

#include "library/library_browser.h"

#include <QPalette>
#include <QVBoxLayout>

namespace tessaly {

// The white Window colour only shows because auto-fill paints the background; the browser fills
// the pane with no margins.
LibraryPane::LibraryPane(const QString& skinsFolder, QWidget* parent)
    : QWidget(parent)
    , folder(new LibraryBrowser(skinsFolder, this)) {
    setObjectName(QStringLiteral("PhotoPane"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(folder);
}

// Forwards to the browser, which owns the list.
ThumbnailList& LibraryPane::thumbList() {
    return folder->thumbList();
}

} // namespace tessaly
