// SPDX-License-Identifier: GPL-3.0-or-later
// What other programs drop: the first byte chooses the format, the rest is its payload.
#include "fuzz_support.h"

#include "session/photo_drag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    tessaly::fuzz::ensureApplication();
    static const char* const kinds[] = {tessaly::kPhotoDragMime, "text/uri-list", "text/plain"};
    const QByteArray payload(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QMimeData mime;
    mime.setData(QLatin1String(kinds[data[0] % 3]), payload);
    tessaly::readPhotoDrag(mime);
    tessaly::foreignDropFiles(mime);
    return 0;
}
