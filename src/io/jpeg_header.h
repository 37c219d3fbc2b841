// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace tessaly {

// Points a created decoder at the JPEG in `data`, keeps its EXIF and ICC markers and reads the
// header. Fatal errors longjmp as the decoder's error manager says.
void readJpegHeader(jpeg_decompress_struct& cinfo, const uchar* data, std::size_t size);
// Grey, YCbCr or RGB: what the libjpeg decoders here handle (CMYK and YCCK go to Qt's reader,
// which knows Adobe's ways).
bool isPlainColourJpeg(const jpeg_decompress_struct& cinfo);
// The EXIF orientation (1..8) among the kept markers; 1 when none says otherwise.
int jpegOrientation(const jpeg_decompress_struct& cinfo);

} // namespace tessaly
