// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

#include "cli/cli_options.h"

namespace tessaly {

// The photos the options name, in the order they will be placed, with what was noticed on the
// way. `error` set: a list or folder could not be read (a usage error).
struct PhotoListing {
    QStringList photos;
    QStringList warnings;
    QString error;
};

// Expands the photo arguments ("-" and "@FILE" read as lists of paths from `standardInput` or
// the file), adds the photos of --folder (with --recursive, of its subfolders too, in natural
// order) and sorts them as --sort asks.
PhotoListing collectPhotos(const CliOptions& o, QIODevice* standardInput);

// Paths one a line ("\r\n" too) or NUL-separated; empty entries are skipped.
QStringList splitPathList(const QByteArray& bytes, bool nullSeparated);

// Names in the order people count: "img2" before "img10", letter case ignored.
bool naturalLess(const QString& a, const QString& b);

} // namespace tessaly
