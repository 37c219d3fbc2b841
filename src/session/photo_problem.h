// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Why a photo file cannot be shown, in a few words for the user ("damaged, or not a photo");
// empty when nothing is known to be wrong. Every report of an unreadable photo (library marks,
// drops, Fill, the command line, opened projects) takes its reason from here, so a decoder
// that knows more only has to say it in one place.
QString photoProblem(const QString& path);

// Whether the file is simply not there (rather than there and unreadable).
bool photoIsMissing(const QString& path);

// The status line's word on photos that were left out: the one photo and its reason, or how
// many and their names.
QString unreadablePhotosSummary(const QStringList& paths);

// One line per photo: "name — reason", for a list.
QStringList unreadablePhotosDetails(const QStringList& paths);

} // namespace tessaly
