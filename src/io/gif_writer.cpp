// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/gif_writer.h"

#include "io/color_quantizer.h"

#include <QCoreApplication>

#include <gif_lib.h>

#include <memory>

namespace tessaly {

namespace {

// giflib output callback: EGifOpen stores the device as UserData, and each encoded chunk goes to
// it. The byte count QIODevice::write returns (-1 on failure) is what giflib compares with
// `length` to detect a short write.
int writeToDevice(GifFileType* gif, const GifByteType* data, int length) {
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return int(device->write(reinterpret_cast<const char*>(data), length));
}

// GifErrorString can give null for a code it has no text for, so such a code is shown as its
// number.
QString gifError(int code) {
    const char* text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

} // namespace

bool writeGif(const QImage& image, QIODevice& device, QString* error) {
    // A GIF stores the screen and image width and height in 16-bit fields, so larger sides cannot
    // be written.
    if (image.width() > 65535 || image.height() > 65535) {
        if (error)
            *error =
                QCoreApplication::translate("Export", "GIF pictures are limited to 65535 pixels a side.");
        return false;
    }
    const IndexedImage indexed = quantizeImage(image);
    if (indexed.pixels.empty()) {
        if (error) *error = QCoreApplication::translate("Export", "There is no picture to write.");
        return false;
    }

    // A GIF colour table holds a power of two entries, from 2 to 256. The palette size is rounded
    // up, e.g. 5 colours → 8 and 1 colour → 2. Entries past the palette are black and no pixel
    // indexes them.
    int colorCount = 2;
    while (colorCount < int(indexed.palette.size()))
        colorCount *= 2;
    std::vector<GifColorType> colors(colorCount, GifColorType{0, 0, 0});
    for (size_t i = 0; i < indexed.palette.size(); ++i)
        colors[i] = {GifByteType(qRed(indexed.palette[i])), GifByteType(qGreen(indexed.palette[i])),
                     GifByteType(qBlue(indexed.palette[i]))};
    // The map is freed by GifFreeMapObject on every return path, including the early failures
    // below.
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(colorCount, colors.data()), GifFreeMapObject);
    int code = 0;
    // `code` receives giflib's reason when EGifOpen itself fails.
    GifFileType* gif = EGifOpen(&device, writeToDevice, &code);
    // If the map could not be made but the file opened, the file is closed before returning. If
    // the file failed, its giflib code is reported.
    if (!gif || !map) {
        if (error) *error = gif ? QStringLiteral("Out of memory.") : gifError(code);
        if (gif) EGifCloseFile(gif, &code);
        return false;
    }
    // Marks the output as GIF89a, the version that carries the graphics control extension written
    // below.
    EGifSetGifVersion(gif, true);

    // Screen of the picture's size, 8 bits of colour resolution, background index 0, with the
    // palette as the global colour table.
    bool ok = EGifPutScreenDesc(gif, indexed.width, indexed.height, 8, 0, map.get()) == GIF_OK;
    if (ok && indexed.transparentIndex >= 0) {
        // Graphics control extension: packed byte 0x01 sets only the transparent-colour flag, the
        // delay is zero, and the last byte names the palette entry to show as transparent.
        const GifByteType control[4] = {0x01, 0, 0, GifByteType(indexed.transparentIndex)};
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    }
    // One image at the origin covering the screen, not interlaced, with no local map so the global
    // palette applies.
    ok = ok && EGifPutImageDesc(gif, 0, 0, indexed.width, indexed.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height; ++y) {
        // Rows are stored back to back, `width` index bytes each. The cast only satisfies
        // EGifPutLine's non-const parameter.
        auto* line = const_cast<GifByteType*>(indexed.pixels.data() + size_t(y) * indexed.width);
        ok = EGifPutLine(gif, line, indexed.width) == GIF_OK;
    }
    // The failing call's error is read from the handle now, because the handle is not touched
    // after closing.
    if (!ok) code = gif->Error;
    int closeCode = 0;
    // Closing flushes the last data, so it can fail too. Its code is used only when nothing failed
    // before, so the first error is the one reported.
    if (EGifCloseFile(gif, &closeCode) != GIF_OK && ok) {
        ok = false;
        code = closeCode;
    }
    if (!ok && error) *error = gifError(code);
    return ok;
}

} // namespace tessaly
