// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "model/result.h"

namespace tessaly {

// What a desktop tool or a D-Bus call answered.
struct CommandResult {
    bool started = false; // false: the program or the D-Bus service could not be reached
    int exitCode = -1;
    QString output;
    QString error; // the tool's stderr, or the D-Bus error message
};

// A method call on the session bus with string arguments.
struct DBusCall {
    QString service, path, interface, method;
    QStringList args;
};

// Runs desktop tools as argument lists (never through a shell) and session-bus calls.
// The editor and the CLI use ProcessRunner; tests put a recorder in its place.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    virtual CommandResult run(const QString& program, const QStringList& args) = 0;
    virtual CommandResult callDBus(const DBusCall& call) = 0;
    // A desktop-portal method whose answer comes later as a Response signal: exitCode is the
    // response code. A recorder may answer it as any D-Bus call.
    virtual CommandResult callPortal(const DBusCall& call) { return callDBus(call); }
    // Whether the session's desktop portal has `interface`; none unless a runner looks.
    virtual bool offersPortal(const QString& /*interface*/) { return false; }
};

class ProcessRunner : public CommandRunner {
public:
    CommandResult run(const QString& program, const QStringList& args) override;
    CommandResult callDBus(const DBusCall& call) override;
    CommandResult callPortal(const DBusCall& call) override;
    bool offersPortal(const QString& interface) override;
    int timeoutMs = 20000; // a tool that hangs is stopped and reported, never waited on forever
};

// Makes a picture file the desktop background, keeping the desktop's display style.
class WallpaperBackend {
public:
    virtual ~WallpaperBackend() = default;
    virtual QString desktopName() const = 0;
    // `file` is an absolute path to an existing picture.
    virtual Result setWallpaper(const QString& file) = 0;
};

// The backend for an XDG_CURRENT_DESKTOP value (a colon-separated list, any letter case; the
// first entry we know wins); null for a desktop we cannot set.
std::unique_ptr<WallpaperBackend> wallpaperBackendFor(const QString& currentDesktop, CommandRunner& runner);

// A string as GVariant text, which is what `gsettings set` parses its value as.
QString gvariantStringLiteral(const QString& s);
// A string as a JavaScript (and JSON) string literal, quotes included.
QString jsStringLiteral(const QString& s);
// The file:// URI of an absolute path, percent-encoded.
QString fileUri(const QString& path);

} // namespace tessaly
