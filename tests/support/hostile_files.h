// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tessaly::test {

// A small JPEG (progressive or baseline) whose frame header is rewritten to declare
// `declared` pixels; the data that follows is that of a 64 x 64 picture.
QByteArray jpegDeclaring(QSize declared, bool progressive);

// A small PNG whose IHDR (with its checksum made right) declares `declared` pixels.
QByteArray pngDeclaring(QSize declared);

// The peak resident memory of this process in bytes (VmHWM), and a way to start counting
// it afresh.
qint64 peakResidentBytes();
void resetPeakResident();

// Aborts the test binary, naming the step it hung at, unless it is destroyed first: a
// test that never returns fails instead of stalling the suite.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit);
    ~Watchdog();
    void at(const std::string& step);

private:
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::string step;
    std::thread thread;
};

} // namespace tessaly::test
