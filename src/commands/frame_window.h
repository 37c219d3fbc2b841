// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/save_as_image.h"
#include "output/wallpaper_dialog.h"

namespace tessaly {

class CollagePrinting;

// What the View and Export tabs' handlers ask of the main window. The frame implements it;
// tests replace it with one that records what was asked.
class FrameWindow {
public:
    virtual ~FrameWindow() = default;

    // The application's looks (colour schemes) by command id.
    virtual bool hasLook(int id) const = 0;
    virtual int look() const = 0;
    virtual void setLook(int id) = 0;
    virtual bool photoListShown() const = 0;
    virtual void setPhotoListShown(bool shown) = 0;
    virtual bool statusBarShown() const = 0;
    virtual void setStatusBarShown(bool shown) = 0;
    virtual void showHelp() = 0;
    virtual void showAbout() = 0;
    virtual void closeWindow() = 0;

    virtual SaveAsImageDialogs saveAsImageDialogs() = 0;
    virtual WallpaperServices wallpaperServices() = 0;
    // The printer that lasts as long as the window, with its preview.
    virtual CollagePrinting& printing() = 0;
    // The collage on the whole screen (one preview at a time).
    virtual void openFullScreen() = 0;
};

} // namespace tessaly
