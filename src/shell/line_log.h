// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tessaly {

// The program's log: one UTF-8 line per event with a timestamp, appended to
// ~/.local/share/Tessaly/tessaly.log (the user's data folder), or to the file TESSALY_LOG names. Failures are
// ignored.
class LineLog {
public:
    static QString path();
    static void write(const QString& line);
};

} // namespace tessaly
