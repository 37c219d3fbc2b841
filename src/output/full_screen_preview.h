// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <atomic>
#include <memory>

#include "model/collage_document.h"

namespace tessaly {

// The picture's place in a window of `window` pixels: widths are tried from 0 up until the
// page's proportions reach the window's height (the whole width when none does), centred.
// Empty for a page without size.
QRect fullScreenFit(QSize page, QSize window);

// The collage alone on the whole screen, as it was when opened. A double-click or Escape
// closes it; closing deletes it, and it closes with the window that opened it.
class FullScreenPreview : public QWidget {
    Q_OBJECT
public:
    // Shows the collage on the primary screen; `owner` is the main window.
    static FullScreenPreview* open(QWidget* owner, const CollageDocument& doc, QSize pagePixels);
    ~FullScreenPreview() override;

    QRect pictureRect() const { return fullScreenFit(pagePixels, size()); }
    // The picture as shown now: working copies at first, the photo files once they are read.
    const QImage& picture() const { return shown; }
    bool sharp() const { return sharpShown; }

signals:
    void sharpened();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FullScreenPreview(QWidget* owner, const CollageDocument& doc, QSize pagePixels);
    void redraw();

    QWidget* owner;
    CollageDocument doc;
    QSize pagePixels;
    QImage shown;
    bool sharpShown = false;
    std::shared_ptr<std::atomic<bool>> cancel;
    QFutureWatcher<QImage>* worker = nullptr;
};

} // namespace tessaly
