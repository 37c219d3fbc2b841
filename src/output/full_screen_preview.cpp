// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/full_screen_preview.h"

#include "render/page_painter.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <QtConcurrent/QtConcurrentRun>

namespace tessaly {

// Widths are tried from 0 up and the first one whose height reaches the window's height wins. For
// a 200×100 page (aspect 0.5) in an 800×300 window, i stops at 600 with a = 300, giving (100, 0,
// 600, 300). In an 800×600 window no width reaches 600, so the loop runs out at i = 801, which is
// clamped to 800 with a = 400, giving (0, 100, 800, 400).
QRect fullScreenFit(QSize page, QSize window) {
    const int pw = page.width(), ph = page.height();
    const int w = window.width(), h = window.height();
    if (pw <= 0 || ph <= 0 || w <= 0 || h <= 0) return QRect();
    const double aspect = double(ph) / pw;
    int i = 0;
    int a = 0;
    for (; i <= w; ++i) {
        a = int(aspect * i);
        if (a >= h) break;
    }
    if (i > w) {
        i = w;
        a = int(aspect * w);
    }
    return QRect((w - i) / 2, (h - a) / 2, i, a);
}

namespace {

// The collage at `size` on white, its photos from `photos`.
QImage drawPicture(const CollageDocument& d, QSize pagePixels, QSize size, PhotoSource& photos,
                   const std::atomic<bool>* cancel) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    out.fill(Qt::white);
    QPainter g(&out);
    PagePass pass;
    pass.page = size;
    pass.pagePixels = pagePixels;
    pass.transparentAsWhite = true;
    pass.cancel = cancel;
    // The pass carries `cancel`. When paintPage reports false, the caller gets a null image rather
    // than a partly drawn one, and treats that as nothing to show.
    const bool done = paintPage(g, d, pass, photos);
    g.end();
    return done ? out : QImage();
}

} // namespace

// No one else deletes the window; WA_DeleteOnClose frees it on close, so the returned pointer is
// only good until then. Without a primary screen it falls back to 800×600. Showing it full screen
// resizes it, and that resize draws the first picture.
FullScreenPreview* FullScreenPreview::open(QWidget* owner, const CollageDocument& doc, QSize pagePixels) {
    auto* preview = new FullScreenPreview(owner, doc, pagePixels);
    const QScreen* screen = QGuiApplication::primaryScreen();
    preview->setGeometry(screen ? screen->geometry() : QRect(0, 0, 800, 600));
    preview->showFullScreen();
    preview->raise();
    preview->activateWindow();
    return preview;
}

FullScreenPreview::FullScreenPreview(QWidget* ownerWindow, const CollageDocument& document, QSize pixels)
    : QWidget(ownerWindow, Qt::Window | Qt::FramelessWindowHint)
    , owner(ownerWindow)
    , doc(document)
    , pagePixels(pixels) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Preview"));
    setAutoFillBackground(false);
    // The filter on the owner lets eventFilter close this window when the owner closes.
    if (owner) owner->installEventFilter(this);
}

FullScreenPreview::~FullScreenPreview() {
    // The worker holds its own shared copy of the flag, so setting it here still reaches a render
    // that outlives this widget and stops it early.
    if (cancel) cancel->store(true);
}

bool FullScreenPreview::eventFilter(QObject* watched, QEvent* event) {
    // A preview left open would outlive the window it belongs to.
    if (watched == owner && event->type() == QEvent::Close) close();
    return QWidget::eventFilter(watched, event);
}

void FullScreenPreview::redraw() {
    // The old render is stopped and its watcher deleted, so its finished signal can never replace
    // `shown` with a picture of the previous size. The old thread itself runs on its own copies
    // until it sees the flag.
    if (cancel) cancel->store(true);
    delete worker;
    worker = nullptr;
    sharpShown = false;
    const QSize size = pictureRect().size();
    if (size.isEmpty()) {
        shown = QImage();
        return;
    }
    // At once from the working copies; sharper from the photo files a moment later.
    const std::unique_ptr<PhotoSource> quick = workingCopySource();
    // The quick pass runs on this thread with no cancel flag, so a picture is ready for the next
    // paint.
    shown = drawPicture(doc, pagePixels, size, *quick, nullptr);
    cancel = std::make_shared<std::atomic<bool>>(false);
    worker = new QFutureWatcher<QImage>(this);
    connect(worker, &QFutureWatcher<QImage>::finished, this, [this, w = worker] {
        const QImage sharp = w->result();
        // A null result means the file render was cancelled or failed; the quick picture stays up
        // and `sharpShown` stays false.
        if (sharp.isNull()) return;
        shown = sharp;
        sharpShown = true;
        update();
        emit sharpened();
    });
    // The document, sizes and flag are captured by value, so the thread never touches this
    // widget's members.
    worker->setFuture(QtConcurrent::run([d = doc, pagePixels = pagePixels, size, stop = cancel] {
        const std::unique_ptr<PhotoSource> photos = filePhotoSource();
        return drawPicture(d, pagePixels, size, *photos, stop.get());
    }));
}

void FullScreenPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    redraw();
    update();
}

void FullScreenPreview::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QRect r = pictureRect();
    // Around a picture or a transparent page lies white; around a coloured page, the window's own
    // background.
    const bool white = doc.transparent || !doc.backgroundImagePath.isEmpty();
    g.fillRect(rect(), white ? QColor(Qt::white) : palette().color(QPalette::Window));
    if (!shown.isNull()) g.drawImage(r, shown);
}

void FullScreenPreview::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        close();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void FullScreenPreview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tessaly
