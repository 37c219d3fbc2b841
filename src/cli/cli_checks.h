// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include <functional>

#include "cli/cli_options.h"

namespace tessaly {

class CollageSession;

// Why the output file cannot be written, found before any work is done: its folder is missing,
// not a folder or not writable, or the path names a folder. Empty when it looks writable.
// Nothing is created to find out.
QString outputPathProblem(const QString& path);

// How many cells of the current style have room to show: at least a pixel each way and some of
// it on the page. With `withPhotoOnly`, only cells that hold a readable photo count.
int cellsWithRoom(const CollageSession& session, bool withPhotoOnly);

// Names the setting that leaves the cells of `options` no room, by laying the style out again
// (`hasRoom`) without the spacing, without the margins, or without both; failing those, the
// view or page size itself.
QString noRoomReason(const CliOptions& options, QSize view,
                     const std::function<bool(const CliOptions&)>& hasRoom);

} // namespace tessaly
