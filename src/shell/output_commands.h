// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

#include "output/collage_printing.h"
#include "output/full_screen_preview.h"
#include "ribbon/command_table.h"

class QWidget;

namespace tessaly {

class Ribbon;
class TessalyView;

// The print commands and the full-screen preview of the main window, with their keys: Ctrl+P
// prints, F11 shows the collage on the whole screen, as does a double-click beside the page.
class OutputCommands : public QObject {
    Q_OBJECT
public:
    // `run` runs a command as the ribbon does (and refreshes its states).
    OutputCommands(QWidget& frame, Ribbon& ribbon, TessalyView& view, PrintDialogs dialogs,
                   std::function<bool(int)> run);

    void bind(CommandTable& table);
    CollagePrinting& printing() { return *printer; }
    FullScreenPreview* fullScreen() const { return fullScreenWindow; }
    void openFullScreen();

private:
    QWidget& frame;
    Ribbon& ribbon;
    TessalyView& view;
    std::function<bool(int)> run;
    CollagePrinting* printer;
    QPointer<FullScreenPreview> fullScreenWindow;
};

} // namespace tessaly
