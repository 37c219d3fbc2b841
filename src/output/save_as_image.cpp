#include "output/save_as_image.h"

#include "session/canvas.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>

namespace tessaly {

QString autoRename(const QString& path) {
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    const bool hasExtension = dot > slash + 1;
    const QString base = hasExtension ? path.left(dot) : path;
    const QString extension = hasExtension ? path.mid(dot) : QString();
    QString candidate = path;
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = QStringLiteral("%1(%2)%3").arg(base).arg(n).arg(extension);
    return candidate;
}

QString saveAsImage(Canvas& canvas, const SaveAsImageDialogs& dialogs) {
    QString path = dialogs.choosePath ? dialogs.choosePath() : QString();
    if (path.isEmpty()) return {};
    if (QFileInfo::exists(path) && !(dialogs.replaceExisting && dialogs.replaceExisting(path)))
        path = autoRename(path);
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    const QString format = dot > path.lastIndexOf(QLatin1Char('/')) ? path.mid(dot + 1) : QString();

    SaveResult result;
    auto work = [&] { result = canvas.saveImage(path, format, true); };
    dialogs.busy ? dialogs.busy(work) : work();
    if (!result.ok) {
        if (dialogs.failed) dialogs.failed(result.message);
        return {};
    }
    if (dialogs.saved) dialogs.saved(path);
    return path;
}

SaveSuccessDialog::SaveSuccessDialog(const QString& path, QWidget* parent)
    : QDialog(parent)
    , savedPath(path) {
    setWindowTitle(tr("Save Success !"));
    auto* row = new QHBoxLayout(this);
    auto* openImage = new QPushButton(tr("Open Image"), this);
    auto* openFolder = new QPushButton(tr("Open Folder"), this);
    auto* close = new QPushButton(tr("Close"), this);
    for (QPushButton* b : {openImage, openFolder, close})
        row->addWidget(b);
    close->setDefault(true);
    connect(openImage, &QPushButton::clicked, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(savedPath));
        accept();
    });
    connect(openFolder, &QPushButton::clicked, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(savedPath).absolutePath()));
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace tessaly
