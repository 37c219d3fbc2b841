#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

#include "model/save_result.h"

namespace tessaly {

class Canvas;

// Reports how many of the page's cells are drawn so far.
using RenderProgress = std::function<void(int done, int total)>;

// The page background at `target` size. On screen a transparent page is flat grey and the
// stretched picture comes from the canvas's cache; the full-size pass draws the real thing.
// False when the page's picture or pattern could not be read (the page shows white there).
bool drawBackground(QPainter& g, const Canvas& canvas, QSize target, bool screen);

// The text items of the current style, in list order, moved and scaled as given.
void drawTextItems(QPainter& g, const Canvas& canvas, const QRect& clip, int offsetX = 0, int offsetY = 0,
                   double scaleX = 1.0, double scaleY = 1.0);

// The screen pass at client size: background, cells from their caches, text items, or the
// two layer snapshots with one live cell while a gesture runs.
void paintScreen(QPainter& g, const Canvas& canvas);
QImage renderScreen(const Canvas& canvas);

// The full-size pass: the page at its pixel size with every photo decoded again at no less
// than the size it is drawn at. Nothing when the page cannot be allocated (see `error`).
// What was left undrawn goes to `warnings`.
std::optional<QImage> renderPage(const Canvas& canvas, QString* error, const RenderProgress& progress = {},
                                 QStringList* warnings = nullptr);

// Renders the page at full size and writes it in `format` (jpeg, bmp, png, gif, tiff).
SaveResult renderToFile(const Canvas& canvas, const QString& path, const QString& format,
                        const RenderProgress& progress = {});

} // namespace tessaly
