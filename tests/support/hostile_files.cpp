// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/hostile_files.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
#include <cstdlib>

namespace tessaly::test {

namespace {

// Encodes into memory; a failed encode stops the whole test run, as no later check could make
// sense.
QByteArray encode(const QImage& image, const char* format, bool progressive) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image)) qFatal("cannot encode a test picture");
    return bytes;
}

// A 64 x 64 gradient with a XOR pattern in blue. Each channel value stays within 0 to 252.
QImage smallPicture() {
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
    return image;
}

// Writes the low 16 bits of `v` big-endian at `at`; higher bits are dropped.
void putBe16(QByteArray& a, qsizetype at, quint32 v) {
    a[at] = char(v >> 8);
    a[at + 1] = char(v);
}

void putBe32(QByteArray& a, qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        a[at + i] = char(v >> (24 - 8 * i));
}

// The standard bitwise CRC-32 used by PNG. The mask 0 - (c & 1) is all ones when the low bit is
// set and zero otherwise, so no branch is needed.
quint32 crc32(const QByteArray& data) {
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
        c ^= uchar(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

} // namespace

// Walks the JPEG's marker segments from just after the start marker, skipping each by its 16-bit
// length plus the two marker bytes. At the frame header of the requested kind (baseline or
// progressive), it overwrites height and width, which follow the two-byte length and one-byte
// precision.
QByteArray jpegDeclaring(QSize declared, bool progressive) {
    QByteArray jpeg = encode(smallPicture(), "jpeg", progressive);
    const uchar frame = progressive ? 0xC2 : 0xC0;
    for (qsizetype i = 2; i + 9 < jpeg.size();) {
        const uchar marker = uchar(jpeg[i + 1]);
        if (marker == frame) {
            putBe16(jpeg, i + 5, quint32(declared.height()));
            putBe16(jpeg, i + 7, quint32(declared.width()));
            return jpeg;
        }
        i += 2 + (uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]));
    }
    qFatal("the encoder wrote no frame header of the kind asked for");
    return {};
}

// Overwrites the width and height in the IHDR chunk's data. The CRC is then recomputed over the
// chunk's type and 13 data bytes, so the file still passes its checksum.
QByteArray pngDeclaring(QSize declared) {
    QByteArray png = encode(smallPicture(), "png", false);
    putBe32(png, 16, quint32(declared.width()));
    putBe32(png, 20, quint32(declared.height()));
    putBe32(png, 29, crc32(png.mid(12, 17)));
    return png;
}

// VmHWM is the process's peak resident size in kB, so it is multiplied by 1024. Returns -1 where
// /proc is absent or the line is not found.
qint64 peakResidentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Writing "5" to clear_refs resets the kernel's peak resident figure. Where the file cannot be
// opened nothing happens, and the peak keeps counting from before.
void resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// The thread waits up to `limit` for `done`. If time runs out, it prints the last step recorded by
// `at` and aborts the process. It reads `step` while holding the lock.
Watchdog::Watchdog(std::chrono::seconds limit)
    : thread([this, limit] {
        std::unique_lock lock(mutex);
        if (finished.wait_for(lock, limit, [this] { return done; })) return;
        std::fprintf(stderr, "watchdog: no answer after %lld s at \"%s\"\n", (long long)limit.count(),
                     step.c_str());
        std::abort();
    }) {}

// Sets `done` under the lock before notifying, so the waiting thread cannot miss the wake-up. The
// thread is then joined before the members are destroyed.
Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_all();
    thread.join();
}

void Watchdog::at(const std::string& where) {
    std::lock_guard lock(mutex);
    step = where;
}

} // namespace tessaly::test
