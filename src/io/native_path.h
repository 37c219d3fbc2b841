// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tessaly {

// Linux file names are bytes, and not every name is valid UTF-8 (a Latin-1 "café", say).
// Such a name is carried in a QString with each byte that is not part of valid UTF-8 kept
// as the lone surrogate U+DC80 + byte, so that it turns back into the very same bytes. Valid
// UTF-8 names are converted exactly as Qt converts them.
QString pathFromNative(const QByteArray& bytes);
QByteArray nativePath(const QString& path);

// The name as a user can read it: kept bytes shown as \xNN.
QString displayPath(const QString& path);

// Opens `path` for reading only when it is a regular file (links followed). A FIFO, a device
// or a folder is refused at once rather than read (a FIFO would block). Null on failure,
// with the reason in `why` when given.
std::unique_ptr<QFile> openRegularFile(const QString& path, QString* why = nullptr);

// Whether `path` names a folder (links followed).
bool isFolder(const QString& path);

// The names (not paths) of the entries of folder `dir` that are regular files (links
// followed), hidden ones left out, in byte order; nullopt when the folder cannot be read.
std::optional<QStringList> regularFilesIn(const QString& dir);

} // namespace tessaly
