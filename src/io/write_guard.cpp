// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/write_guard.h"

namespace tessaly {

WriteGuard::WriteGuard(QIODevice& device)
    : target(device) {
    // Opened unbuffered, so every write reaches `writeData` at once and a failure is recorded when
    // it happens.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool WriteGuard::seek(qint64 pos) {
    // The target seeks first. This device's own position follows only when that succeeded.
    if (failed() || !target.seek(pos)) return false;
    return QIODevice::seek(pos);
}

qint64 WriteGuard::writeData(const char* data, qint64 length) {
    if (failed()) return -1;
    qint64 done = 0;
    // Partial writes are retried until all is written. A return of 0 counts as failure, so the
    // loop cannot spin forever.
    while (done < length) {
        const qint64 n = target.write(data + done, length - done);
        if (n <= 0) {
            failure = target.errorString();
            if (failure.isEmpty()) failure = QStringLiteral("The file could not be written.");
            return -1;
        }
        done += n;
    }
    return done;
}

} // namespace tessaly
