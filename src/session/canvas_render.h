// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include <optional>

#include "render/page_painter.h"
#include "render/screen_pass.h"
#include "session/canvas.h"

namespace tessaly {

// The passes over the session's own collage: the screen as the window shows it, and the page
// at its full pixel size.
void paintScreen(QPainter& g, const Canvas& canvas);
QImage renderScreen(const Canvas& canvas);
std::optional<QImage> renderPage(const Canvas& canvas, QString* error, const RenderProgress& progress = {},
                                 QStringList* warnings = nullptr);
SaveResult renderToFile(const Canvas& canvas, const QString& path, const QString& format,
                        const RenderProgress& progress = {});

} // namespace tessaly
