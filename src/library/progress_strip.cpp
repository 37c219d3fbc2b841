// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/progress_strip.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>

namespace tessaly {

ProgressStrip::ProgressStrip(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , progressBar(new QProgressBar(this)) {
    setObjectName(QStringLiteral("WaitDlg"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    progressBar->setRange(0, 90);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(progressBar);
    setFixedSize(stripSize());
}

QSize ProgressStrip::stripSize() {
    return {324, 23};
}

void ProgressStrip::showCentred() {
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->window()->geometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    // The window system maps the strip asynchronously; only once it is exposed do the
    // synchronous repaints below reach the screen. User input waits meanwhile.
    QElapsedTimer clock;
    clock.start();
    while (windowHandle() && !windowHandle()->isExposed() && clock.elapsed() < 300)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    progressBar->repaint();
}

void ProgressStrip::setProgress(int position) {
    const int v = std::clamp(position, 0, 90);
    if (progressBar->value() == v) return;
    progressBar->setValue(v);
    progressBar->repaint(); // now, not when the event loop is next free
}

int ProgressStrip::progress() const {
    return progressBar->value();
}

} // namespace tessaly
