// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/ribbon.h"
#include "shell/app_looks.h"
#include "shell/help_window.h"
#include "shell/main_frame.h"

#include <QApplication>
#include <QDockWidget>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

// The window's own state: its remembered place and size, its look, and the help window.
namespace tessaly {

namespace {

// QSettings keys for saveGeometry and saveState. saveWindowState writes them, and
// restoreWindowState reads them.
const QString kGeometryKey = QStringLiteral("MainWindow/Geometry");
const QString kStateKey = QStringLiteral("MainWindow/State");

} // namespace

void MainFrame::restoreWindowState() {
    QSettings settings;
    // When no geometry is stored, the value is an empty byte array and restoreGeometry fails, so
    // the first-start size is used.
    if (!restoreGeometry(settings.value(kGeometryKey).toByteArray())) {
        // First start: a roomy window that still fits the screen, whatever its scale.
        QSize size(1200, 800);
        if (const QScreen* screen = QApplication::primaryScreen()) {
            const QRect room = screen->availableGeometry();
            // On a 1366×768 available area, 0.92 gives about 1257×707, so the window becomes
            // 1200×707, centred and never smaller than the minimum size.
            size = size.boundedTo(room.size() * 0.92).expandedTo(minimumSize());
            setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room));
        } else {
            resize(size);
        }
    }
    restoreState(settings.value(kStateKey).toByteArray());
    // The flag is read from the dock after restoreState, so the ribbon's Photo List check matches
    // the restored layout.
    photoListHidden = !pane->isVisibleTo(this);
    refreshRibbon();
}

void MainFrame::saveWindowState() {
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
}

void MainFrame::showHelp() {
    const QString file = findHelpFile();
    if (file.isEmpty()) {
        QMessageBox::warning(this, tr("Help"),
                             tr("The help file README.md was not found. Tessaly looked for it here:\n%1")
                                 .arg(helpFileCandidates().join(QLatin1Char('\n'))));
        return;
    }
    // The help window is created once and kept, but the file is loaded again on each call.
    if (!help) help = new HelpWindow(this);
    if (!help->load(file)) {
        QMessageBox::warning(this, tr("Help"), tr("The help file %1 could not be read.").arg(file));
        return;
    }
    help->show();
    help->raise();
    help->activateWindow();
}

void MainFrame::setAppLook(int id) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An unknown stored value keeps the default look's colours but is remembered as given.
    look = id;
    const AppLook& l = appLook(id);
    // Each look is applied over the Fusion style. If Fusion cannot be created, the current style
    // stays and only the palette and style sheet change.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QApplication::setPalette(lookPalette(l));
    setStyleSheet(lookStyleSheet(l));
    update();
    QSettings().setValue(QStringLiteral("ApplicationLook"), id);
    QApplication::restoreOverrideCursor();
}

} // namespace tessaly
