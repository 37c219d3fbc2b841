// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "session/collage_session.h"
#include "ribbon/command_table.h"

namespace tessaly {

class Ribbon;
class TessalyView;

// What the command handlers ask of the world outside the collage; tests replace them.
struct ViewServices {
    std::function<void(const QString&)> warn;               // a message for the user
    std::function<QString()> chooseBackgroundImage;         // the "Image" file dialog; empty: cancelled
    std::function<QStringList()> libraryPaths;              // the photo library's paths, for "Fill"
    std::function<QString(int)> patternPath;                // file of pattern item i (0-based)
    std::function<void(const std::function<void()>&)> busy; // runs a long command under a wait cursor
    // Runs a long command under a wait cursor with the progress strip; the command reports 0..100.
    std::function<void(const std::function<void(const std::function<void(int)>&)>&)> withProgress;
    // "Edit Text" on a text: the typed text after "OK", nothing after "Cancel".
    std::function<std::optional<QString>(const QString&)> editText;
};

// The handlers of the Style, Page, Photo and Text tabs with their enable and check rules. They read
// the ribbon's controls, change the collage through the canvas's operations and refresh the
// status line where the style, page size or photo count may have changed.
class ViewCommands {
public:
    ViewCommands(Ribbon& ribbon, TessalyView& view, ViewServices services);

    void bind(CommandTable& table);
    // Applies a colour under the pointer of an open palette at once (live preview).
    void preview(int id, QColor color);
    // Applies a font or size under the pointer of an open list at once (live preview).
    void previewItem(int id, const QString& text);
    // A palette or list closed without a choice: the collage and the controls go back to the
    // values in force before the preview.
    void dismissPreview();
    // The Text tab shows the selected caption's font, size, style, alignment, colours, opacity
    // and shadow offsets (after a press selects a caption, an undo, a dismissed preview).
    void showTextTab();

    // The number in an edit, kept inside its range (out of range: the minimum), written back.
    int readNumberEdit(int id);
    // Shows the pressed style button highlighted and the others plain.
    void showStyleButtons(int pressedId);
    // The Classic "Num:" edit follows splits and merges.
    void classicCountChanged(int split, int merged);
    // Writes the page size into the "Width:" and "Height:" edits.
    void showPageSize();
    // Every edit, slider, colour and check box of the ribbon shows the document's value, and
    // the canvas window takes the page's shape (after Undo, Redo or opening a project).
    void showDocument();

private:
    void bindStyle(CommandTable& t);
    void bindPage(CommandTable& t);
    void bindPhoto(CommandTable& t);
    void bindText(CommandTable& t);

    void gridButton();
    void rowsColsChanged();
    void classicButton();
    void classicNumChanged();
    void freeButton();
    void freeNumChanged();
    void fitButton();
    void shapeButton(int id, bool circular);
    void photoAdd();
    void photoDelete();
    void borderWidthTyped();
    void shadowMoved(int id);
    void typedSize(bool widthFirst);
    // Portrait to landscape and back: the preset's twin where there is one, else a custom size.
    void turnPage();
    void marginChanged(int id);
    void spacingChanged(int id);
    void addText();
    void textSizeTyped();
    void showTextFormat(const Caption& item);

    CollageSession& session();
    Ribbon& ribbon;
    TessalyView& view;
    ViewServices services;
};

// The colour as the collage keeps it: opaque ARGB.
inline QRgb argb(QColor c) {
    return 0xFF000000u | (c.rgb() & 0x00FFFFFFu);
}

} // namespace tessaly
