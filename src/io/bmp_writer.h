// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

#include <memory>

namespace tessaly {

// A 24-bit BMP, stored bottom-up as every reader expects, written from bands of rows handed
// over top first: each band is placed where its rows belong in the file (the device must be
// seekable), so the page never has to exist whole.
class BmpWriter {
public:
    explicit BmpWriter(QIODevice& device);
    ~BmpWriter();
    BmpWriter(const BmpWriter&) = delete;
    BmpWriter& operator=(const BmpWriter&) = delete;

    bool start(int width, int height);
    // The next rows of the page: opaque, as wide as it.
    bool writeRows(const QImage& band);
    bool finish();
    QString errorString() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace tessaly
