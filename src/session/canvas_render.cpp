// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/canvas_render.h"

namespace tessaly {

// These wrappers hand the canvas's document, with its screen layers or its page size, to the
// document-level passes of the same names.
void paintScreen(QPainter& g, const Canvas& canvas) {
    paintScreen(g, canvas.doc, canvas.screenLayers());
}

// The image is at least 1 x 1, so a zero client size still gives a painter target; it starts
// transparent, so unpainted areas stay see-through.
QImage renderScreen(const Canvas& canvas) {
    QImage image(std::max(canvas.doc.clientWidth, 1), std::max(canvas.doc.clientHeight, 1),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    paintScreen(g, canvas);
    g.end();
    return image;
}

// Only progress and warnings go into the pass; the size comes from getPageSize.
std::optional<QImage> renderPage(const Canvas& canvas, QString* error, const RenderProgress& progress,
                                 QStringList* warnings) {
    PagePass pass;
    pass.progress = progress;
    pass.warnings = warnings;
    return renderPage(canvas.doc, canvas.getPageSize(), error, pass);
}

SaveResult renderToFile(const Canvas& canvas, const QString& path, const QString& format,
                        const RenderProgress& progress) {
    PagePass pass;
    pass.progress = progress;
    return renderToFile(canvas.doc, canvas.getPageSize(), path, format, pass);
}

} // namespace tessaly
