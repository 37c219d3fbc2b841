// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/wallpaper_dialog.h"

#include "io/native_path.h"
#include "render/page_export.h"
#include "session/collage_session.h"
#include "wallpaper/wallpaper_backend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

namespace tessaly {

// The edit and savePath start from the same `folder`, so pressing OK without touching anything
// reports the folder the dialog was opened with.
WallpaperDialog::WallpaperDialog(const QString& folder, QWidget* parent)
    : QDialog(parent)
    , savePath(folder)
    , pathEdit(new QLineEdit(folder, this))
    , browseButton(new QPushButton(tr("Browse…"), this))
    , buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(tr("Set as Wallpaper"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Make this collage your desktop background?"), this), 0, 0, 1, 3);
    grid->addWidget(new QLabel(tr("Save it in:"), this), 1, 0);
    grid->addWidget(pathEdit, 1, 1);
    grid->addWidget(browseButton, 1, 2);
    grid->addWidget(buttons, 2, 0, 1, 3);
    pathEdit->setMinimumWidth(320);
    // Browse is kept from being the default button, so Enter pressed in the path edit accepts the
    // dialog instead of opening the folder picker.
    browseButton->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // The default picker answers an empty string when cancelled. browse() treats that as "keep the
    // current folder". A replacement picker must follow the same rule.
    chooseFolder = [](QWidget* owner, const QString& start) {
        return QFileDialog::getExistingDirectory(owner, tr("Choose the Folder for the Wallpaper"), start);
    };
    connect(browseButton, &QPushButton::clicked, this, &WallpaperDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &WallpaperDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WallpaperDialog::reject);
}

void WallpaperDialog::accept() {
    // The edit is read back here, so a path typed by hand wins over one chosen earlier through
    // Browse.
    savePath = pathEdit->text();
    QDialog::accept();
}

void WallpaperDialog::browse() {
    // A null picker behaves like a cancelled one: nothing changes.
    const QString chosen = chooseFolder ? chooseFolder(this, pathEdit->text()) : QString();
    if (chosen.isEmpty()) return;
    savePath = chosen;
    pathEdit->setText(chosen);
}

WallpaperOutcome runWallpaperCommand(CollageSession& session, const WallpaperServices& s) {
    // Missing confirmFolder counts as a cancel. A cancel returns a default outcome before the
    // failed and succeeded callbacks are reached, so neither runs.
    const std::optional<QString> folder = s.confirmFolder ? s.confirmFolder(s.startFolder) : std::nullopt;
    if (!folder) return {};
    WallpaperOutcome outcome;
    auto work = [&] {
        // A screen shows no more than its own pixels: a huge page would only make a huge file.
        const QSize size = wallpaperSize(session.getPageSize(), s.screenSize);
        // The writer holds `session` by reference, so it is only usable while `work` runs inside
        // this call.
        const WallpaperWriter write = [&session, size](const QString& path) {
            return renderToFile(session.document(), size, path, ImageFormat::Bmp);
        };
        // `fallback` lives only for this run of `work`. It is used when the services bring no
        // runner.
        ProcessRunner fallback;
        CommandRunner& runner = s.runner ? *s.runner : static_cast<CommandRunner&>(fallback);
        outcome = setCollageAsWallpaper(*folder, write, s.currentDesktop, runner);
    };
    // `busy` wraps the work (the editor shows a wait cursor). Without it the work runs directly.
    // Either way `outcome` is filled before the checks below.
    s.busy ? s.busy(work) : work();
    // At most one of the two callbacks runs, chosen by outcome.set.
    if (!outcome.set && s.failed) s.failed(outcome.message);
    if (outcome.set && s.succeeded) s.succeeded(outcome);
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
        QMessageBox::warning(parent, QObject::tr("Set as Wallpaper"), why);
    };
    s.succeeded = [parent](const WallpaperOutcome& o) {
        // The size shown is read from the written file's header, not taken from the size that was
        // asked for.
        const QSize size = QImageReader(o.file).size();
        QMessageBox::information(parent, QObject::tr("Set as Wallpaper"),
                                 QObject::tr("The collage is now your desktop background. Its picture "
                                             "(%1 \u00D7 %2 pixels) is saved as %3.")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(displayPath(o.file)));
    };
    // The largest screen, in the pixels it really has.
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Logical size times the device pixel ratio: a 1440×900 screen at ratio 2 gives 2880×1800.
        const QSize px = (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize();
        // Screens are compared by area in 64 bits. A default QSize is (-1, -1), area 1, so any
        // real screen replaces it. With no screens it stays invalid, which means the whole page is
        // written.
        if (qint64(px.width()) * px.height() > qint64(s.screenSize.width()) * s.screenSize.height())
            s.screenSize = px;
    }
    s.busy = [](const std::function<void()>& work) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        work();
        QApplication::restoreOverrideCursor();
    };
    // An unset variable gives an empty string here.
    s.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    s.runner = std::make_shared<ProcessRunner>();
    return s;
}

} // namespace tessaly
