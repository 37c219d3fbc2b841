// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

#include "model/collage_document.h"
#include "output/print_preview.h"

class QPrinter;
class QWidget;

namespace tessaly {

// What printing asks of the user; the editor shows the platform's dialogs, tests answer
// directly.
struct PrintDialogs {
    std::function<bool(QPrinter&)> choosePrinter; // the print dialog; false: cancelled
    std::function<bool(QPrinter&)> pageSetup;     // the printer and paper setup; false: cancelled
    std::function<void(const QString&)> failed;   // why nothing was printed
};
// The platform's print and page setup dialogs, and a warning box, over `window`.
PrintDialogs standardPrintDialogs(QWidget* window);

// The collage to print as it is now, and its page's pixel size.
struct PrintSubject {
    CollageDocument doc;
    QSize pagePixels;
};

// The print commands around one printer whose choice and paper last as long as the window:
// print, quick print, page setup, and the print preview whose Print and Close these commands
// also reach while it is shown.
class CollagePrinting : public QObject {
    Q_OBJECT
public:
    CollagePrinting(QWidget* window, std::function<PrintSubject()> subject, PrintDialogs dialogs);
    ~CollagePrinting() override;

    // The print dialog, then the page. While the preview is shown, the preview's own Print.
    void print();
    // The current printer and options, no dialog; the print dialog when no printer is known.
    void quickPrint();
    // Opens the print preview, or closes it when it is shown.
    void togglePreview();
    void pageSetup();

    bool previewShown() const { return !preview.isNull(); }
    PrintPreview* previewWindow() const { return preview; }
    QPrinter& printer() { return *device; }
    void setDialogs(PrintDialogs d) { dialogs = std::move(d); }

signals:
    void previewToggled(bool shown);

private:
    bool printNow();

    QWidget* window;
    std::function<PrintSubject()> subject;
    PrintDialogs dialogs;
    std::unique_ptr<QPrinter> device;
    QPointer<PrintPreview> preview;
};

} // namespace tessaly
