// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/image_format.h"

#include <array>
#include <utility>

namespace tessaly {

namespace {

// Order matters: imageFormatName returns the first name listed for a format, so "jpeg" must come
// before "jpg" and "tiff" before "tif".
constexpr std::array<std::pair<const char*, ImageFormat>, 8> kNames{{
    {"jpeg", ImageFormat::Jpeg},
    {"jpg", ImageFormat::Jpeg},
    {"png", ImageFormat::Png},
    {"tiff", ImageFormat::Tiff},
    {"tif", ImageFormat::Tiff},
    {"bmp", ImageFormat::Bmp},
    {"gif", ImageFormat::Gif},
    {"pdf", ImageFormat::Pdf},
}};

} // namespace

// Linear search comparing whole names case-insensitively, so "JPG" matches but "jpgx" and an empty
// name give none.
std::optional<ImageFormat> imageFormatNamed(QStringView name) {
    for (const auto& [text, format] : kNames)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) return format;
    return std::nullopt;
}

std::optional<ImageFormat> imageFormatForPath(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot followed later by '/' sits in a directory name, e.g. "/a.b/photo" gives none. "photo."
    // yields an empty extension and so none.
    if (dot < 0 || path.indexOf(QLatin1Char('/'), dot) >= 0) return std::nullopt;
    return imageFormatNamed(QStringView(path).mid(dot + 1));
}

QString imageFormatName(ImageFormat format) {
    // The first name listed for a format is its usual one.
    for (const auto& [text, f] : kNames)
        if (f == format) return QString::fromLatin1(text);
    return {};
}

} // namespace tessaly
