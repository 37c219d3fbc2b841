#include "library/photo_pane.h"

#include "library/shell_folder.h"

#include <QPalette>
#include <QResizeEvent>

namespace tessaly {

CPhotoPane::CPhotoPane(const QString& skinsFolder, QWidget* parent)
    : QWidget(parent)
    , folder(new CShellFolder(skinsFolder, this)) {
    setObjectName(QStringLiteral("PhotoPane"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    folder->setGeometry(0, 0, kWidth, std::max(height(), kMinimumHeight));
    folder->show();
}

CThumbList& CPhotoPane::thumbList() {
    return folder->thumbList();
}

void CPhotoPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size().height() < kMinimumHeight) return;
    folder->setGeometry(0, 0, kWidth, event->size().height());
}

} // namespace tessaly
