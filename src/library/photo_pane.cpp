// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/photo_pane.h"

#include "library/shell_folder.h"

#include <QPalette>
#include <QVBoxLayout>

namespace tessaly {

// Auto-fill paints the white Window colour behind the shell folder, which fills the pane with no
// margins.
CPhotoPane::CPhotoPane(const QString& skinsFolder, QWidget* parent)
    : QWidget(parent)
    , folder(new CShellFolder(skinsFolder, this)) {
    setObjectName(QStringLiteral("PhotoPane"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(folder);
}

// Forwards to the shell folder, which owns the list.
CThumbList& CPhotoPane::thumbList() {
    return folder->thumbList();
}

} // namespace tessaly
