// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include <optional>

#include "render/page_export.h"
#include "render/screen_pass.h"
#include "session/collage_session.h"

namespace tessaly {

// The passes over the session's own collage: the screen as the window shows it, and the page
// at its full pixel size.
void paintScreen(QPainter& g, const CollageSession& session);
QImage renderScreen(const CollageSession& session);
std::optional<QImage> renderPage(const CollageSession& session, QString* error,
                                 const RenderProgress& progress = {}, QStringList* warnings = nullptr);
Result renderToFile(const CollageSession& session, const QString& path, ImageFormat format,
                    const RenderProgress& progress = {});

} // namespace tessaly
