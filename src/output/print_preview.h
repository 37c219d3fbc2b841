// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPrinter;
class QPrintPreviewWidget;

namespace tessaly {

// The print preview: the printed page as the printer will get it, with its own Print and
// Close. It asks for the page through `paintRequested` whenever it redraws, and is deleted
// when closed.
class PrintPreview : public QDialog {
    Q_OBJECT
public:
    PrintPreview(QPrinter& printer, QWidget* parent);

    QPrintPreviewWidget* pages() const { return widget; }
    // Draws the preview again, after a change of the collage or of the printer's paper.
    void refresh();

signals:
    void paintRequested(QPrinter* printer);
    // The preview's own Print: the owner prints, then closes the preview.
    void printRequested();

private:
    QPrintPreviewWidget* widget;
};

} // namespace tessaly
