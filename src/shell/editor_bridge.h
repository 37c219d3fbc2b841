// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QDockWidget;
class QMainWindow;

namespace tessaly {

class LibraryPane;
class Ribbon;
class TessalyView;

// Between the page's editor and the window: what the page's mouse and keys ask of the window
// (ribbon commands, the text dialog), the keys handed back to the page, F6 / Shift+F6 between
// ribbon, library and page, and the ribbon's states after every press, key or drop on the page.
class EditorBridge : public QObject {
    Q_OBJECT
public:
    struct Frame {
        QMainWindow& window;
        Ribbon& ribbon;
        TessalyView& view;
        QDockWidget& pane;
        LibraryPane& library;
    };
    // Owned by the window, which deletes it before the page. `run` runs a command as the ribbon does;
    // `refresh` recomputes the ribbon's states.
    EditorBridge(Frame frame, std::function<bool(int)> run, std::function<void()> refresh);
    ~EditorBridge() override;

    // The keyboard focus to the next (1) or previous (-1) of ribbon, library and page.
    void cycleFocus(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Frame frame;
    std::function<bool(int)> run;
    std::function<void()> refresh;
};

} // namespace tessaly
