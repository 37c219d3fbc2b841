// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

#include "cli/cli_options.h"
#include "session/collage_request.h"

namespace tessaly {

// Exit codes of the collage maker.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitWallpaperNotSet = 3; // written, but the desktop could not be set
inline constexpr int kExitEmpty = 4;           // no photo could be placed on a page

class CollageSession;
class CliReport;
class CommandRunner;

// Where the collage maker reads lists from and whether it may show progress.
struct CliStreams {
    QIODevice* standardInput = nullptr; // "-" and --photos-from - read it
    bool errorIsTerminal = false;       // progress lines only then
};

// Builds the collage the options describe and writes it; returns the exit code. With
// --wallpaper the desktop tools run through `desktopRunner` (null: the real ones).
int runCli(const CliOptions& options, QTextStream& out, QTextStream& err,
           CommandRunner* desktopRunner = nullptr, const CliStreams& streams = {});

// Renders a saved project (o.project) with the options given beside it applied over it; with
// photos, the project is a template whose photos they replace in order.
int runProjectCli(const CliOptions& options, const QStringList& photos, CliReport& report,
                  CommandRunner* desktopRunner);

// The parts every way shares: the style of the options laid out as the style buttons do, the
// page size, and the captions of --text.
void applyCliStyle(CollageSession& session, const CliOptions& o);
// The style part of a request as the options ask for it (style, shape, size, spacing).
CollageRequest styleRequest(const CliOptions& o);
// The captions of --text as values for a page of this size; `boxes` is set when one of them
// shows its background box.
std::vector<Caption> cliCaptions(const std::vector<CliText>& texts, QSizeF page, bool* boxes);
// The page size the options ask for (`--preset`, else `--page`; with `onlyWhenGiven`, nothing
// unless one was given) onto the canvas. False, with one line on `err`, when the size is refused.
bool applyCliPage(CollageSession& session, const CliOptions& o, bool onlyWhenGiven, CliReport& report);
// The captions of --text (their fields already filled in: captionsWithFields).
void addCliCaptions(CollageSession& session, const std::vector<CliText>& texts);

// Parses the arguments (after the program name) and runs them.
int runCliArguments(const QStringList& args, QTextStream& out, QTextStream& err,
                    CommandRunner* desktopRunner = nullptr, const CliStreams& streams = {});

} // namespace tessaly
