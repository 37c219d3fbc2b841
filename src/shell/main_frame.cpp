// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_frame.h"

#include "session/focus_source.h"

#include "commands/collage_ribbon.h"
#include "commands/command_ids.h"
#include "commands/command_names.h"
#include "io/image_io.h"
#include "library/library_pane.h"
#include "library/progress_strip.h"
#include "library/thumbnail_list.h"
#include "output/save_as_image.h"
#include "output/wallpaper_dialog.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_icons.h"
#include "session/file_folders.h"
#include "session/history.h"
#include "session/photo_problem.h"
#include "shell/about_dialog.h"
#include "shell/app_looks.h"
#include "shell/document_file.h"
#include "shell/frame_dialogs.h"
#include "shell/help_window.h"
#include "shell/line_log.h"
#include "shell/output_commands.h"
#include "shell/skins.h"
#include "shell/status_line.h"
#include "text/edit_text_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTreeView>

namespace tessaly {

namespace {

QIcon applicationIcon() {
    QIcon icon(QStringLiteral(":/tessaly.svg"));
    // Without Qt's SVG support the drawn collage stands in for the picture.
    return icon.pixmap(32).isNull() ? ribbonIcon(QStringLiteral("app")) : icon;
}

} // namespace

MainFrame::MainFrame(QWidget* parent, ScreenSizeService screenSize)
    : QMainWindow(parent)
    , ribbon(new Ribbon(ribbonDescription(), this))
    , tessalyView(new TessalyView(this, std::move(screenSize)))
    , pane(new QDockWidget(tr("Photo List"), this))
    , library(new LibraryPane(skinsDir(), pane))
    , statusLabel(new StatusLine(this)) {
    setWindowTitle(QStringLiteral("Tessaly"));
    setWindowIcon(applicationIcon());
    look = QSettings().value(QStringLiteral("ApplicationLook"), kDefaultLook).toInt();
    setAppLook(look);

    setMenuWidget(ribbon);
    setCentralWidget(tessalyView);
    statusBar()->addWidget(statusLabel, 1);
    // The zoom stays in sight beside the summary, even while a message is shown.
    auto* zoomLabel = new QLabel(this);
    zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    zoomLabel->setContentsMargins(6, 0, 6, 0);
    statusBar()->addPermanentWidget(zoomLabel);
    const auto showZoom = [zoomLabel](int percent) { zoomLabel->setText(tr("Zoom %1 %").arg(percent)); };
    connect(tessalyView, &TessalyView::zoomChanged, this, showZoom);
    showZoom(tessalyView->zoomPercent());
    // A drop that changed nothing, or a photo that could not be read, says so for a moment.
    connect(&session(), &CollageSession::statusMessage, statusBar(), &QStatusBar::showMessage);
    connect(&session(), &CollageSession::photosUnreadable, this, &MainFrame::listUnreadablePhotos);
    // Photos are looked at for faces off the window's thread; each crop moves once when known.
    session().setFocusSource(new FocusSource(FocusSource::Mode::Background, FocusCache(), {}, this));

    pane->setObjectName(QStringLiteral("PhotoListPane"));
    pane->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    pane->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    pane->setWidget(library);
    pane->setMinimumWidth(200);
    stopLoaders = [this] { library->thumbList().stopLoaders(); };
    addDockWidget(Qt::LeftDockWidgetArea, pane);
    resizeDocks({pane}, {LibraryPane::kDefaultWidth}, Qt::Horizontal);
    // Photos added to the library that cannot be read are said as those dropped on the page are.
    connect(&library->thumbList(), &ThumbnailList::photosUnreadable, this, [this](const QStringList& paths) {
        statusBar()->showMessage(unreadablePhotosSummary(paths), CollageSession::kDropMessageMs);
        listUnreadablePhotos(paths);
    });

    CommandServices services;
    services.warn = [this](const QString& message) { QMessageBox::warning(this, tr("Tessaly"), message); };
    services.chooseBackgroundImage = [this] {
        QFileDialog dialog(this, tr("Choose a Background Picture"), QString(),
                           photoFileFilter(tr("Photos"), tr("All files")));
        dialog.setFileMode(QFileDialog::ExistingFile);
        return runRememberedDialog(dialog, QStringLiteral("Backgrounds")) && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
    };
    services.patternPath = [](int i) { return patternFile(i + 1); };
    services.busy = [](const std::function<void()>& work) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        work();
        QApplication::restoreOverrideCursor();
    };
    services.libraryPaths = [this] { return library->thumbList().photoPaths; };
    services.withProgress = [this](const std::function<void(const std::function<void(int)>&)>& work) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ProgressStrip strip(this);
        strip.showCentred();
        work([&strip](int position) { strip.setProgress(position); });
        strip.setProgress(100);
        QApplication::restoreOverrideCursor();
    };
    services.editText = [this](const QString& text) { return runEditTextDialog(this, text); };
    services.pageShapeChanged = [this] { tessalyView->fitCanvas(); };
    services.summaryChanged = [this] { tessalyView->refreshStatus(); };
    handlers = std::make_unique<CollageCommands>(session(), *ribbon, services);
    handlers->bind(table);
    bindFrameCommands();
    output = new OutputCommands(*this, *ribbon, *tessalyView, standardPrintDialogs(this),
                                [this](int id) { return runCommand(id); });
    output->bind(table);
    bindFileCommands();

    // The "Photo list" box follows the pane however it was shown, hidden, floated or docked.
    auto followPane = [this] {
        if (isVisible()) photoListHidden = !pane->isVisibleTo(this);
        refreshRibbon();
    };
    connect(pane, &QDockWidget::visibilityChanged, this, followPane);
    connect(pane, &QDockWidget::topLevelChanged, this, followPane);
    connect(ribbon, &Ribbon::commandTriggered, this,
            [this](int id, const QVariant& value) { runCommand(id, value); });
    // Live preview: what is under the pointer shows at once; closing without a choice puts back
    // what was in force.
    connect(ribbon, &Ribbon::colorHighlighted, this, [this](int id, QColor c) { handlers->preview(id, c); });
    connect(ribbon, &Ribbon::itemHighlighted, this,
            [this](int id, const QString& item) { handlers->previewItem(id, item); });
    connect(ribbon, &Ribbon::previewDismissed, this, [this] { handlers->dismissPreview(); });
    connect(&session(), &CollageSession::textSelected, this, [this] {
        handlers->text().showTextTab();
        refreshRibbon();
    });
    connect(tessalyView, &TessalyView::statusChanged, this, &MainFrame::updateStatusLine);
    connect(&session(), &CollageSession::classicCountChanged, this,
            [this](int split, int merged) { handlers->style().classicCountChanged(split, merged); });
    // The states follow the collage: every change of the document, of the history (see
    // bindFileCommands), of the caption selection, and every press, release, key or drop on the
    // page (which may select a photo).
    connect(&session(), &CollageSession::documentChanged, this, &MainFrame::refreshRibbon);
    tessalyView->canvasWindow()->installEventFilter(this);

    connectEditor();
    fillRuntimeContents();
    handlers->style().showStyleButtons(ID_BUTTON_GRID);
    refreshRibbon();
    setMinimumSize(std::max(480, ribbon->minimumSizeHint().width()), 400);
    restoreWindowState();
}

MainFrame::~MainFrame() {
    // The pane reports hiding while the window's children are destroyed: nobody listens then.
    disconnect(pane, nullptr, this, nullptr);
    tessalyView->canvasWindow()->removeEventFilter(this);
    // The history goes with the canvas and reports its last changes as it goes: nobody listens.
    QObject::disconnect(&session().history().stack(), nullptr, nullptr, nullptr);
    disconnect(&session(), nullptr, this, nullptr);
    delete file;
}

void MainFrame::fillRuntimeContents() {
    ribbon->setCurrentIndex(ID_COMBO_PAGE_SIZE, 0);
    handlers->page().showPageSize();
    std::vector<QImage> patterns;
    for (int i = 1; i <= 34; ++i)
        patterns.push_back(decodeImage(patternFile(i)));
    ribbon->setGalleryImages(ID_GALLERY_PATTERN, patterns);
    tessalyView->refreshStatus();
}

void MainFrame::bindFrameCommands() {
    for (int id = 205; id <= 219; ++id)
        if (isKnownLook(id))
            table.add(id, {[this, id] { setAppLook(id); }, {}, [this, id] { return look == id; }});
    table.add(ID_CHECK_PHOTO_LIST, {[this] {
                                        photoListHidden = !photoListHidden;
                                        pane->setVisible(!photoListHidden);
                                    },
                                    {},
                                    [this] { return !photoListHidden; }});
    table.add(ID_VIEW_STATUS_BAR, {[this] { statusBar()->setVisible(!statusBar()->isVisible()); },
                                   {},
                                   [this] { return !statusBar()->isHidden(); }});
    table.add(ID_HELP_ONLINE, {[this] { showHelp(); }, {}, {}});
    table.add(ID_APP_ABOUT, {[this] {
                                 AboutDialog about(this);
                                 connect(&about, &AboutDialog::helpRequested, this, [this, &about] {
                                     about.accept();
                                     showHelp();
                                 });
                                 about.exec();
                             },
                             {},
                             {}});
    table.add(ID_APP_EXIT, {[this] { close(); }, {}, {}});
    table.add(ID_SAVE_AS_IMAGE,
              {[this] { saveAsImage(session(), saveAsImageDialogs(this, [this] { return file->path(); })); },
               [this] { return session().document().style != CollageStyle::None; },
               {}});
    table.add(ID_WALLPAPER, {[this] { runWallpaperCommand(session(), wallpaperServices(this)); },
                             [this] { return session().document().style != CollageStyle::None; },
                             {}});
}

bool MainFrame::runCommand(int id, const QVariant& value) {
    const bool ran = handlers->run(table, id, value);
    refreshRibbon();
    return ran;
}

void MainFrame::refreshRibbon() {
    ribbon->refreshStates(table);
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Drop:
        // After the page has handled it.
        QMetaObject::invokeMethod(this, &MainFrame::refreshRibbon, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainFrame::showDocument() {
    handlers->showDocument();
    // The window shows the page's shape; when that leaves the canvas window as large as it
    // was, the layouts still follow the window's size.
    tessalyView->fitCanvas();
    const QSize shown = tessalyView->fittedCanvasSize();
    const CollageDocument& d = session().document();
    if (!shown.isEmpty() && shown != QSize(d.clientWidth, d.clientHeight))
        session().resize(shown.width(), shown.height());
    tessalyView->refreshStatus();
}

void MainFrame::updateStatusLine(const StatusSummary& s) {
    statusLabel->setTexts(statusLineText(s), briefStatusText(s));
    LineLog::write(statusSummaryText(s));
}

QString MainFrame::statusText() const {
    return statusLabel->fullText();
}

void MainFrame::closeEvent(QCloseEvent* event) {
    if (!file->maySave()) {
        event->ignore();
        return;
    }
    file->removeRecovery();
    LineLog::write(QStringLiteral("End Tessaly  %1").arg(QStringLiteral(TESSALY_VERSION)));
    if (stopLoaders) stopLoaders();
    saveWindowState();
    event->accept();
}

void MainFrame::moveEvent(QMoveEvent* event) {
    // Overlays would stay behind at the old place.
    session().hideOverlays(true, true);
    emit session().splitOverlayHideRequested();
    session().clearSelection();
    QMainWindow::moveEvent(event);
}

} // namespace tessaly
