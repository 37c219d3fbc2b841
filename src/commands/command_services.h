// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tessaly {

class CollageSession;
class Ribbon;

// What the command handlers ask of the world outside the collage; tests replace them. Every
// one may be left empty.
struct CommandServices {
    std::function<void(const QString&)> warn;               // a message for the user
    std::function<QString()> chooseBackgroundImage;         // the "Image" file dialog; empty: cancelled
    std::function<QStringList()> libraryPaths;              // the photo library's paths, for "Fill"
    std::function<QString(int)> patternPath;                // file of pattern item i (0-based)
    std::function<void(const std::function<void()>&)> busy; // runs a long command under a wait cursor
    // Runs a long command under a wait cursor with the progress strip; the command reports 0..100.
    std::function<void(const std::function<void(const std::function<void(int)>&)>&)> withProgress;
    // "Edit Text" on a text: the typed text after "OK", nothing after "Cancel".
    std::function<std::optional<QString>(const QString&)> editText;
    // The page changed its shape: the window around the canvas follows.
    std::function<void()> pageShapeChanged;
    // The style, page size or photo count may have changed: the status line follows.
    std::function<void()> summaryChanged;

    // Fills every empty service with one that does nothing (or runs the work at once).
    void completeWithDefaults();
};

// What every tab's handlers work on: the session they change, the ribbon that shows their
// values (written, never read), and the services.
struct CommandContext {
    CollageSession& session;
    Ribbon& ribbon;
    CommandServices services;
};

// The colour as the collage keeps it: opaque ARGB.
inline QRgb argb(QColor c) {
    return 0xFF000000u | (c.rgb() & 0x00FFFFFFu);
}

} // namespace tessaly
