// SPDX-License-Identifier: GPL-3.0-or-later
// How close the exported page comes to an ideal render of the same collage: every photo decoded
// at full resolution and resampled with Lanczos-3 into the same page pixels. Prints the PSNR.
//   tessaly_quality_bench photo.jpg ... (20 photos: a 4 x 5 grid on a 3600 x 2400 page)
#include "io/image_io.h"
#include "model/page_size.h"
#include "render/cell_painter.h"
#include "render/page_painter.h"
#include "session/collage_session.h"

#include <QGuiApplication>
#include <QPainter>

#include <cmath>
#include <cstdio>

using namespace tessaly;

namespace {

// Every photo decoded whole, then drawn into its page pixels as the export's workers draw it.
class FullResolutionSource : public PhotoSource {
public:
    void prepare(std::vector<Request> r) override { requests = std::move(r); }
    QImage take(size_t i) override {
        const Request& r = requests[i];
        if (!r.minSize.isValid()) return {};
        const QImage photo = decodeImage(r.path);
        return r.placement && !photo.isNull() ? placeOnPage(photo, *r.placement, true) : photo;
    }

private:
    std::vector<Request> requests;
};

double psnr(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            for (int d : {qRed(p[x]) - qRed(q[x]), qGreen(p[x]) - qGreen(q[x]), qBlue(p[x]) - qBlue(q[x])})
                sum += double(d) * d;
    }
    const double mse = sum / (3.0 * a.width() * a.height());
    return 10 * std::log10(255.0 * 255.0 / std::max(mse, 1e-9));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QSize page(3600, 2400);
    CollageSession session;
    session.setScreenArea(QRect());
    CollageDocument setUp = session.document();
    setUp.pagePreset = kPresetCustom;
    setUp.customWidth = page.width();
    setUp.customHeight = page.height();
    setUp.clientWidth = page.width();
    setUp.clientHeight = page.height();
    setUp.marginLeft = setUp.marginTop = setUp.marginRight = setUp.marginBottom = 0;
    session.setDocument(setUp);
    std::vector<PendingPhoto> photos;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QSize size = workingCopySize(uprightImageSize(path));
        photos.push_back({path, headerOnlyStandIn(), size.width(), size.height()});
    }
    session.setWaitingPhotos(std::move(photos));
    session.enterGrid(4, 5, 5);

    QString error;
    const std::optional<QImage> exported = renderPage(session.document(), page, &error);
    QImage ideal(page, QImage::Format_RGB32);
    ideal.fill(Qt::white);
    QPainter g(&ideal);
    PagePass pass;
    pass.page = page;
    FullResolutionSource full;
    paintPage(g, session.document(), pass, full);
    g.end();
    if (!exported) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%.1f\n", psnr(exported->convertToFormat(QImage::Format_RGB32), ideal));
    return 0;
}
