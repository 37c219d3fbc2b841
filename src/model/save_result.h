#pragma once

#include <QString>

namespace tessaly {

// Outcome of a write: ok, or a message that tells the user what went wrong.
struct SaveResult {
    bool ok = false;
    QString message;

    static SaveResult success() { return {true, {}}; }
    static SaveResult failure(const QString& why) { return {false, why}; }
};

} // namespace tessaly
