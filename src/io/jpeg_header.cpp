// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/jpeg_header.h"

#include "io/jpeg_thumbnail.h"

#include <QByteArray>

namespace tessaly {

void readJpegHeader(jpeg_decompress_struct& cinfo, const uchar* data, std::size_t size) {
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    // Markers must be kept before jpeg_read_header runs, or the library skips them;
    // jpegOrientation and the ICC reader later search cinfo.marker_list for these APP1 (EXIF) and
    // APP2 (ICC) markers.
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&cinfo, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
}

bool isPlainColourJpeg(const jpeg_decompress_struct& cinfo) {
    return cinfo.jpeg_color_space == JCS_GRAYSCALE || cinfo.jpeg_color_space == JCS_YCbCr ||
           cinfo.jpeg_color_space == JCS_RGB;
}

int jpegOrientation(const jpeg_decompress_struct& cinfo) {
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1) {
            const int orientation = exifOrientation(
                QByteArray::fromRawData(reinterpret_cast<const char*>(m->data), int(m->data_length)));
            // The first APP1 whose orientation differs from 1 wins; an APP1 that is not EXIF (such
            // as XMP) gives 1 from exifOrientation and is passed over.
            if (orientation != 1) return orientation;
        }
    return 1;
}

} // namespace tessaly
