// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session_render.h"

namespace tessaly {

// Draws the session's document with the session's own screen layers, so the picture matches what
// the window shows.
void paintScreen(QPainter& g, const CollageSession& session) {
    paintScreen(g, session.document(), session.screenLayers());
}

QImage renderScreen(const CollageSession& session) {
    // Each side is clamped to at least 1 pixel, so a client area of 0 or less still gives a valid
    // 1×1 image; the transparent fill leaves unpainted areas see-through.
    QImage image(std::max(session.document().clientWidth, 1), std::max(session.document().clientHeight, 1),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter g(&image);
    paintScreen(g, session);
    // Painting is ended before the image is returned.
    g.end();
    return image;
}

std::optional<QImage> renderPage(const CollageSession& session, QString* error,
                                 const RenderProgress& progress, QStringList* warnings) {
    // The page size comes from the session; progress and the optional warnings list travel in the
    // PagePass.
    PagePass pass;
    pass.progress = progress;
    pass.warnings = warnings;
    return renderPage(session.document(), session.getPageSize(), error, pass);
}

Result renderToFile(const CollageSession& session, const QString& path, ImageFormat format,
                    const RenderProgress& progress) {
    // Unlike renderPage, this pass carries no warnings list.
    PagePass pass;
    pass.progress = progress;
    return renderToFile(session.document(), session.getPageSize(), path, format, pass);
}

} // namespace tessaly
