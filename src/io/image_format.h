// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tessaly {

// The kinds of file a page can be written as.
enum class ImageFormat { Jpeg, Png, Tiff, Bmp, Gif, Pdf };

// The format a name stands for, in any letter case: "jpg", "jpeg", "png", "tif", "tiff", "bmp",
// "gif" or "pdf"; none for anything else.
std::optional<ImageFormat> imageFormatNamed(QStringView name);
// The format a file name's extension names; none without an extension we write.
std::optional<ImageFormat> imageFormatForPath(const QString& path);
// The format's usual lower-case name ("jpeg", "png", "tiff", "bmp", "gif", "pdf").
QString imageFormatName(ImageFormat format);

} // namespace tessaly
