// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/page_background.h"

#include <QPainter>

#include "io/image_io.h"

namespace tessaly {

// The pattern is always dropped, but an empty path returns before `stretched` is cleared, so the
// last stretched picture stays in use.
void PageBackground::show(const QString& path, bool tiled, QSize client, bool onScreen) {
    pattern = QImage();
    if (path.isEmpty()) return;
    stretched = QImage();
    if (tiled)
        pattern = decodeImage(path);
    else
        stretch(path, client, onScreen);
}

// Only an existing stretched picture whose size no longer matches the client is redrawn; a null
// one is not made here.
void PageBackground::followSize(const QString& path, bool tiled, QSize client, bool onScreen) {
    if (!path.isEmpty() && !tiled && !stretched.isNull() && stretched.size() != client)
        stretch(path, client, onScreen);
}

void PageBackground::addTo(ScreenLayers& layers) const {
    layers.backgroundCache = &stretched;
    layers.pattern = &pattern;
}

// Any early return (empty client, off screen, failed decode or allocation) keeps the previous
// `stretched`.
void PageBackground::stretch(const QString& path, QSize client, bool onScreen) {
    if (client.isEmpty() || !onScreen) return;
    const QImage picture = decodeImageAtLeast(path, client);
    if (picture.isNull()) return;
    QImage cache(client, QImage::Format_ARGB32_Premultiplied);
    if (cache.isNull()) return;
    // White shows through transparent parts of the picture, which is stretched over the whole
    // client without keeping its aspect.
    cache.fill(Qt::white);
    QPainter p(&cache);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, client.width(), client.height()), picture, QRectF(picture.rect()));
    // Painting is finished before the image is handed over.
    p.end();
    stretched = cache;
}

} // namespace tessaly
