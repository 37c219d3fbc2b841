// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

#include <memory>

namespace tessaly {

// Encodes a page as an 8-bit RGB TIFF (RGBA with unassociated alpha when the page has
// transparency) through libtiff, in bands of rows handed over as they are drawn. Each strip is
// deflated (run-length matches only) after a horizontal predictor, the strips of a band on all
// cores at once.
class TiffWriter {
public:
    explicit TiffWriter(QIODevice& device);
    ~TiffWriter();
    TiffWriter(const TiffWriter&) = delete;
    TiffWriter& operator=(const TiffWriter&) = delete;

    bool start(int width, int height, bool alpha);
    // The next rows of the page: a 32-bit band (RGB32, ARGB32 or premultiplied) as wide as the page.
    bool writeRows(const QImage& band);
    bool finish();
    QString errorString() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

// The whole of `image` as one TIFF: RGB when it is opaque, RGBA otherwise.
bool writeTiff(const QImage& image, QIODevice& device, QString* error);

} // namespace tessaly
