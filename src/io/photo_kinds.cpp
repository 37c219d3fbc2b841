// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/photo_kinds.h"

#include "io/image_sniff.h"
#include "io/native_path.h"

#include <QImageReader>

namespace tessaly {

const std::vector<PhotoKind>& knownPhotoKinds() {
    // The order of this table is the order of photoExtensions, photoMimeTypes and the dialog
    // filters. An empty qtFormat marks a kind decoded by this program's own codecs.
    static const std::vector<PhotoKind> kinds{
        {ImageKind::Jpeg, "JPEG", {"jpg", "jpeg", "jpe", "jfif"}, {"image/jpeg"}, "jpeg"},
        {ImageKind::Png, "PNG", {"png"}, {"image/png"}, "png"},
        {ImageKind::Heif, "HEIC", {"heic", "heif", "hif"}, {"image/heic", "image/heif"}, {}},
        {ImageKind::Avif, "AVIF", {"avif"}, {"image/avif"}, {}},
        {ImageKind::WebP, "WebP", {"webp"}, {"image/webp"}, "webp"},
        {ImageKind::JpegXl, "JPEG XL", {"jxl"}, {"image/jxl"}, {}},
        {ImageKind::Raw,
         "Camera RAW",
         {"dng", "cr2", "cr3", "crw", "nef", "nrw", "arw", "srf", "sr2", "orf", "rw2",
          "raf", "pef", "srw", "x3f", "3fr", "erf", "kdc", "mrw", "mos", "rwl", "iiq"},
         {"image/x-adobe-dng",     "image/x-canon-cr2",   "image/x-canon-cr3",     "image/x-canon-crw",
          "image/x-nikon-nef",     "image/x-nikon-nrw",   "image/x-sony-arw",      "image/x-sony-srf",
          "image/x-sony-sr2",      "image/x-olympus-orf", "image/x-panasonic-rw2", "image/x-fuji-raf",
          "image/x-pentax-pef",    "image/x-samsung-srw", "image/x-sigma-x3f",     "image/x-hasselblad-3fr",
          "image/x-epson-erf",     "image/x-kodak-kdc",   "image/x-minolta-mrw",   "image/x-leaf-mos",
          "image/x-panasonic-rwl", "image/x-phaseone-iiq"},
         {}},
        {ImageKind::Tiff, "TIFF", {"tif", "tiff"}, {"image/tiff"}, "tiff"},
        {ImageKind::Gif, "GIF", {"gif"}, {"image/gif"}, "gif"},
        {ImageKind::Bmp, "BMP", {"bmp", "dib"}, {"image/bmp"}, "bmp"},
        {ImageKind::Svg, "SVG", {"svg"}, {"image/svg+xml"}, {}},
        {ImageKind::Ico, "ICO", {"ico"}, {"image/vnd.microsoft.icon"}, "ico"},
    };
    return kinds;
}

const std::vector<PhotoKind>& photoKinds() {
    // Built once, on the first call; Qt plug-ins installed later are not seen.
    static const std::vector<PhotoKind> kinds = [] {
        const QList<QByteArray> qt = QImageReader::supportedImageFormats();
        std::vector<PhotoKind> out;
        for (const PhotoKind& k : knownPhotoKinds())
            if (k.qtFormat.isEmpty() || qt.contains(k.qtFormat)) out.push_back(k);
        return out;
    }();
    return kinds;
}

const PhotoKind* photoKind(ImageKind kind) {
    // Null for a kind that is known but cannot be read here.
    for (const PhotoKind& k : photoKinds())
        if (k.kind == kind) return &k;
    return nullptr;
}

QStringList photoExtensions() {
    QStringList out;
    for (const PhotoKind& k : photoKinds())
        out += k.extensions;
    return out;
}

QStringList photoMimeTypes() {
    QStringList out;
    // Taken from knownPhotoKinds, so kinds whose Qt plug-in is missing are included, unlike
    // photoExtensions.
    for (const PhotoKind& k : knownPhotoKinds())
        out += k.mimeTypes;
    return out;
}

namespace {

QString extensionOf(const QString& path) {
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // A dot before the last slash belongs to a folder, so "/a.b/c" has no extension, and a
    // trailing dot gives an empty one. The result is lower-cased, so "IMG.JPG" matches "jpg".
    return dot > slash ? path.mid(dot + 1).toLower() : QString();
}

} // namespace

bool isAcceptedPhoto(const QString& path) {
    const QString ext = extensionOf(path);
    // photoExtensions builds a fresh list on every call.
    return !ext.isEmpty() && photoExtensions().contains(ext);
}

bool isPhotoFile(const QString& path) {
    if (isAcceptedPhoto(path)) return true;
    const auto file = openRegularFile(path);
    // Falls back to the content. A file that cannot be opened, or whose sniffed kind cannot be
    // read here, gives false.
    return file && photoKind(sniffImageKind(*file)) != nullptr;
}

bool isRawName(const QString& path) {
    const PhotoKind* raw = photoKind(ImageKind::Raw);
    // Only the extension counts, in any letter case.
    return raw && raw->extensions.contains(extensionOf(path));
}

QString photoFileFilter(const QString& allPhotos, const QString& allFiles) {
    const auto patterns = [](const QStringList& extensions) {
        QStringList p;
        for (const QString& e : extensions)
            p.push_back(QStringLiteral("*.") + e);
        return p.join(QLatin1Char(' '));
    };
    // Each entry looks like "Name (*.jpg *.jpeg)"; entries are joined with ";;", the separator
    // Qt's file dialogs split on.
    QStringList filters{QStringLiteral("%1 (%2)").arg(allPhotos, patterns(photoExtensions()))};
    for (const PhotoKind& k : photoKinds())
        filters.push_back(QStringLiteral("%1 (%2)").arg(k.name, patterns(k.extensions)));
    filters.push_back(QStringLiteral("%1 (*)").arg(allFiles));
    return filters.join(QStringLiteral(";;"));
}

} // namespace tessaly
