// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace tessaly {

class CollageSession;

// Measures what a user waits for when the editor starts with a project or photos: the window
// shown, the page first painted after the collage was laid in, and every photo drawn. Turned
// on by TESSALY_OPEN_TIMINGS ("quit": leave once every photo is drawn), it prints one line
// "open-timings: window=… page=… photos=… (ms from start)" on standard error.
class OpenTimings : public QObject {
    Q_OBJECT
public:
    // Null when the environment does not ask for timings.
    static OpenTimings* start(QObject* parent);

    void windowShown();
    // The collage has been handed to the canvas; paints of `canvasWidget` are watched from now.
    void collageLaid(CollageSession& session, QWidget* canvasWidget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OpenTimings(QObject* parent, bool quitWhenDone);
    void report();

    QElapsedTimer clock;
    CollageSession* session = nullptr;
    bool quitWhenDone = false;
    qint64 window = -1, laid = -1, page = -1, photos = -1;
};

} // namespace tessaly
