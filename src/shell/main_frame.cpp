#include "shell/main_frame.h"

#include "model/image_io.h"
#include "output/save_as_image.h"
#include "output/wallpaper_dialog.h"
#include "shell/about_dialog.h"
#include "shell/app_looks.h"
#include "shell/command_ids.h"
#include "shell/line_log.h"
#include "shell/ribbon.h"
#include "shell/skins.h"
#include "shell/view_commands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTimer>

namespace tessaly {

QString statusSummaryText(const StatusSummary& s) {
    const int i = (s.styleIndex >= 0 && s.styleIndex < 6) ? s.styleIndex : 0;
    return QStringLiteral(
               "Collage Style : %1       Collage Size : %2 x %3  in pixels       Photo Number : %4     ")
        .arg(QString::fromLatin1(kStatusStyleNames[i]))
        .arg(s.width)
        .arg(s.height)
        .arg(s.photoCount);
}

QString statusLineText(const StatusSummary& s) {
    return QStringLiteral("||") + QString(34, QLatin1Char(' ')) + QString(33, QLatin1Char(' ')) +
           statusSummaryText(s);
}

MainFrame::MainFrame(QWidget* parent)
    : QMainWindow(parent)
    , ribbon(new Ribbon(ribbonDescription(), this))
    , tessalyView(new TessalyView(this))
    , pane(new QDockWidget(tr("Photo List"), this))
    , statusLabel(new QLabel(this))
    , idle(new QTimer(this)) {
    setWindowTitle(QStringLiteral("Tessaly"));
    look = QSettings().value(QStringLiteral("ApplicationLook"), kDefaultLook).toInt();
    setAppLook(look);

    setMenuWidget(ribbon);
    setCentralWidget(tessalyView);
    statusBar()->addWidget(statusLabel, 1);

    pane->setObjectName(QStringLiteral("PhotoListPane"));
    pane->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    pane->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    auto* placeholder = new QLabel(tr("No photos yet."), pane);
    placeholder->setAlignment(Qt::AlignCenter);
    pane->setWidget(placeholder);
    pane->setMinimumWidth(200);
    addDockWidget(Qt::LeftDockWidgetArea, pane);
    resizeDocks({pane}, {260}, Qt::Horizontal);
    connect(pane, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // The pane's own close box hides it for good until "Photo list" brings it back.
        if (!visible && !pane->isFloating() && !isMinimized() && isVisible()) photoListHidden = true;
    });

    ViewServices services;
    services.warn = [this](const QString& message) { QMessageBox::warning(this, tr("Tessaly"), message); };
    services.chooseBackgroundImage = [this] {
        return QFileDialog::getOpenFileName(this, tr("Open"), QString(),
                                            tr("All Files (*.*);;BMP (*.bmp);;JPEG (*.jpg *.jpeg);;PNG "
                                               "(*.png);;GIF (*.gif);;TIFF (*.tif *.tiff);;"
                                               "ICO (*.ico)"));
    };
    services.patternPath = [](int i) { return patternFile(i + 1); };
    services.busy = [](const std::function<void()>& work) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        work();
        QApplication::restoreOverrideCursor();
    };
    handlers = std::make_unique<ViewCommands>(*ribbon, *tessalyView, services);
    handlers->bind(table);
    bindFrameCommands();

    connect(ribbon, &Ribbon::commandTriggered, this, [this](int id) { runCommand(id); });
    connect(ribbon, &Ribbon::colorHighlighted, this, [this](int id, QColor c) { handlers->preview(id, c); });
    connect(tessalyView, &TessalyView::statusChanged, this, &MainFrame::updateStatusLine);
    connect(&canvas(), &Canvas::classicCountChanged, this,
            [this](int split, int merged) { handlers->classicCountChanged(split, merged); });

    fillRuntimeContents();
    handlers->showStyleButtons(ID_BUTTON_GRID);
    ribbon->refreshStates(table);
    connect(idle, &QTimer::timeout, this, [this] { ribbon->refreshStates(table); });
    idle->start(250);
    resize(1200, 800);
}

MainFrame::~MainFrame() {
    // The pane reports hiding while the window's children are destroyed: nobody listens then.
    disconnect(pane, nullptr, this, nullptr);
    idle->stop();
}

void MainFrame::fillRuntimeContents() {
    ribbon->setCurrentIndex(ID_COMBO_PAGE_SIZE, 0);
    handlers->showPageSize();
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
    table.add(ID_HELP_ONLINE, {[] { QDesktopServices::openUrl(helpUrl()); }, {}, {}});
    table.add(ID_APP_ABOUT, {[this] { AboutDialog(this).exec(); }, {}, {}});
    table.add(ID_APP_EXIT, {[this] { close(); }, {}, {}});
    table.add(ID_SAVE_AS_IMAGE, {[this] { saveAsImage(canvas(), saveDialogs()); },
                                 [this] { return canvas().style != CollageStyle::None; },
                                 {}});
    table.add(ID_WALLPAPER, {[this] { runWallpaperCommand(canvas(), wallpaperServices(this)); },
                             [this] { return canvas().style != CollageStyle::None; },
                             {}});
}

SaveAsImageDialogs MainFrame::saveDialogs() {
    SaveAsImageDialogs d;
    d.choosePath = [this] {
        QFileDialog dialog(this, tr("Save as image"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite); // the program asks its own question
        const QStringList filters{tr("JPG (*.jpg)"), tr("BMP (*.bmp)"), tr("PNG (*.png)"), tr("GIF (*.gif)"),
                                  tr("TIFF (*.tiff)")};
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(QStringLiteral("jpg"));
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& f) {
            static const QStringList suffixes{"jpg", "bmp", "png", "gif", "tiff"};
            const int i = int(filters.indexOf(f));
            if (i >= 0) dialog.setDefaultSuffix(suffixes[i]);
        });
        dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        dialog.selectFile(QStringLiteral("Name"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
    };
    d.replaceExisting = [this](const QString&) {
        return QMessageBox::question(
                   this, tr("Information"),
                   tr("This file name has existent.Click [Yes] to replace existing file or Click "
                      "[No] to auto rename file? "),
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    d.saved = [this](const QString& path) { SaveSuccessDialog(path, this).exec(); };
    d.failed = [this](const QString& why) { QMessageBox::warning(this, tr("Save as image"), why); };
    d.busy = [](const std::function<void()>& work) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        work();
        QApplication::restoreOverrideCursor();
    };
    return d;
}

bool MainFrame::runCommand(int id) {
    const bool ran = table.execute(id);
    ribbon->refreshStates(table);
    return ran;
}

void MainFrame::updateStatusLine(const StatusSummary& s) {
    statusLabel->setText(statusLineText(s));
    LineLog::write(statusSummaryText(s));
}

QString MainFrame::statusText() const {
    return statusLabel->text();
}

void MainFrame::setAppLook(int id) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An unknown stored value keeps the default look's colours but is remembered as given.
    look = id;
    const AppLook& l = appLook(id);
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QApplication::setPalette(lookPalette(l));
    setStyleSheet(lookStyleSheet(l));
    update();
    QSettings().setValue(QStringLiteral("ApplicationLook"), id);
    QApplication::restoreOverrideCursor();
}

void MainFrame::closeEvent(QCloseEvent* event) {
    LineLog::write(QStringLiteral("End Tessaly  %1").arg(QStringLiteral(TESSALY_VERSION)));
    if (stopLoaders) stopLoaders();
    idle->stop();
    event->accept();
}

void MainFrame::moveEvent(QMoveEvent* event) {
    // Overlays would stay behind at the old place.
    canvas().hideOverlays(true, true);
    canvas().clearSelection();
    QMainWindow::moveEvent(event);
}

} // namespace tessaly
