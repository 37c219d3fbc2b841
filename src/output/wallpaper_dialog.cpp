#include "output/wallpaper_dialog.h"

#include "output/wallpaper_backend.h"
#include "session/canvas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace tessaly {

WallpaperDialog::WallpaperDialog(const QString& folder, QWidget* parent)
    : QDialog(parent)
    , savePath(folder)
    , pathEdit(new QLineEdit(folder, this))
    , browseButton(new QPushButton(tr("Browse..."), this))
    , buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(tr("Set Wallpaper"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Are you sure to set the collage as wallpaper?"), this), 0, 0, 1, 3);
    grid->addWidget(new QLabel(tr("Save path:"), this), 1, 0);
    grid->addWidget(pathEdit, 1, 1);
    grid->addWidget(browseButton, 1, 2);
    grid->addWidget(buttons, 2, 0, 1, 3);
    pathEdit->setMinimumWidth(320);
    browseButton->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    chooseFolder = [](QWidget* owner, const QString& start) {
        return QFileDialog::getExistingDirectory(
            owner, QCoreApplication::translate("Wallpaper", "Select Image Folder\uFF1A"), start);
    };
    connect(browseButton, &QPushButton::clicked, this, &WallpaperDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &WallpaperDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WallpaperDialog::reject);
}

void WallpaperDialog::accept() {
    savePath = pathEdit->text();
    QDialog::accept();
}

void WallpaperDialog::browse() {
    const QString chosen = chooseFolder ? chooseFolder(this, pathEdit->text()) : QString();
    if (chosen.isEmpty()) return;
    savePath = chosen;
    pathEdit->setText(chosen);
}

WallpaperOutcome runWallpaperCommand(Canvas& canvas, const WallpaperServices& s) {
    const std::optional<QString> folder = s.confirmFolder ? s.confirmFolder(s.startFolder) : std::nullopt;
    if (!folder) return {};
    WallpaperOutcome outcome;
    auto work = [&] {
        const WallpaperWriter write = [&canvas](const QString& path) {
            return canvas.saveImage(path, QStringLiteral("bmp"), true);
        };
        ProcessRunner fallback;
        CommandRunner& runner = s.runner ? *s.runner : static_cast<CommandRunner&>(fallback);
        outcome = setCollageAsWallpaper(*folder, write, s.currentDesktop, runner);
    };
    s.busy ? s.busy(work) : work();
    if (!outcome.set && s.failed) s.failed(outcome.message);
    return outcome;
}

WallpaperServices wallpaperServices(QWidget* parent) {
    WallpaperServices s;
    s.startFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    s.confirmFolder = [parent](const QString& start) -> std::optional<QString> {
        WallpaperDialog dialog(start, parent);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.savePath;
    };
    s.failed = [parent](const QString& why) {
        QMessageBox::warning(parent, QObject::tr("Set Wallpaper"), why);
    };
    s.busy = [](const std::function<void()>& work) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        work();
        QApplication::restoreOverrideCursor();
    };
    s.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    s.runner = std::make_shared<ProcessRunner>();
    return s;
}

} // namespace tessaly
