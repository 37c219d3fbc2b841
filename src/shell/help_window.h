// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QTextBrowser;

namespace tessaly {

// Where the README that serves as the program's help may be: installed beside the program,
// or at the top of the source tree the program was built in. Most likely first.
QStringList helpFileCandidates();
// The first candidate that exists, or empty.
QString findHelpFile();

// The help, shown inside the program: the README rendered in a browser pane. Web links open
// in the desktop's browser; a link that cannot be opened is said in a message.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Loads the file; answers false (and shows nothing) when it cannot be read.
    bool load(const QString& path);
    QTextBrowser* browser() const { return view; }

private:
    void follow(const QUrl& url);
    QTextBrowser* view;
};

} // namespace tessaly
