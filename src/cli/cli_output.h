// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

#include "cli/cli_options.h"
#include "cli/cli_page.h"
#include "cli/cli_report.h"
#include "model/result.h"
#include "render/page_painter.h"

namespace tessaly {

class CollageSession;
class CommandRunner;

// Runs `write` on the output's path; for "-o -", on a file in a private temporary folder that
// is then copied to standard output (a page is written in bands or page by page, never whole).
Result writeOutput(const CliOptions& o, const std::function<Result(const QString& path)>& write);

// The PDF resolution: --dpi, else the one of the collage's page preset.
int pdfDpi(const CliOptions& o, const CollageDocument& d);

// The collage written to `path` in the options' format, JPEG quality and PDF resolution; the
// photos that could not be decoded while it was drawn are added to `unread`.
Result writeCollageFile(const CollageSession& session, const QString& path, const CliOptions& o,
                        const RenderProgress& progress, QStringList* unread = nullptr);

// The photos the page shows once drawn: those placed in cells with room, less the ones whose
// header was read but whose data was not (`unread`, found only while the page was drawn).
int photosShown(const CollageSession& session, const QStringList& unread);

// The wallpaper folder of the options: --wallpaper-folder, or the pictures folder.
QString wallpaperFolderOf(const CliOptions& o);

// Saves the project, checks that a photo is placed, writes the page and sets the wallpaper as
// the options ask; returns the exit code.
int finishCollage(CollageSession& session, const CliOptions& o, const PageFacts& facts, CliReport& report,
                  CommandRunner* desktopRunner);

} // namespace tessaly
