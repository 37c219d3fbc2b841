// SPDX-License-Identifier: GPL-3.0-or-later
// The thumbnail cache reads a cached PNG's text chunks itself, before any decoder sees it.
#include "fuzz_support.h"

#include "io/png_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tessaly::readPngTexts(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
