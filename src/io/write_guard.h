// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>

namespace tessaly {

// Passes writes on to a device and remembers the first that failed, with the device's own
// reason ("No space left on device"). Encoders do not all notice a failed write, and a file
// forgets its write error on the next seek; this does neither. Every later write fails too.
class WriteGuard : public QIODevice {
public:
    explicit WriteGuard(QIODevice& target);

    bool failed() const { return !failure.isEmpty(); }
    QString failureReason() const { return failure; }

    bool isSequential() const override { return target.isSequential(); }
    bool seek(qint64 pos) override;
    qint64 size() const override { return target.size(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    QIODevice& target;
    QString failure;
};

} // namespace tessaly
