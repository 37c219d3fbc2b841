// SPDX-License-Identifier: GPL-3.0-or-later
// The header reader sizes every decode before it starts: it must read a bounded amount and
// answer sizes that never overflow the cost estimate.
#include "fuzz_support.h"

#include "io/image_header.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const tessaly::ImageHeader header = tessaly::readImageHeader(buffer);
    if (header.size.isValid()) tessaly::decodeMemoryCost(header, header.size, QSize(64, 48));
    return 0;
}
