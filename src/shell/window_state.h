// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDockWidget;
class QMainWindow;

namespace tessaly {

// The window's own state as the user leaves it: its look, its place and size, where the photo
// list pane is and whether it is shown.
class WindowState {
public:
    WindowState(QMainWindow& window, QDockWidget& pane);

    int look() const { return currentLook; }
    // Applies a look to the application and remembers it (an unknown id keeps the default
    // look's colours but is remembered as given).
    void setLook(int id);
    bool photoListShown() const { return !photoListHidden; }
    void setPhotoListShown(bool shown);
    // The pane was shown, hidden, floated or docked by other means than the ribbon.
    void followPane();
    void restore();
    void save() const;

private:
    QMainWindow& window;
    QDockWidget& pane;
    int currentLook;
    bool photoListHidden = false;
};

} // namespace tessaly
