// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/color_profile.h"
#include "io/exif_preview.h"
#include "io/photo_codec.h"
#include "io/photo_color.h"

#include <libheif/heif.h>

#include <vector>

namespace tessaly {

namespace {

// Deleters that let unique_ptr release libheif's context and image handles.
struct ContextFree {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleRelease {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;

// Width and height as libheif reports them for a primary image or a thumbnail handle.
QSize handleSize(const heif_image_handle* h) {
    return {heif_image_handle_get_width(h), heif_image_handle_get_height(h)};
}

// HEIC and AVIF through libheif, which turns and mirrors the picture as the file says.
class HeifCodec : public PhotoCodec {
public:
    // Maps the whole file and hands the bytes to libheif. Any failure leaves a `reason`, and a
    // null primary or empty `full` makes uprightSize invalid, which callers check before decoding.
    // An empty file is never mapped.
    explicit HeifCodec(QFile& f)
        : file(f) {
        const qint64 size = file.size();
        data = size > 0 ? file.map(0, size) : nullptr;
        if (!data) {
            reason = QStringLiteral("the file cannot be read");
            return;
        }
        context.reset(heif_context_alloc());
        // Reading without a copy means libheif works on the mapped bytes in place, so `data` must
        // stay mapped for as long as the context and its handles live.
        heif_error err =
            heif_context_read_from_memory_without_copy(context.get(), data, size_t(size), nullptr);
        heif_image_handle* h = nullptr;
        if (err.code == heif_error_Ok) err = heif_context_get_primary_image_handle(context.get(), &h);
        if (err.code != heif_error_Ok) {
            reason = QString::fromUtf8(err.message);
            return;
        }
        primary.reset(h);
        full = handleSize(h);
        if (full.isEmpty()) reason = QStringLiteral("the picture has no size");
    }

    // Handles go before the context and the context before the mapping, because each refers to the
    // next.
    ~HeifCodec() override {
        chosenThumbnail.reset();
        primary.reset();
        context.reset();
        if (data) file.unmap(data);
    }

    QSize uprightSize() const override { return primary && !full.isEmpty() ? full : QSize(); }

    // Picks the narrowest thumbnail that covers `need` on both sides. For example, with need
    // 300×200 and thumbnails 320×240 and 640×480, the 320×240 one wins. Handles not kept are
    // released as `thumb` leaves scope. Earlier choices are cleared first, so a later call with a
    // larger size can fall back to the full photo.
    void setMinimumSize(QSize need) override {
        chosenThumbnail.reset();
        checkedThumbnail = QImage();
        // An invalid or empty size asks for no reduction: the photo itself is decoded.
        if (!primary || !need.isValid() || need.isEmpty()) return;
        // Phones store a small preview beside the photo: enough for a thumbnail.
        const int count = heif_image_handle_get_number_of_thumbnails(primary.get());
        if (count <= 0) return;
        std::vector<heif_item_id> ids(static_cast<size_t>(count));
        heif_image_handle_get_list_of_thumbnail_IDs(primary.get(), ids.data(), count);
        for (heif_item_id id : ids) {
            heif_image_handle* t = nullptr;
            // A thumbnail libheif cannot open is passed over; the others are still considered.
            if (heif_image_handle_get_thumbnail(primary.get(), id, &t).code != heif_error_Ok) continue;
            Handle thumb(t);
            const QSize s = handleSize(t);
            if (s.width() >= need.width() && s.height() >= need.height() &&
                (!chosenThumbnail || s.width() < handleSize(chosenThumbnail.get()).width()))
                chosenThumbnail = std::move(thumb);
        }
        // One of another shape stands in only letterboxed with flat bars, which are cut off:
        // that takes a look at its pixels, which are small, so it is decoded now.
        if (chosenThumbnail && !sameShape(handleSize(chosenThumbnail.get()), full)) {
            // decodeHandle writes its failure into `reason`. A thumbnail that will not decode must
            // not mark the photo as unreadable, so the earlier reason is put back.
            const QString before = reason;
            checkedThumbnail = usablePreview(decodeHandle(chosenThumbnail.get()), full, need);
            reason = before; // the photo itself may still read
            // A thumbnail that fails the check is dropped, and decode falls back to the primary
            // image.
            if (checkedThumbnail.isNull()) chosenThumbnail.reset();
        }
    }

    // Estimated peak bytes for whichever handle decode will use. Per pixel it counts four planes,
    // a 4-byte interleaved picture and a 4-byte copy. For example, 4000×3000 at 8 bits gives
    // 12,000,000 × 12 = 144,000,000 bytes, and at 10 bits 12,000,000 × 16 = 192,000,000.
    qint64 memoryCost() const override {
        if (!uprightSize().isValid()) return 0;
        const heif_image_handle* h = chosenThumbnail ? chosenThumbnail.get() : primary.get();
        const QSize s = handleSize(h);
        const int bits = heif_image_handle_get_luma_bits_per_pixel(h);
        const int planeBytes = bits > 8 ? 2 : 1;
        // Decoded planes (up to four at full resolution), the interleaved picture and our copy.
        return qint64(s.width()) * s.height() * (4 * planeBytes + 4 + 4);
    }

    // Prefers the thumbnail already decoded and cut by setMinimumSize, then a chosen thumbnail,
    // then the primary image. Colours are converted using the primary image's profile in every
    // case.
    QImage decode() override {
        if (!uprightSize().isValid()) return {};
        QImage image = !checkedThumbnail.isNull()
                           ? checkedThumbnail
                           : decodeHandle(chosenThumbnail ? chosenThumbnail.get() : primary.get());
        if (image.isNull()) {
            // The decode may fail without libheif giving a message, so a general reason is
            // supplied only when none was recorded.
            if (reason.isEmpty()) reason = QStringLiteral("the picture cannot be decoded");
            return {};
        }
        toSrgb(image);
        return image;
    }

private:
    // The picture of `h` as it stands upright, in the file's colours.
    QImage decodeHandle(const heif_image_handle* h) {
        // Asks libheif for 8-bit interleaved RGBA. The plane is wrapped and converted to a new
        // QImage, so the result owns its pixels and no longer needs `decoded`, which is released
        // below. Alpha is decided by the primary image, even for a thumbnail.
        heif_image* decoded = nullptr;
        const heif_error err =
            heif_decode_image(h, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr);
        if (err.code != heif_error_Ok || !decoded) {
            reason = QString::fromUtf8(err.message);
            return {};
        }
        int stride = 0;
        const uint8_t* pixels = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
        const int w = heif_image_get_width(decoded, heif_channel_interleaved);
        const int height = heif_image_get_height(decoded, heif_channel_interleaved);
        QImage image;
        if (pixels && w > 0 && height > 0) {
            const bool alpha = heif_image_handle_has_alpha_channel(primary.get());
            image = QImage(pixels, w, height, stride, QImage::Format_RGBA8888)
                        .convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        }
        heif_image_release(decoded);
        return image;
    }

    // An ICC profile (prof or rICC) is used when present. Otherwise the nclx primaries and
    // transfer curve are used. With neither, the pixels are left as decoded.
    void toSrgb(QImage& image) const {
        const heif_color_profile_type type = heif_image_handle_get_color_profile_type(primary.get());
        if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
            QByteArray icc(qsizetype(heif_image_handle_get_raw_color_profile_size(primary.get())),
                           Qt::Uninitialized);
            if (!icc.isEmpty() &&
                heif_image_handle_get_raw_color_profile(primary.get(), icc.data()).code == heif_error_Ok)
                convertToSrgb(image, icc);
            // Having an ICC type returns here even if the profile could not be read; the nclx
            // route is not tried then.
            return;
        }
        heif_color_profile_nclx* nclx = nullptr;
        if (heif_image_handle_get_nclx_color_profile(primary.get(), &nclx).code != heif_error_Ok || !nclx)
            return;
        const int primaries = nclx->color_primaries;
        const int transfer = nclx->transfer_characteristics;
        // The two values are copied out first, so the nclx struct can be freed before converting.
        heif_nclx_color_profile_free(nclx);
        convertCicpToSrgb(image, primaries, transfer);
    }

    // The caller's file, which must outlive the codec because the destructor unmaps through it.
    QFile& file;
    // Bytes of the mapped file, or null when mapping failed; unmapped in the destructor.
    uchar* data = nullptr;
    Context context;
    Handle primary;
    Handle chosenThumbnail;
    QImage checkedThumbnail; // a letterboxed thumbnail, looked at and cut to the photo
    QSize full;
};

} // namespace

// A codec is always returned. Failure to read the file shows as an invalid uprightSize, with its
// reason kept inside the codec.
std::unique_ptr<PhotoCodec> makeHeifCodec(QFile& file) {
    return std::make_unique<HeifCodec>(file);
}

} // namespace tessaly
