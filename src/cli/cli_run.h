#pragma once

#include <QStringList>
#include <QTextStream>

#include "cli/cli_options.h"

namespace tessaly {

// Exit codes of the collage maker.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitWallpaperNotSet = 3; // written, but the desktop could not be set

class Canvas;
class CommandRunner;

// Builds the collage the options describe and writes it; returns the exit code. With
// --wallpaper the desktop tools run through `desktopRunner` (null: the real ones).
int runCli(const CliOptions& options, QTextStream& out, QTextStream& err,
           CommandRunner* desktopRunner = nullptr);

// Renders a saved project (o.project) with the options given beside it applied over it.
int runProjectCli(const CliOptions& options, QTextStream& err, CommandRunner* desktopRunner);

// The parts both ways share: the style of the options laid out as the style buttons do, the
// captions of --text added, and the collage written (project, image, wallpaper).
void applyCliStyle(Canvas& canvas, const CliOptions& o);
// The page size the options ask for (`--preset`, else `--page`; with `onlyWhenGiven`, nothing
// unless one was given) onto the canvas. False, with one line on `err`, when the size is refused.
bool applyCliPage(Canvas& canvas, const CliOptions& o, bool onlyWhenGiven, QTextStream& err);
void addCliCaptions(Canvas& canvas, const std::vector<CliText>& texts);
int finishCollage(Canvas& canvas, const CliOptions& o, QTextStream& err, CommandRunner* desktopRunner);

// Parses the arguments (after the program name) and runs them.
int runCliArguments(const QStringList& args, QTextStream& out, QTextStream& err,
                    CommandRunner* desktopRunner = nullptr);

} // namespace tessaly
