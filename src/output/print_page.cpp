// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/print_page.h"

#include "model/fit_rect.h"

#include <QObject>
#include <QPrinter>

namespace tessaly {

// Sizes without area are turned away here, so fitRect is only ever given positive sizes.
QRect printRect(QSize client, QSize printable) {
    if (client.width() <= 0 || client.height() <= 0 || printable.width() <= 0 || printable.height() <= 0)
        return QRect();
    return fitRect(client.width(), client.height(), printable.width(), printable.height());
}

void paintPrintedPage(QPainter& g, const CollageDocument& d, QSize pagePixels, QSize printable,
                      PhotoSource& photos) {
    const QRect r = printRect(QSize(d.clientWidth, d.clientHeight), printable);
    if (r.isEmpty()) return; // nothing laid out yet: the paper stays blank
    PagePass pass;
    pass.page = r.size();
    pass.origin = r.topLeft();
    pass.pagePixels = pagePixels;
    pass.transparentAsWhite = true;
    // Only the Classic style paints all shadows before the cells; other styles keep the painter's
    // own order.
    pass.shadowsFirst = d.style == CollageStyle::Classic;
    paintPage(g, d, pass, photos);
}

bool printCollage(QPrinter& printer, const CollageDocument& d, QSize pagePixels, QString* error) {
    QPainter g;
    // When the printer will not start, nothing is drawn and `error` gets the reason.
    if (!g.begin(&printer)) {
        if (error) *error = QObject::tr("The printer could not be started.");
        return false;
    }
    // The painter starts at the printable area's corner and spans it in device pixels.
    const QSize printable(g.device()->width(), g.device()->height());
    const std::unique_ptr<PhotoSource> photos = filePhotoSource();
    paintPrintedPage(g, d, pagePixels, printable, *photos);
    // What end() reports is the result. A page that was drawn but failed here returns false with
    // `error` left as it was.
    return g.end();
}

} // namespace tessaly
