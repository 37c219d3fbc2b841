#pragma once

#include <QDialog>
#include <QUrl>

namespace tessaly {

// Where "Help", "Support:" and "Homepage:" lead: the README that comes with the program.
QUrl helpUrl();

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace tessaly
