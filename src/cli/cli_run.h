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

class CommandRunner;

// Builds the collage the options describe and writes it; returns the exit code. With
// --wallpaper the desktop tools run through `desktopRunner` (null: the real ones).
int runCli(const CliOptions& options, QTextStream& out, QTextStream& err,
           CommandRunner* desktopRunner = nullptr);

// Parses the arguments (after the program name) and runs them.
int runCliArguments(const QStringList& args, QTextStream& out, QTextStream& err,
                    CommandRunner* desktopRunner = nullptr);

} // namespace tessaly
