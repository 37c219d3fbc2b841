// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/exif_preview.h"
#include "io/photo_codec.h"

#include <QColorSpace>
#include <QTransform>

#include <libraw/libraw.h>

namespace tessaly {

namespace {

// LibRaw's turn of the sensor's picture (0 none, 3 half a turn, 5 a quarter anticlockwise,
// 6 a quarter clockwise) as a transform of the stored picture.
QTransform flipTransform(int flip) {
    switch (flip) {
    case 3:
        return QTransform().rotate(180);
    case 5:
        return QTransform().rotate(270);
    case 6:
        return QTransform().rotate(90);
    default:
        return {};
    }
}

bool flipSwaps(int flip) {
    return flip == 5 || flip == 6;
}

// Camera RAW and DNG through LibRaw: white balance as shot, the camera's orientation, sRGB.
// Small decodes use the camera's own JPEG preview or LibRaw's half-size decode.
class RawCodec : public PhotoCodec {
public:
    explicit RawCodec(QFile& f)
        : file(f)
        , raw(std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_MEMERR_CALLBACK |
                                       LIBRAW_OPIONS_NO_DATAERR_CALLBACK)) {
        length = file.size();
        data = length > 0 ? file.map(0, length) : nullptr;
        if (!data) {
            reason = QStringLiteral("the file cannot be read");
            return;
        }
        const int err = raw->open_buffer(data, size_t(length));
        if (err != LIBRAW_SUCCESS) {
            reason = QString::fromUtf8(LibRaw::strerror(err));
            return;
        }
        const auto& s = raw->imgdata.sizes;
        stored = QSize(s.width, s.height);
        if (stored.isEmpty()) reason = QStringLiteral("the picture has no size");
    }

    ~RawCodec() override {
        raw.reset();
        if (data) file.unmap(data);
    }

    QSize uprightSize() const override {
        if (stored.isEmpty()) return {};
        return flipSwaps(raw->imgdata.sizes.flip) ? stored.transposed() : stored;
    }

    void setMinimumSize(QSize need) override {
        preview = false;
        half = false;
        checkedPreview = QImage();
        previewNeed = QSize();
        if (stored.isEmpty() || !need.isValid() || need.isEmpty()) return;
        const int flip = raw->imgdata.sizes.flip;
        const auto& t = raw->imgdata.thumbnail;
        // The preview lies as the sensor does: compared with the sensor's picture.
        previewNeed = flipSwaps(flip) ? need.transposed() : need;
        const QSize previewSize(t.twidth, t.theight);
        // The preview's kind is known only once unpacked: one that cannot be read falls back
        // to developing the sensor's data.
        preview = t.tlength > 0 && previewSize.width() >= previewNeed.width() &&
                  previewSize.height() >= previewNeed.height();
        // One of another shape stands in only letterboxed with flat bars, which are cut off:
        // that takes a look at its pixels, which are small, so it is decoded now.
        if (preview && !sameShape(previewSize, stored)) {
            checkedPreview = usablePreview(decodePreview(), stored, previewNeed);
            preview = !checkedPreview.isNull();
        }
        // Half size merges each 2 x 2 block of a colour filter; data without one is full size.
        half =
            !preview && raw->imgdata.idata.filters != 0 && coveringDenominator(uprightSize(), need, 2) == 2;
    }

    qint64 memoryCost() const override {
        if (stored.isEmpty()) return 0;
        const auto& s = raw->imgdata.sizes;
        if (preview)
            return qint64(raw->imgdata.thumbnail.twidth) * raw->imgdata.thumbnail.theight * 8 + length;
        const int d = half ? 2 : 1;
        const qint64 out = qint64(s.width / d + 1) * (s.height / d + 1);
        // The raw samples, LibRaw's four 16-bit channels, its 8-bit copy and ours.
        return qint64(s.raw_width) * s.raw_height * 2 + out * (8 + 3 + 4);
    }

    QImage decode() override {
        if (stored.isEmpty()) return {};
        QImage image;
        if (preview) {
            // A preview smaller than the camera said, or of another shape, is not used.
            image = checkedPreview.isNull() ? usablePreview(decodePreview(), stored, previewNeed)
                                            : checkedPreview;
            if (!image.isNull()) {
                image.setColorSpace(QColorSpace(QColorSpace::SRgb));
                image = image.transformed(flipTransform(raw->imgdata.sizes.flip));
            }
        }
        if (image.isNull()) image = develop();
        return image;
    }

private:
    // The camera's preview, a JPEG or plain RGB, stored as the sensor lies.
    QImage decodePreview() {
        if (raw->unpack_thumb() != LIBRAW_SUCCESS) return {};
        int err = 0;
        libraw_processed_image_t* t = raw->dcraw_make_mem_thumb(&err);
        if (!t) return {};
        QImage image;
        if (t->type == LIBRAW_IMAGE_JPEG)
            image = QImage::fromData(
                QByteArray::fromRawData(reinterpret_cast<const char*>(t->data), qsizetype(t->data_size)),
                "JPEG");
        else if (t->type == LIBRAW_IMAGE_BITMAP && t->colors == 3 && t->bits == 8)
            image = QImage(t->data, t->width, t->height, t->width * 3, QImage::Format_RGB888).copy();
        LibRaw::dcraw_clear_mem(t);
        return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
    }

    QImage develop() {
        auto& p = raw->imgdata.params;
        p.use_camera_wb = 1;
        p.output_color = 1; // sRGB
        p.output_bps = 8;
        p.half_size = half ? 1 : 0;
        int err = raw->unpack();
        if (err == LIBRAW_SUCCESS) err = raw->dcraw_process();
        libraw_processed_image_t* out = err == LIBRAW_SUCCESS ? raw->dcraw_make_mem_image(&err) : nullptr;
        if (!out) {
            reason = QString::fromUtf8(LibRaw::strerror(err));
            return {};
        }
        QImage image;
        if (out->type == LIBRAW_IMAGE_BITMAP && out->colors == 3 && out->bits == 8)
            image = QImage(out->data, out->width, out->height, out->width * 3, QImage::Format_RGB888)
                        .convertToFormat(QImage::Format_RGB32);
        LibRaw::dcraw_clear_mem(out);
        raw->recycle();
        if (image.isNull()) reason = QStringLiteral("the picture cannot be developed");
        image.setColorSpace(QColorSpace(QColorSpace::SRgb));
        return image;
    }

    QFile& file;
    std::unique_ptr<LibRaw> raw;
    uchar* data = nullptr;
    qint64 length = 0;
    QSize stored;
    bool preview = false;
    bool half = false;
    QImage checkedPreview; // a letterboxed preview, looked at and cut to the photo
    QSize previewNeed;     // the size to cover, as the sensor lies
};

} // namespace

std::unique_ptr<PhotoCodec> makeRawCodec(QFile& file) {
    return std::make_unique<RawCodec>(file);
}

} // namespace tessaly
