// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace tessaly {

// A decoder of one photo kind that Qt does not read well enough itself. It is made from an
// opened file, reads only the header at first, and tells its size and the cost of a decode
// before decoding anything.
class PhotoCodec {
public:
    virtual ~PhotoCodec() = default;

    // Size as the photo stands upright; invalid when the header cannot be read (see error()).
    virtual QSize uprightSize() const = 0;

    // The upright size the decode must cover (the size it is drawn at); invalid: full size.
    // A codec may decode smaller than the photo when that still covers it; a drawing (SVG)
    // is drawn at exactly this size.
    virtual void setMinimumSize(QSize minSize) = 0;

    // Bytes the decode will allocate at its peak.
    virtual qint64 memoryCost() const = 0;

    // Upright and in sRGB; a null image with error() set when it cannot be read.
    virtual QImage decode() = 0;

    QString error() const { return reason; }

protected:
    QString reason;
};

// The fraction of `full` that still covers `need` (both upright), halving while it does,
// down to 1/maxDenominator; 1 when `need` is invalid.
int coveringDenominator(QSize full, QSize need, int maxDenominator);

std::unique_ptr<PhotoCodec> makeHeifCodec(QFile& file);
std::unique_ptr<PhotoCodec> makeJxlCodec(QFile& file);
std::unique_ptr<PhotoCodec> makeRawCodec(QFile& file);
std::unique_ptr<PhotoCodec> makeSvgCodec(QFile& file);

} // namespace tessaly
