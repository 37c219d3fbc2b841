// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/open_timings.h"

#include "session/collage_session.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace tessaly {

// When TESSALY_OPEN_TIMINGS is unset, empty or "0", no timer is made. "quit" also quits after the
// report, and any other value only reports.
OpenTimings* OpenTimings::start(QObject* parent) {
    const QByteArray asked = qgetenv("TESSALY_OPEN_TIMINGS");
    if (asked.isEmpty() || asked == "0") return nullptr;
    return new OpenTimings(parent, asked == "quit");
}

OpenTimings::OpenTimings(QObject* parent, bool quit)
    : QObject(parent)
    , quitWhenDone(quit) {
    clock.start();
}

// Every time is measured in milliseconds from the clock started in the constructor.
void OpenTimings::windowShown() {
    window = clock.elapsed();
}

void OpenTimings::collageLaid(CollageSession& c, QWidget* canvasWidget) {
    session = &c;
    laid = clock.elapsed();
    canvasWidget->installEventFilter(this);
    canvasWidget->update();
}

// Each paint of the canvas counts once a session is known. The first paint to end sets `page`, and
// the first one that ends with no pictures pending sets `photos` and reports.
bool OpenTimings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint || !session) return QObject::eventFilter(watched, event);
    // The paint runs right after this filter; its end is what the user sees.
    const bool allDrawn = !session->picturesPending();
    QTimer::singleShot(0, this, [this, allDrawn] {
        const qint64 now = clock.elapsed();
        // The zero-delay timer records each value only on the first pass that still finds it below
        // zero.
        if (page < 0) page = now;
        if (allDrawn && photos < 0) {
            photos = now;
            report();
        }
    });
    // While pictures are pending, the canvas is repainted every 20 ms so that their arrival is
    // timed.
    if (!allDrawn) QTimer::singleShot(20, qobject_cast<QWidget*>(watched), qOverload<>(&QWidget::update));
    return QObject::eventFilter(watched, event);
}

void OpenTimings::report() {
    std::fprintf(stderr, "open-timings: window=%lld laid=%lld page=%lld photos=%lld (ms from start)\n",
                 static_cast<long long>(window), static_cast<long long>(laid), static_cast<long long>(page),
                 static_cast<long long>(photos));
    std::fflush(stderr);
    // The quit is queued so the report is flushed before the event loop stops.
    if (quitWhenDone) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

} // namespace tessaly
