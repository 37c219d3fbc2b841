// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

namespace tessaly::test {

// Poppler's command-line tools read back what a PDF holds. Each fails the calling test (through
// an empty result) when the tool is missing: tools/install-deps.sh installs poppler-utils.

// The first page rasterised at `dpi`; null when it could not be.
QImage rasterizePdf(const QString& pdf, int dpi);
// The text a reader can pick up from the PDF.
QString pdfText(const QString& pdf);
// The number of pages and the first page's size in points, as pdfinfo reports them.
int pdfPageCount(const QString& pdf);
QSizeF pdfPageSize(const QString& pdf);

} // namespace tessaly::test
