// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include "model/collage_document.h"
#include "render/page_painter.h"

class QPrinter;

namespace tessaly {

// Where the collage lands on the printable area: the canvas's proportions fitted into it,
// centred. Empty when either has no size.
QRect printRect(QSize client, QSize printable);

// One printed page on a target whose printable area is `printable` device pixels: the collage
// fitted and centred on white paper, drawn from the photo files at the target's resolution;
// Classic draws every shadow before any cell, so none falls on a neighbouring pane.
// `pagePixels` is the page's own size, at which a tiled pattern keeps its natural size.
void paintPrintedPage(QPainter& g, const CollageDocument& d, QSize pagePixels, QSize printable,
                      PhotoSource& photos);

// Prints the collage on one page of `printer`. False, with the reason, when the printer would
// not start.
bool printCollage(QPrinter& printer, const CollageDocument& d, QSize pagePixels, QString* error = nullptr);

} // namespace tessaly
