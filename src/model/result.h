// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Whether something was done (a write, a desktop setting), or a message that tells the user
// why not.
struct Result {
    bool ok = false;
    QString message;
    // What was written without being drawn (a picture that could not be read), one line each.
    QStringList warnings;

    static Result success() { return {true, {}, {}}; }
    static Result failure(const QString& why) { return {false, why, {}}; }
};

} // namespace tessaly
