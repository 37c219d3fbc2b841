// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Outcome of a write: ok, or a message that tells the user what went wrong.
struct SaveResult {
    bool ok = false;
    QString message;
    // What was written without being drawn (a picture that could not be read), one line each.
    QStringList warnings;

    static SaveResult success() { return {true, {}, {}}; }
    static SaveResult failure(const QString& why) { return {false, why, {}}; }
};

} // namespace tessaly
