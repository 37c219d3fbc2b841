// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QProgressBar;

namespace tessaly {

// The borderless progress strip that long commands such as "Fill" show over the main window.
// Its range is 0..90, so it shows full from 90 on. It paints at once when told of progress, so
// it moves even while the command keeps the event loop busy.
class ProgressStrip : public QWidget {
    Q_OBJECT
public:
    explicit ProgressStrip(QWidget* owner);

    // Shows the strip centred on its owner and waits (briefly) until it is on the screen.
    void showCentred();
    void setProgress(int position);
    int progress() const;
    QProgressBar& bar() { return *progressBar; }

    // 216 x 14 dialog units at the usual 9-point dialog font.
    static QSize stripSize();

private:
    QProgressBar* progressBar;
};

} // namespace tessaly
