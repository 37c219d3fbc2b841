// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/save_as_image.h"

#include "io/native_path.h"
#include "render/page_export.h"
#include "session/collage_session.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>

#include <QtConcurrent/QtConcurrentRun>
#include <limits>

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace tessaly {

// Only a dot after the last slash and past its first character begins an extension, so "/a/.cfg"
// keeps its whole name as the base. If "/a/b.png" is taken, the result is "/a/b(1).png", then
// "/a/b(2).png", and so on. A free path comes back unchanged.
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

BackgroundExport startExport(const CollageDocument& doc, QSize page, const QString& path, ImageFormat format,
                             BackgroundExport job) {
    PagePass pass;
    // The raw pointers in `pass` stay valid for the whole run because the worker's lambda holds
    // `keep`, a copy of `job` that shares all three flags.
    pass.cancel = job.cancel.get();
    pass.progress = [done = job.done, total = job.total](int d, int t) {
        total->store(t);
        done->store(d);
    };
    // The worker owns its copy of the collage (no pixels are copied: working copies are shared)
    // and the flags it reports through, so the window may go on editing meanwhile.
    job.result = QtConcurrent::run([doc, page, path, format, pass, keep = job]() {
        return renderToFile(doc, page, path, format, pass);
    });
    return job;
}

namespace {

// Waits for the export while the window goes on painting; a progress dialog with Cancel shows
// once it has run half a second.
Result waitForExport(BackgroundExport& job, QWidget* parent) {
    QProgressDialog progress(QObject::tr("Saving the collage as an image…"), QObject::tr("Cancel"), 0, 0,
                             parent);
    progress.setWindowTitle(QObject::tr("Save as Image"));
    progress.setWindowModality(Qt::WindowModal);
    // QProgressDialog never shows itself; only the half-second timer below can show it.
    progress.setMinimumDuration(std::numeric_limits<int>::max()); // shown by the timer below
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Cancel only sets the flag. The loop below still waits until the worker has stopped.
    QObject::connect(&progress, &QProgressDialog::canceled, [&job] { job.cancel->store(true); });
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const int total = job.total->load();
        if (total > 0 && progress.maximum() != total) progress.setMaximum(total);
        // The bar stops one short of its maximum, so it never looks finished while the file is
        // still being written. With 12 cells done out of 12, it shows 11. Until a total is known,
        // the maximum stays 0 and the dialog shows a busy bar.
        progress.setValue(std::min(job.done->load(), std::max(total - 1, 0)));
    });
    ticks.start(100);
    // The timer is tied to the dialog, so it is dropped if the dialog goes first. An export that
    // ends within half a second never shows the dialog.
    QTimer::singleShot(500, &progress, [&progress, &job] {
        if (!job.result.isFinished()) progress.show();
    });
    QFutureWatcher<Result> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<Result>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(job.result);
    // When the export has already finished, the loop is skipped.
    if (!job.result.isFinished()) loop.exec();
    ticks.stop();
    // Closing the dialog would count as Cancel: the export is over by now.
    progress.disconnect();
    progress.close();
    return job.result.result();
}

} // namespace

QString saveAsImage(CollageSession& session, const SaveAsImageDialogs& dialogs) {
    QString path = dialogs.choosePath ? dialogs.choosePath() : QString();
    if (path.isEmpty()) return {};
    // Without a replace callback, or when it declines, the file is given the next free name
    // instead of being overwritten.
    if (QFileInfo::exists(path) && !(dialogs.replaceExisting && dialogs.replaceExisting(path)))
        path = autoRename(path);
    const std::optional<ImageFormat> format = imageFormatForPath(path);
    if (!format) {
        // The extension is only worked out for the message. A dot inside a folder name does not
        // count, and then the message names an empty format.
        const int dot = int(path.lastIndexOf(QLatin1Char('.')));
        const QString extension = dot > path.lastIndexOf(QLatin1Char('/')) ? path.mid(dot + 1) : QString();
        if (dialogs.failed)
            dialogs.failed(QCoreApplication::translate("Export", "There is no encoder for the format \"%1\".")
                               .arg(extension));
        return {};
    }

    // One export at a time: the window stays usable while it runs.
    static bool running = false;
    if (running) return {};
    running = true;
    BackgroundExport job = startExport(session.document(), session.getPageSize(), path, *format);
    const Result result = waitForExport(job, dialogs.parent);
    running = false;
    // A cancelled export ends quietly, without a failure message. If it completed before it saw
    // the flag, the result is ok and the image is reported as saved.
    if (!result.ok && job.cancel->load()) return {};
    if (!result.ok) {
        if (dialogs.failed) dialogs.failed(result.message);
        return {};
    }
    if (dialogs.saved) dialogs.saved(path);
    return path;
}

// Both Open buttons hand the path to the desktop's default handler and then accept. Close rejects
// and is the default button, so Enter closes the dialog.
SaveSuccessDialog::SaveSuccessDialog(const QString& path, QWidget* parent)
    : QDialog(parent)
    , savedPath(path) {
    setWindowTitle(tr("Image Saved"));
    auto* column = new QVBoxLayout(this);
    const QFileInfo info(path);
    // Both the file name and its folder go through displayPath before they are shown.
    auto* said = new QLabel(tr("The collage was saved as \u201C%1\u201D in the folder %2.")
                                .arg(displayPath(info.fileName()), displayPath(info.absolutePath())),
                            this);
    said->setObjectName(QStringLiteral("SavedMessage"));
    said->setWordWrap(true);
    said->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(said);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    auto* openImage = new QPushButton(tr("Open Image"), this);
    auto* openFolder = new QPushButton(tr("Open Folder"), this);
    auto* close = new QPushButton(tr("Close"), this);
    row->addStretch(1);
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
