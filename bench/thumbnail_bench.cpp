// SPDX-License-Identifier: GPL-3.0-or-later
// Times the photo library's thumbnails of 40 real photographs (Debian's wallpaper packages)
// against `vipsthumbnail -s 95` over the same files in the same run: from a cold thumbnail
// cache, and again from the cache the first pass wrote. Then the same for phone and web kinds
// (HEIC with its embedded thumbnail, AVIF, JPEG XL, WebP) made from the first photographs by
// Debian's encoders. Prints the median of several rounds.
#include "io/thumbnail_cache.h"
#include "library/thumbnail_loader.h"
#ifdef TESSALY_BENCH_RAW
#include "support/photo_kinds_fixtures.h"
#endif

#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using namespace tessaly;

namespace {

const char* const kFolders[] = {"/usr/share/wallpapers", "/usr/share/backgrounds"};

// Reads at most the first 64 KiB and reports whether the byte pair 0xFF 0xC2 occurs anywhere in
// it; an unopenable file counts as not progressive. The result only feeds the summary line's
// count.
bool isProgressive(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(1 << 16);
    for (qsizetype i = 0; i + 1 < head.size(); ++i)
        if (uchar(head[i]) == 0xFF && (uchar(head[i + 1]) == 0xC2)) return true;
    return false;
}

// Only JPEGs of at least 2 megapixels qualify: 1920 x 1080 (2,073,600) does, 1600 x 1200
// (1,920,000) does not.
QStringList photographs(int wanted) {
    QStringList found;
    for (const char* folder : kFolders) {
        QDirIterator it(QString::fromLatin1(folder), {"*.jpg", "*.jpeg", "*.JPG"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            const QSize s = QImageReader(p).size();
            if (s.width() * qint64(s.height()) >= 2'000'000) found.push_back(p);
        }
    }
    // Sorting fixes the order, so every run picks the same files from the same installed folders.
    std::sort(found.begin(), found.end());
    // Spread the choice over all packages rather than the first folder's.
    QStringList chosen;
    // Picks evenly spaced indices i * size / wanted: 100 found and 40 wanted gives 0, 2, 5, 7 and
    // so on. With fewer found than wanted indices repeat, and removeDuplicates then leaves fewer
    // than wanted, which main checks.
    for (int i = 0; i < wanted && !found.isEmpty(); ++i)
        chosen.push_back(found[int(qint64(i) * found.size() / wanted)]);
    chosen.removeDuplicates();
    return chosen;
}

// Wall time from start until the loader's finished signal, which the local event loop waits for,
// so it covers cache reads and writes as well as decoding. A short count is reported on stderr but
// the time is still returned.
double loaderSeconds(const QStringList& paths, const ThumbnailCache& cache) {
    ThumbnailLoader loader;
    QEventLoop loop;
    int received = 0;
    QObject::connect(&loader, &ThumbnailLoader::thumbnailReady, [&] { ++received; });
    QObject::connect(&loader, &ThumbnailLoader::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    loader.start(paths, cache);
    loop.exec();
    const double s = clock.nsecsElapsed() / 1e9;
    if (received != paths.size())
        std::fprintf(stderr, "only %d of %d thumbnails\n", received, int(paths.size()));
    return s;
}

// One vipsthumbnail process handles every path, writing into a temporary folder that is removed
// afterwards; its start-up is inside the time. A timeout after ten minutes or a non-zero exit
// returns -1, which callers test as v > 0.
double vipsSeconds(const QStringList& paths) {
    QTemporaryDir out;
    QStringList args{"-s", "95", "-o", out.filePath("%s.jpg")};
    args += paths;
    QElapsedTimer clock;
    clock.start();
    QProcess vips;
    vips.start("vipsthumbnail", args);
    if (!vips.waitForFinished(600000) || vips.exitCode() != 0) return -1;
    return clock.nsecsElapsed() / 1e9;
}

// Callers pass odd round counts (3 or 5), so the element at size / 2 is the true middle.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// True only for a normal exit with code 0 inside ten minutes.
bool encode(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The photographs at a phone's 12 megapixels at most, written as `ext` by Debian's encoder.
QStringList encodedAs(const QStringList& photos, const QString& ext, const QTemporaryDir& dir) {
    // Each photo is first shrunk to fit 4032 x 4032 into a temporary PNG, then encoded by the tool
    // for `ext`. Any failed step, or an extension with no encoder here, returns an empty list,
    // which otherKinds reports as the encoder not running.
    QStringList out;
    for (int i = 0; i < photos.size(); ++i) {
        const QString png = dir.filePath(QStringLiteral("%1.png").arg(i));
        const QString path = dir.filePath(QStringLiteral("%1.%2").arg(i).arg(ext));
        if (!encode("vipsthumbnail", {photos[i], "--size", "4032x4032>", "-o", png})) return {};
        bool ok = false;
        if (ext == "heic")
            ok = encode("heif-enc", {"-q", "80", "-t", "320", "-p", "preset=ultrafast", png, "-o", path});
        if (ext == "avif") ok = encode("avifenc", {"-j", "2", "-s", "8", png, path});
        if (ext == "jxl") ok = encode("cjxl", {png, path, "-e", "3"});
        if (ext == "webp") ok = encode("cwebp", {"-quiet", png, "-o", path});
        QFile::remove(png);
        if (!ok) return {};
        out.push_back(path);
    }
    return out;
}

void otherKinds(const QStringList& photos) {
    const int rounds = 3;
    for (const char* kind : {"heic", "avif", "jxl", "webp"}) {
        const QString ext = QString::fromLatin1(kind);
        QTemporaryDir dir;
        const QStringList paths = encodedAs(photos, ext, dir);
        if (paths.isEmpty()) {
            std::printf("  %-5s the encoder did not run (make bench installs it)\n", qPrintable(ext));
            continue;
        }
        std::vector<double> ours, vips;
        // The untimed first pass warms the file cache; then each round times the loader and
        // vipsthumbnail back to back so both see the same cache state. A ratio below 1 means the
        // loader was faster.
        loaderSeconds(paths, ThumbnailCache(QString()));
        for (int r = 0; r < rounds; ++r) {
            ours.push_back(loaderSeconds(paths, ThumbnailCache(QString())));
            vips.push_back(vipsSeconds(paths));
        }
        const double o = median(ours), v = median(vips);
        if (v > 0)
            std::printf("  %-5s %d photos: tessaly %7.3f s, vipsthumbnail %7.3f s, ratio %.2f\n",
                        qPrintable(ext), int(paths.size()), o, v, o / v);
        else
            std::printf("  %-5s %d photos: tessaly %7.3f s (vipsthumbnail cannot read them)\n",
                        qPrintable(ext), int(paths.size()), o);
    }
}

// The photo's bytes with a camera's EXIF block in front: a 160 x 120 preview, letterboxed as
// cameras store it, in the second IFD.
QByteArray withCameraPreview(const QString& path) {
    // An unreadable photo yields an empty array, which makes cameraPreviews stop at its write
    // check.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray jpeg = f.readAll();
    QImageReader reader(path);
    // The preview keeps the photo's shape inside 160 x 120 and is centred on black: a 1920 x 1080
    // photo becomes 160 x 90, drawn at y = 15.
    reader.setScaledSize(reader.size().scaled(160, 120, Qt::KeepAspectRatio));
    QImage preview(160, 120, QImage::Format_RGB32);
    preview.fill(Qt::black);
    const QImage small = reader.read();
    QPainter(&preview).drawImage((160 - small.width()) / 2, (120 - small.height()) / 2, small);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(preview);
    QByteArray tiff("II\x2A\x00\x08\x00\x00\x00", 8);
    auto put16 = [&](int v) { tiff.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto put32 = [&](quint32 v) {
        put16(int(v & 0xFFFF));
        put16(int(v >> 16));
    };
    put16(0);
    put32(14); // IFD0 is empty; IFD1 follows it
    // IFD1 at offset 14 holds two entries of 12 bytes each: tag, type, a count of 1 and the value.
    put16(2);
    // 44 = 14 + 2 (entry count) + 2 x 12 (entries) + 4 (next-IFD link), so the preview JPEG starts
    // right after the structure; the second entry holds its length in bytes.
    for (auto [tag, value] : {std::pair{0x0201, 44u}, std::pair{0x0202, quint32(bytes.size())}}) {
        put16(tag);
        put16(4);
        put32(1);
        put32(value);
    }
    // A zero next-IFD link ends the chain after IFD1.
    put32(0);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff + bytes;
    QByteArray app1("\xFF\xE1", 2);
    // The segment length is stored big-endian and counts its own two bytes, hence payload plus 2.
    app1.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF));
    // The segment goes in at offset 2, right after the file's opening two bytes and ahead of the
    // photo's own segments.
    jpeg.insert(2, app1 + payload);
    return jpeg;
}

// Thumbnails of camera-like JPEGs that carry an EXIF preview against the same photos without.
void cameraPreviews(const QStringList& photos) {
    // Forty files cycle through the given photos; each plain copy and camera copy hold the same
    // photo bytes, so the EXIF preview is the only difference. A failed write returns before
    // anything is printed.
    QTemporaryDir dir;
    QStringList plain, camera;
    for (int i = 0; i < 40; ++i) {
        const QString from = photos[i % photos.size()];
        plain.push_back(dir.filePath(QStringLiteral("plain%1.jpg").arg(i)));
        camera.push_back(dir.filePath(QStringLiteral("camera%1.jpg").arg(i)));
        QFile::copy(from, plain.back());
        QFile out(camera.back());
        if (!out.open(QIODevice::WriteOnly) || out.write(withCameraPreview(from)) <= 0) return;
    }
    std::vector<double> withPreview, without;
    loaderSeconds(plain, ThumbnailCache(QString()));
    loaderSeconds(camera, ThumbnailCache(QString()));
    // After one untimed pass over each set, five rounds alternate the two sets so neither gains
    // from running later.
    for (int r = 0; r < 5; ++r) {
        without.push_back(loaderSeconds(plain, ThumbnailCache(QString())));
        withPreview.push_back(loaderSeconds(camera, ThumbnailCache(QString())));
    }
    const double a = median(without), b = median(withPreview);
    std::printf("camera JPEGs, 40 from %d photographs, no thumbnail cache: decoded %.3f s, from the EXIF "
                "preview %.3f s, %.1fx faster (goal >= 5x)\n",
                int(photos.size()), a, b, a / b);
}

// Phone HEICs with the 320-pixel thumbnail phones store against the same without one, and
// camera RAWs (DNG, 3000 x 2000) with a 320-pixel preview against the same without: the
// preview spares decoding or developing the photo.
void phonePreviews(const QStringList& photos) {
    // Each photo gets a HEIC with the encoder's 320-pixel thumbnail and one without it from the
    // same PNG; any failed encode returns without printing either comparison.
    QTemporaryDir dir;
    QStringList heicWith, heicWithout, rawWith, rawWithout;
    for (int i = 0; i < photos.size(); ++i) {
        const QString png = dir.filePath(QStringLiteral("%1.png").arg(i));
        if (!encode("vipsthumbnail", {photos[i], "--size", "4032x4032>", "-o", png})) return;
        heicWith.push_back(dir.filePath(QStringLiteral("with%1.heic").arg(i)));
        heicWithout.push_back(dir.filePath(QStringLiteral("without%1.heic").arg(i)));
        if (!encode("heif-enc",
                    {"-q", "80", "-t", "320", "-p", "preset=ultrafast", png, "-o", heicWith.back()}) ||
            !encode("heif-enc", {"-q", "80", "-p", "preset=ultrafast", png, "-o", heicWithout.back()}))
            return;
#ifdef TESSALY_BENCH_RAW
        if (i < 4) { // 36 MB each, twice
            // The picture covers 3000 x 2000 with its aspect kept, exactly that size for 3:2
            // photos; only the first four photos get DNGs.
            const QImage picture =
                QImage(png).scaled(3000, 2000, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            rawWith.push_back(dir.filePath(QStringLiteral("with%1.dng").arg(i)));
            rawWithout.push_back(dir.filePath(QStringLiteral("without%1.dng").arg(i)));
            if (!test::writeDng(rawWith.back(), picture, 1,
                                picture.scaledToWidth(320, Qt::SmoothTransformation)) ||
                !test::writeDng(rawWithout.back(), picture))
                return;
        }
#endif
        QFile::remove(png);
    }
    // An empty `with` list skips the line, so without TESSALY_BENCH_RAW only the HEIC comparison
    // prints.
    const auto compare = [](const char* what, const QStringList& without, const QStringList& with) {
        if (with.isEmpty()) return;
        std::vector<double> a, b;
        loaderSeconds(without, ThumbnailCache(QString()));
        loaderSeconds(with, ThumbnailCache(QString()));
        for (int r = 0; r < 3; ++r) {
            a.push_back(loaderSeconds(without, ThumbnailCache(QString())));
            b.push_back(loaderSeconds(with, ThumbnailCache(QString())));
        }
        std::printf(
            "%s, %d photos, no thumbnail cache: decoded %.3f s, from the preview %.3f s, %.1fx faster\n",
            what, int(with.size()), median(a), median(b), median(a) / median(b));
    };
    compare("phone HEICs (12 MP)", heicWithout, heicWith);
    compare("camera DNGs (6 MP)", rawWithout, rawWith);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // The preview comparisons run first on up to 12 photographs, the HEIC and DNG ones on the
    // first 8 of those, and do not require the 40 the main comparison needs.
    if (const QStringList some = photographs(12); !some.isEmpty()) {
        cameraPreviews(some);
        phonePreviews(some.mid(0, 8));
    }
    const QStringList paths = photographs(40);
    // Fewer than 40 ends the run with exit code 0 after the message, so the preview results above
    // are kept.
    if (paths.size() < 40) {
        std::printf("thumbnails: need 40 wallpaper photographs, found %d (make bench installs them)\n",
                    int(paths.size()));
        return 0;
    }
    qint64 pixels = 0;
    int progressive = 0;
    for (const QString& p : paths) {
        const QSize s = QImageReader(p).size();
        pixels += qint64(s.width()) * s.height();
        progressive += isProgressive(p);
    }
    std::printf(
        "thumbnails: %d photographs, %.1f megapixels on average, %d progressive; %d decoding threads\n",
        int(paths.size()), pixels / 1e6 / paths.size(), progressive, ThumbnailLoader::workerCount());

    const int rounds = 5;
    std::vector<double> cold, warm, vips;
    loaderSeconds(paths, ThumbnailCache(QString())); // the files into the page cache for everyone
    for (int r = 0; r < rounds; ++r) {
        // Every round gets a new cache folder: the cold pass fills it, the warm pass reads what
        // the cold pass wrote, and the folder is removed when the round ends.
        QTemporaryDir cacheDir;
        const ThumbnailCache cache(cacheDir.filePath("thumbnails"));
        cold.push_back(loaderSeconds(paths, cache));
        warm.push_back(loaderSeconds(paths, cache));
        vips.push_back(vipsSeconds(paths));
    }
    const double c = median(cold), w = median(warm), v = median(vips);
    std::printf("  tessaly, cold cache      %7.3f s\n", c);
    std::printf("  tessaly, warm cache      %7.3f s\n", w);
    if (v > 0) {
        std::printf("  vipsthumbnail -s 95      %7.3f s\n", v);
        // Both ratios divide by the same round-set's vipsthumbnail median, so values below the
        // goals mean the loader beat them.
        std::printf("  cold / vips = %.2f (goal <= 0.6), warm / vips = %.3f (goal <= 0.05)\n", c / v, w / v);
    } else {
        std::printf("  vipsthumbnail did not run (make bench installs libvips-tools)\n");
    }
    std::printf("other kinds, no thumbnail cache, %d rounds:\n", 3);
    // The other kinds are made from the first 8 of the 40 photographs; the 3 printed above is the
    // round count otherKinds uses.
    otherKinds(paths.mid(0, 8));
    return 0;
}
