// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_frame.h"

#include "commands/collage_ribbon.h"
#include "commands/command_ids.h"
#include "io/image_io.h"
#include "library/library_pane.h"
#include "library/progress_strip.h"
#include "library/thumbnail_list.h"
#include "output/collage_printing.h"
#include "output/full_screen_preview.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_icons.h"
#include "session/file_folders.h"
#include "session/focus_source.h"
#include "session/history.h"
#include "session/photo_problem.h"
#include "shell/about_dialog.h"
#include "shell/app_looks.h"
#include "shell/document_file.h"
#include "shell/editor_bridge.h"
#include "shell/file_commands.h"
#include "shell/frame_dialogs.h"
#include "shell/help_window.h"
#include "shell/line_log.h"
#include "shell/skins.h"
#include "shell/status_line.h"
#include "shell/window_state.h"
#include "text/edit_text_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>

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
    , statusLabel(new StatusLine(this))
    , windowState(std::make_unique<WindowState>(*this, *pane))
    , printer(new CollagePrinting(
          this,
          [this] {
              return PrintSubject{session().document(), session().getPageSize()};
          },
          standardPrintDialogs(this)))
    , viewTab(*this)
    , exportTab(tessalyView->session(), *this) {
    setWindowTitle(QStringLiteral("Tessaly"));
    setWindowIcon(applicationIcon());
    windowState->setLook(windowState->look());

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

    handlers = std::make_unique<CollageCommands>(session(), *ribbon, commandServices());
    handlers->bind(table);
    viewTab.bind(table);
    exportTab.bind(table);
    if (QAction* a = ribbon->commandAction(ID_FILE_PRINT_PREVIEW)) a->setCheckable(true);
    connect(printer, &CollagePrinting::previewToggled, this, &MainFrame::refreshRibbon);
    // F11 shows the collage on the whole screen, as does a double-click beside the page.
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(f11, &QShortcut::activated, this, [this] { runCommand(ID_BUTTON_PREVIEW); });
    connect(tessalyView, &TessalyView::previewRequested, this, [this] { runCommand(ID_BUTTON_PREVIEW); });
    files = std::make_unique<FileCommands>(*this, session(), *ribbon, [this] { refreshRibbon(); });
    files->bind(table);
    connect(&session(), &CollageSession::documentChanged, this, [this] { showDocument(); });

    // The "Photo list" box follows the pane however it was shown, hidden, floated or docked.
    auto followPane = [this] {
        windowState->followPane();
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
    // FileCommands), of the caption selection, and every press, release, key or drop on the
    // page (which may select a photo; see EditorBridge).
    connect(&session(), &CollageSession::documentChanged, this, &MainFrame::refreshRibbon);
    connect(&session(), &CollageSession::selectionChanged, this, &MainFrame::refreshRibbon);
    editorBridge = std::make_unique<EditorBridge>(
        EditorBridge::Frame{*this, *ribbon, *tessalyView, *pane, *library},
        [this](int id) { return runCommand(id); }, [this] { refreshRibbon(); });

    fillRuntimeContents();
    handlers->style().showStyleButtons(ID_BUTTON_GRID);
    refreshRibbon();
    setMinimumSize(std::max(480, ribbon->minimumSizeHint().width()), 400);
    windowState->restore();
    refreshRibbon();
}

MainFrame::~MainFrame() {
    // The pane reports hiding while the window's children are destroyed: nobody listens then.
    disconnect(pane, nullptr, this, nullptr);
    editorBridge.reset();
    // The history goes with the canvas and reports its last changes as it goes: nobody listens.
    QObject::disconnect(&session().history().stack(), nullptr, nullptr, nullptr);
    disconnect(&session(), nullptr, this, nullptr);
    files.reset();
}

CommandServices MainFrame::commandServices() {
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
    return services;
}

DocumentFile& MainFrame::documentFile() {
    return files->documentFile();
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

bool MainFrame::runCommand(int id, const QVariant& value) {
    const bool ran = handlers->run(table, id, value);
    refreshRibbon();
    return ran;
}

void MainFrame::refreshRibbon() {
    ribbon->refreshStates(table);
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

void MainFrame::placePhotos(const QStringList& paths) {
    files->openPhotos(paths);
    showDocument();
}

void MainFrame::updateStatusLine(const StatusSummary& s) {
    statusLabel->setTexts(statusLineText(s), briefStatusText(s));
    LineLog::write(statusSummaryText(s));
}

QString MainFrame::statusText() const {
    return statusLabel->fullText();
}

void MainFrame::listUnreadablePhotos(const QStringList& paths) {
    // One photo is said in the status line alone; several are listed as well.
    if (paths.size() < 2) return;
    if (listUnreadable) {
        listUnreadable(paths);
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Information, tr("Photos left out"),
                                tr("%1 photos could not be used and were left out.").arg(paths.size()),
                                QMessageBox::Close, this);
    const QStringList lines = unreadablePhotosDetails(paths);
    box->setInformativeText(lines.mid(0, 12).join(QLatin1Char('\n')) +
                            (lines.size() > 12 ? tr("\n… and %1 more").arg(lines.size() - 12) : QString()));
    box->setDetailedText(lines.join(QLatin1Char('\n')));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

bool MainFrame::hasLook(int id) const {
    return isKnownLook(id);
}

int MainFrame::look() const {
    return windowState->look();
}

void MainFrame::setLook(int id) {
    windowState->setLook(id);
}

bool MainFrame::photoListShown() const {
    return windowState->photoListShown();
}

void MainFrame::setPhotoListShown(bool shown) {
    windowState->setPhotoListShown(shown);
}

bool MainFrame::statusBarShown() const {
    return !statusBar()->isHidden();
}

void MainFrame::setStatusBarShown(bool shown) {
    statusBar()->setVisible(shown);
}

void MainFrame::showHelp() {
    const QString helpFile = findHelpFile();
    if (helpFile.isEmpty()) {
        QMessageBox::warning(this, tr("Help"),
                             tr("The help file README.md was not found. Tessaly looked for it here:\n%1")
                                 .arg(helpFileCandidates().join(QLatin1Char('\n'))));
        return;
    }
    if (!help) help = new HelpWindow(this);
    if (!help->load(helpFile)) {
        QMessageBox::warning(this, tr("Help"), tr("The help file %1 could not be read.").arg(helpFile));
        return;
    }
    help->show();
    help->raise();
    help->activateWindow();
}

void MainFrame::showAbout() {
    AboutDialog about(this);
    connect(&about, &AboutDialog::helpRequested, this, [this, &about] {
        about.accept();
        showHelp();
    });
    about.exec();
}

SaveAsImageDialogs MainFrame::saveAsImageDialogs() {
    return tessaly::saveAsImageDialogs(this, [this] { return documentFile().path(); });
}

WallpaperServices MainFrame::wallpaperServices() {
    return tessaly::wallpaperServices(this);
}

void MainFrame::openFullScreen() {
    // One preview at a time: a second opening shows the one already there.
    if (fullScreenWindow) {
        fullScreenWindow->raise();
        fullScreenWindow->activateWindow();
        return;
    }
    fullScreenWindow = FullScreenPreview::open(this, session().document(), session().getPageSize());
}

void MainFrame::closeEvent(QCloseEvent* event) {
    if (!documentFile().maySave()) {
        event->ignore();
        return;
    }
    documentFile().removeRecovery();
    LineLog::write(QStringLiteral("End Tessaly  %1").arg(QStringLiteral(TESSALY_VERSION)));
    if (stopLoaders) stopLoaders();
    windowState->save();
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
