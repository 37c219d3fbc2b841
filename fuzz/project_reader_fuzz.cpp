// SPDX-License-Identifier: GPL-3.0-or-later
// A project the reader accepts must draw: every field in range, the tree whole, the counts
// bounded, so that a small page costs little whatever the file says.
#include "fuzz_support.h"

#include "io/project_file.h"
#include "render/page_painter.h"

#include <QByteArray>
#include <QDir>
#include <QImage>

namespace {

// The corpus names this photo, so that accepted documents draw real pixels.
void ensurePhoto() {
    static bool written = false;
    if (written) return;
    written = true;
    QDir().mkpath(QStringLiteral("/tmp/tessaly-fuzz"));
    QImage photo(160, 120, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    photo.save(QStringLiteral("/tmp/tessaly-fuzz/photo.jpg"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tessaly::fuzz::ensureApplication();
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    ensurePhoto();
    tessaly::ProjectLoad loaded = tessaly::parseProject(json, QStringLiteral("/tmp/tessaly-fuzz/fuzz.tsp"));
    if (!loaded.document) return 0;
    tessaly::loadProjectPhotos(*loaded.document);
    QString error;
    // The page the document asks for, when it is small; a small one otherwise.
    const tessaly::CollageDocument& d = *loaded.document;
    const QSize page = qint64(d.customWidth) * d.customHeight <= 200000 ? QSize(d.customWidth, d.customHeight)
                                                                        : QSize(64, 48);
    tessaly::renderPage(d, page, &error);
    return 0;
}
