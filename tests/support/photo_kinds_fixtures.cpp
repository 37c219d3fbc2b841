// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/photo_kinds_fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <libheif/heif.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tessaly::test {

namespace {

// Output and errors are merged so that a failure's warning shows what the tool said. A missing
// program, a run past 60 seconds, a crash or a nonzero exit all count as failure.
bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), p.readAll().constData());
        return false;
    }
    return true;
}

QString svgOf(const QImage& image) {
    // The image's four quadrant colours as rectangles: a drawing that can be compared with it.
    const int w = image.width(), h = image.height();
    // Colour and alpha are written apart because the `HexRgb` name drops alpha. Both are sampled
    // at each quadrant's top-left pixel.
    const auto fill = [&](int x, int y) { return image.pixelColor(x, y).name(QColor::HexRgb); };
    const auto opacity = [&](int x, int y) { return QString::number(image.pixelColor(x, y).alphaF()); };
    QString rects;
    for (int qy = 0; qy < 2; ++qy)
        for (int qx = 0; qx < 2; ++qx) {
            // The halves use integer division: for a 64 by 48 image the rectangles start at (0,0),
            // (32,0), (0,24) and (32,24), each 32 by 24.
            const int x = qx * w / 2, y = qy * h / 2;
            rects +=
                QStringLiteral("<rect x='%1' y='%2' width='%3' height='%4' fill='%5' fill-opacity='%6'/>")
                    .arg(x)
                    .arg(y)
                    .arg(w / 2)
                    .arg(h / 2)
                    .arg(fill(x, y), opacity(x, y));
        }
    return QStringLiteral("<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' width='%1' "
                          "height='%2'>%3</svg>\n")
        .arg(w)
        .arg(h)
        .arg(rects);
}

// Writes the identity and colour tags into whichever TIFF directory is current. `writeDng` calls
// it once, for the first directory it writes.
void setDngTags(TIFF* tif) {
    static const uint8_t version[4] = {1, 4, 0, 0};
    // The camera's colours are linear sRGB: the matrix from XYZ (D65) to them.
    static const float xyzToCamera[9] = {3.2406f, -1.5372f, -0.4986f, -0.9689f, 1.8758f,
                                         0.0415f, 0.0557f,  -0.2040f, 1.0570f};
    static const float neutral[3] = {1, 1, 1};
    TIFFSetField(tif, TIFFTAG_MAKE, "Tessaly");
    TIFFSetField(tif, TIFFTAG_MODEL, "Test");
    TIFFSetField(tif, TIFFTAG_DNGVERSION, version);
    TIFFSetField(tif, TIFFTAG_DNGBACKWARDVERSION, version);
    TIFFSetField(tif, TIFFTAG_UNIQUECAMERAMODEL, "Tessaly Test");
    TIFFSetField(tif, TIFFTAG_COLORMATRIX1, 9, xyzToCamera);
    TIFFSetField(tif, TIFFTAG_CALIBRATIONILLUMINANT1, 21);
    TIFFSetField(tif, TIFFTAG_ASSHOTNEUTRAL, 3, neutral);
}

} // namespace

QString encodePhoto(const QTemporaryDir& dir, const QString& name, const QImage& image,
                    const QStringList& extra) {
    const QString path = dir.filePath(name);
    const QString ext = QFileInfo(name).suffix().toLower();
    const QString png = dir.filePath(name + QStringLiteral(".source.png"));
    // Every encoder except the DNG and SVG writers reads a PNG, so the image is first saved beside
    // the target as `name` plus ".source.png". A failed save returns empty before any encoder
    // runs.
    if (ext != QLatin1String("svg") && ext != QLatin1String("dng") && !image.save(png, "PNG")) return {};
    bool ok = false;
    // `extra` goes after each tool's fixed flags and before the file names, so it can only add
    // options. For DNG no tool runs: `extra`'s first entry, read as a number, is the orientation,
    // and it is 1 when `extra` is empty.
    if (ext == QLatin1String("heic"))
        ok = run("heif-enc", QStringList{"-L", "-p", "chroma=444"} + extra + QStringList{png, "-o", path});
    else if (ext == QLatin1String("avif"))
        ok = run("avifenc", QStringList{"-l"} + extra + QStringList{png, path});
    else if (ext == QLatin1String("webp"))
        ok = run("cwebp", QStringList{"-lossless", "-quiet"} + extra + QStringList{png, "-o", path});
    else if (ext == QLatin1String("jxl"))
        ok = run("cjxl", QStringList{"-d", "0"} + extra + QStringList{png, path});
    else if (ext == QLatin1String("dng"))
        ok = writeDng(path, image, extra.isEmpty() ? 1 : extra.front().toInt());
    else if (ext == QLatin1String("svg")) {
        QFile f(path);
        // The SVG text is built from the image by `svgOf`; a write of zero bytes counts as
        // failure.
        ok = f.open(QIODevice::WriteOnly) && f.write(svgOf(image).toUtf8()) > 0;
    } else {
        // Qt has no writer named "jfif", so that extension goes through the JPEG plug-in. Any
        // other extension is handed to Qt as the format name, at quality 95.
        const QByteArray format = ext == QLatin1String("jfif") ? "jpeg" : ext.toLatin1();
        ok = image.save(path, format.constData(), 95);
    }
    // The intermediate PNG is removed whether or not the encoder succeeded.
    QFile::remove(png);
    // A tool may exit cleanly yet write nothing, so the file must also exist before the path is
    // returned.
    return ok && QFileInfo::exists(path) ? path : QString();
}

bool writeDng(const QString& path, const QImage& picture, int orientation, const QImage& preview) {
    // `RGBX64` gives every pixel as a `QRgba64`, so the 16-bit samples below are read straight
    // from each scanline.
    const QImage image = picture.convertToFormat(QImage::Format_RGBX64);
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tif) return false;
    if (!preview.isNull()) {
        // As cameras write it: the preview first, the sensor's data in a sub-directory.
        const QImage rgb = preview.convertToFormat(QImage::Format_RGB888);
        // The SubIFD offset starts at zero. libtiff fills it in with the directory written after
        // this one, which then holds the sensor data.
        uint64_t subIfd = 0;
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, rgb.width());
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, rgb.height());
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // One strip holds the whole preview, so rows are written in order, one scanline at a time.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rgb.height());
        TIFFSetField(tif, TIFFTAG_ORIENTATION, orientation);
        // With a preview, the DNG tags go into its directory, the first in the file, and the main
        // image's directory skips them.
        setDngTags(tif);
        TIFFSetField(tif, TIFFTAG_SUBIFD, 1, &subIfd);
        bool written = true;
        // Writing stops at the first row libtiff refuses; the file is then closed and false
        // returned.
        for (int y = 0; y < rgb.height() && written; ++y)
            written = TIFFWriteScanline(tif, const_cast<uchar*>(rgb.constScanLine(y)), uint32_t(y), 0) >= 0;
        if (!written || !TIFFWriteDirectory(tif)) {
            TIFFClose(tif);
            return false;
        }
    }
    // Subfile type 0 marks the full-resolution image. With a preview this directory becomes the
    // sub-IFD; otherwise it is the file's first directory.
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, image.width());
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, image.height());
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, 34892); // linear raw
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, image.height());
    if (preview.isNull()) setDngTags(tif);
    // One row holds three 16-bit samples per pixel and is reused for every line.
    std::vector<uint16_t> row(size_t(image.width()) * 3);
    bool ok = true;
    for (int y = 0; y < image.height() && ok; ++y) {
        const auto* px = reinterpret_cast<const QRgba64*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Linear light, as the sensor counts it.
            const auto linear = [](quint16 v) {
                // Undoes the sRGB transfer curve. 32768 gives c of about 0.5, and ((0.5 + 0.055) /
                // 1.055)^2.4 is about 0.214, so about 14000 is stored; values at or below 0.04045
                // are divided by 12.92 instead.
                const double c = v / 65535.0;
                return uint16_t(65535 * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4)));
            };
            row[size_t(x) * 3] = linear(px[x].red());
            row[size_t(x) * 3 + 1] = linear(px[x].green());
            row[size_t(x) * 3 + 2] = linear(px[x].blue());
        }
        ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) >= 0;
    }
    // Closing flushes the data and writes out the pending directory.
    TIFFClose(tif);
    return ok;
}

// Each frame is saved in `dir` as `name.frameN.png` and passed in list order, so frame 0 comes
// first. The frame files are left in the temporary folder.
QString encodeAnimatedWebp(const QTemporaryDir& dir, const QString& name, const QList<QImage>& frames) {
    QStringList args{"-lossless"};
    for (int i = 0; i < frames.size(); ++i) {
        const QString frame = dir.filePath(QStringLiteral("%1.frame%2.png").arg(name).arg(i));
        if (!frames[i].save(frame, "PNG")) return {};
        args << frame;
    }
    const QString path = dir.filePath(name);
    return run("img2webp", args + QStringList{"-o", path}) ? path : QString();
}

namespace {

// libheif's plane rows may be longer than width times 3, and Qt pads RGB888 scanlines to four
// bytes, so rows are copied one by one, each side at its own stride. Returns null when libheif
// cannot create the image; the caller releases what it gets.
heif_image* heifPicture(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    heif_image* image = nullptr;
    if (heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image)
            .code != heif_error_Ok)
        return nullptr;
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + qsizetype(y) * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    return image;
}

} // namespace

bool writeHeic(const QString& path, const QImage& picture, const QImage& thumbnail) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    // Each step runs only when all earlier ones succeeded. Handles and the encoder are released at
    // the end, whichever step failed.
    bool ok =
        heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok;
    // Quality 95 is set on the one encoder used for both the photo and the thumbnail.
    if (ok) heif_encoder_set_lossy_quality(encoder, 95);
    heif_image_handle* photo = nullptr;
    heif_image_handle* small = nullptr;
    heif_image* image = ok ? heifPicture(picture) : nullptr;
    ok = image && heif_context_encode_image(context, image, encoder, nullptr, &photo).code == heif_error_Ok;
    if (image) heif_image_release(image);
    // libheif makes a thumbnail only by shrinking a larger picture to fit a square; shrunk by
    // half exactly, the picture stays as drawn.
    image = ok ? heifPicture(thumbnail.scaled(thumbnail.size() * 2)) : nullptr;
    // The bounding box is the thumbnail's larger side, so the doubled picture is halved back. A
    // 160 by 120 thumbnail is encoded from 320 by 240 and fits a 160 box at 160 by 120. The call
    // must also return a handle for this step to count.
    ok = image &&
         heif_context_encode_thumbnail(context, image, photo, encoder, nullptr,
                                       std::max(thumbnail.width(), thumbnail.height()), &small)
                 .code == heif_error_Ok &&
         small;
    if (image) heif_image_release(image);
    // The file is written only once both items are in the context, so the thumbnail goes in linked
    // to the photo.
    ok = ok && heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
    if (small) heif_image_handle_release(small);
    if (photo) heif_image_handle_release(photo);
    if (encoder) heif_encoder_release(encoder);
    // The handles and the encoder are released before the context that holds them.
    heif_context_free(context);
    return ok;
}

} // namespace tessaly::test
