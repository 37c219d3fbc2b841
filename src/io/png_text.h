// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace tessaly {

// The plain text chunks (tEXt, and iTXt when not compressed) before the pixels of a PNG file.
// Qt's reader cannot report keys that hold "::" before it has decoded the pixels.
QHash<QString, QString> readPngTexts(const QByteArray& png);

} // namespace tessaly
