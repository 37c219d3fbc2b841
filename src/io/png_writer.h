// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

#include <memory>

namespace tessaly {

// An 8-bit PNG, RGB when opaque and RGBA otherwise, handed over in bands of rows as they are
// drawn. The rows are filtered (Sub or Up, whichever suits each row) and each band is deflated
// at zlib's fastest level in as many parts as there are cores, each part on its own core; the
// parts join into one zlib stream, written out band by band. (Run-length matches alone miss the
// three-byte period of pixels: a smooth poster came out half as large again.)
class PngWriter {
public:
    explicit PngWriter(QIODevice& device);
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    bool start(int width, int height, bool alpha);
    // The next rows of the page, as wide as it.
    bool writeRows(const QImage& band);
    bool finish();
    QString errorString() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

// Writes `image` whole as a PNG with PngWriter.
bool writePng(const QImage& image, QIODevice& device, QString* error);

} // namespace tessaly
