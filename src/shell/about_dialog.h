// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QUrl>

namespace tessaly {

// The README that comes with the program, which the help window shows.
QUrl helpUrl();

// Tessaly's web addresses; empty while there is none, and then nothing links to them.
inline constexpr const char* kHomepageUrl = "";
inline constexpr const char* kSupportUrl = "";

// The about box: the version, and where to find help. Its "Support:" link opens the help
// that comes with the program unless a support address exists.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

signals:
    void helpRequested();
};

} // namespace tessaly
