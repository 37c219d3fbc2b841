// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

#include <memory>

namespace tessaly {

// Encodes a page with libjpeg-turbo straight from 32-bit rows (no copy to 24-bit), in bands
// of rows handed over as they are drawn, so the whole page never has to exist at once.
class JpegWriter {
public:
    JpegWriter(QIODevice& device, int quality);
    ~JpegWriter();
    JpegWriter(const JpegWriter&) = delete;
    JpegWriter& operator=(const JpegWriter&) = delete;

    bool start(int width, int height);
    // The next rows of the page: an opaque 32-bit band as wide as the page.
    bool writeRows(const QImage& band);
    bool finish();
    QString errorString() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

// The whole of `image` (flattened on white where it has alpha) as one JPEG.
bool writeJpeg(const QImage& image, QIODevice& device, int quality, QString* error);

} // namespace tessaly
