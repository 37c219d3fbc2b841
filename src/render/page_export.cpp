// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/page_export.h"

#include "io/image_io.h"
#include "io/image_writer.h"
#include "model/page_size.h"
#include "render/banded_page.h"
#include "render/pdf_export.h"

#include <QCoreApplication>

namespace tessaly {

Result renderToFile(const CollageDocument& d, QSize page, const QString& path, ImageFormat format,
                    PagePass pass) {
    if (!isWritableFormat(format))
        return Result::failure(
            QCoreApplication::translate("Export", "There is no encoder for the format \"%1\".")
                .arg(imageFormatName(format)));
    // A PDF is drawn, not encoded: captions stay text and photos keep the page's resolution.
    if (format == ImageFormat::Pdf) return writePdfFile(d, page, presetDpi(d.pagePreset), path, pass);
    // JPEG, PNG, TIFF and BMP are drawn and encoded band by band: the page never exists whole.
    if (isBandedFormat(format)) return renderInBands(d, page, path, format, pass);
    QString error;
    QStringList warnings;
    pass.warnings = &warnings;
    const std::optional<QImage> image = renderPage(d, page, &error, pass);
    if (!image) return Result::failure(error);
    // A cancel that comes while the file is encoded still leaves the old file as it was.
    Result result = writeImageFile(*image, path, format, pass.cancel);
    result.warnings = warnings;
    return result;
}

} // namespace tessaly
