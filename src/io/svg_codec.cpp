// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/photo_codec.h"

#include <QColorSpace>
#include <QPainter>
#include <QtSvg/QSvgRenderer>

#include <cmath>

namespace tessaly {

namespace {

// Drawings are read whole; a real one is a few megabytes at most.
constexpr qint64 kMaxSvgBytes = 64 * 1024 * 1024;

// SVG drawn at the size it is shown, so that it stays sharp at any zoom and in any export.
class SvgCodec : public PhotoCodec {
public:
    // The size limit is applied before readAll(), so a huge file is never read into memory.
    explicit SvgCodec(QFile& file) {
        if (file.size() > kMaxSvgBytes) {
            reason = QStringLiteral("the drawing is larger than %1 MB").arg(kMaxSvgBytes >> 20);
            return;
        }
        // Reads from the start whatever the file's current position is.
        file.seek(0);
        if (!renderer.load(file.readAll()) || !renderer.isValid()) {
            reason = QStringLiteral("the drawing is not valid SVG");
            return;
        }
        natural = renderer.defaultSize();
        if (natural.isEmpty()) {
            reason = QStringLiteral("the drawing has no size");
            // Reset to an invalid QSize because an empty size still counts as valid. The isValid()
            // tests in the other methods then treat the drawing as unusable.
            natural = QSize();
        }
        output = natural;
    }

    QSize uprightSize() const override { return natural; }

    void setMinimumSize(QSize need) override {
        output = natural;
        if (!natural.isValid() || !need.isValid() || need.isEmpty()) return;
        // The larger of the two ratios, so the output covers `need` in both directions. For
        // example, natural 100 x 50 and need 300 x 300 give scale 6, so the output is 600 x 300.
        const double scale =
            std::max(double(need.width()) / natural.width(), double(need.height()) / natural.height());
        // The small subtraction keeps a product that should be exact, such as 300.0000001, from
        // rounding up to one extra pixel.
        output = QSize(std::max(1, int(std::ceil(natural.width() * scale - 1e-6))),
                       std::max(1, int(std::ceil(natural.height() * scale - 1e-6))));
    }

    qint64 memoryCost() const override {
        return natural.isValid() ? qint64(output.width()) * output.height() * 4 : 0;
    }

    QImage decode() override {
        if (!natural.isValid()) return {};
        // Allocated with an alpha channel and cleared to transparent, so areas the drawing leaves
        // empty stay see-through.
        QImage image(output, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            reason = QStringLiteral("the drawing does not fit in memory");
            return {};
        }
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(output)));
        painter.end();
        image.setColorSpace(QColorSpace(QColorSpace::SRgb));
        return image;
    }

private:
    QSvgRenderer renderer;
    QSize natural;
    QSize output;
};

} // namespace

std::unique_ptr<PhotoCodec> makeSvgCodec(QFile& file) {
    return std::make_unique<SvgCodec>(file);
}

} // namespace tessaly
