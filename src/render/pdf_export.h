// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include <functional>

#include "model/collage_document.h"
#include "model/result.h"
#include "render/page_painter.h"

namespace tessaly {

// The physical size of a page of `pixels` at `dpi`, in points (1/72 inch).
QSizeF pdfPageSizePoints(QSize pixels, int dpi);

// One page of a PDF as its maker hands it over: the collage and its page size in pixels. A null
// document stops the file, which is then not written, with `error` as the reason.
struct PdfPage {
    const CollageDocument* document = nullptr;
    QSize pixels;
    QString error;
};
// Makes page `index` (0, 1, ... in order). The page it handed over before is no longer drawn
// from, so a maker keeps one page alive at a time and the file's memory stays that of one page.
using PdfPageMaker = std::function<PdfPage(int index)>;

// Writes `count` pages into one PDF, each of its own size at `dpi`: every photo decoded at the
// page's full resolution, captions kept as text. An existing file is replaced only by a complete
// new one; a cancelled pass or a page that cannot be made writes nothing.
Result writePdfPages(int count, const PdfPageMaker& pageAt, int dpi, const QString& path, PagePass pass = {});

// The one-page case: the collage `d` on a page of `page` pixels.
Result writePdfFile(const CollageDocument& d, QSize page, int dpi, const QString& path, PagePass pass = {});

} // namespace tessaly
