// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/color_profile.h"

#include "io/parallel.h"

#include <QColorSpace>

#include <lcms2.h>

#include <memory>

namespace tessaly {

namespace {

struct ProfileCloser {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct TransformDeleter {
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
using Transform = std::unique_ptr<void, TransformDeleter>;

// Whether the profile describes sRGB already: its description says so and it is an RGB
// display profile. Such a photo needs no conversion.
bool isSrgb(cmsHPROFILE profile) {
    char name[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", name, sizeof name);
    return QByteArray(name).toLower().contains("srgb");
}

} // namespace

void convertToSrgb(QImage& image, const QByteArray& iccProfile) {
    if (image.isNull() || iccProfile.isEmpty()) return;
    cmsSetLogErrorHandler(nullptr);
    const Profile source(cmsOpenProfileFromMem(iccProfile.constData(), cmsUInt32Number(iccProfile.size())));
    if (!source || cmsGetColorSpace(source.get()) != cmsSigRgbData || isSrgb(source.get())) return;
    const Profile srgb(cmsCreate_sRGBProfile());
    if (!srgb) return;
    const bool alpha = image.hasAlphaChannel();
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) return;
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "32-bit pixels are BGRA bytes on little-endian machines");
    // Alpha (or the padding byte) is copied through untouched.
    const Transform transform(cmsCreateTransform(source.get(), TYPE_BGRA_8, srgb.get(), TYPE_BGRA_8,
                                                 INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA));
    if (!transform) return;
    const int width = image.width();
    const int height = image.height();
    constexpr int kRows = 64;
    // A transform may be shared by threads; rows are split into blocks across the cores.
    parallelFor((height + kRows - 1) / kRows, [&](int block) {
        for (int y = block * kRows; y < std::min(height, (block + 1) * kRows); ++y) {
            uchar* row = image.scanLine(y);
            cmsDoTransform(transform.get(), row, row, cmsUInt32Number(width));
        }
    });
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
}

void convertToSrgb(QImage& image) {
    const QColorSpace space = image.colorSpace();
    if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb)) return;
    convertToSrgb(image, space.iccProfile());
}

} // namespace tessaly
