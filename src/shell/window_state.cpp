// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/window_state.h"

#include "shell/app_looks.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

namespace tessaly {

namespace {

// Settings keys for the main window's saved geometry, its dock and toolbar state, and the chosen
// look's id.
const QString kGeometryKey = QStringLiteral("MainWindow/Geometry");
const QString kStateKey = QStringLiteral("MainWindow/State");
const QString kLookKey = QStringLiteral("ApplicationLook");

} // namespace

// The saved look is only read here, with kDefaultLook as the fallback. Nothing is applied until
// setLook runs.
WindowState::WindowState(QMainWindow& mainWindow, QDockWidget& photoPane)
    : window(mainWindow)
    , pane(photoPane)
    , currentLook(QSettings().value(kLookKey, kDefaultLook).toInt()) {}

void WindowState::setLook(int id) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    currentLook = id;
    const AppLook& l = appLook(id);
    // The style is set before the palette because switching the application style resets the
    // palette. If Fusion cannot be created, the current style stays.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QApplication::setPalette(lookPalette(l));
    window.setStyleSheet(lookStyleSheet(l));
    window.update();
    QSettings().setValue(kLookKey, id);
    QApplication::restoreOverrideCursor();
}

void WindowState::setPhotoListShown(bool shown) {
    photoListHidden = !shown;
    pane.setVisible(shown);
}

void WindowState::followPane() {
    // Skipped while the window is not shown. isVisibleTo asks whether the pane would be visible
    // with the window, not whether it is on screen.
    if (window.isVisible()) photoListHidden = !pane.isVisibleTo(&window);
}

void WindowState::restore() {
    QSettings settings;
    if (!window.restoreGeometry(settings.value(kGeometryKey).toByteArray())) {
        // First start: a roomy window that still fits the screen, whatever its scale.
        QSize size(1200, 800);
        if (const QScreen* screen = QApplication::primaryScreen()) {
            const QRect room = screen->availableGeometry();
            // For an available area of 1280×720, 92 % gives 1178×662, which is smaller than
            // 1200×800 and is kept. The result is then grown to the window's minimum size if
            // needed.
            size = size.boundedTo(room.size() * 0.92).expandedTo(window.minimumSize());
            window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room));
        } else {
            window.resize(size);
        }
    }
    window.restoreState(settings.value(kStateKey).toByteArray());
    // Read back from the restored layout, so photoListShown matches a pane that the saved state
    // left hidden.
    photoListHidden = !pane.isVisibleTo(&window);
}

void WindowState::save() const {
    QSettings settings;
    settings.setValue(kGeometryKey, window.saveGeometry());
    settings.setValue(kStateKey, window.saveState());
}

} // namespace tessaly
