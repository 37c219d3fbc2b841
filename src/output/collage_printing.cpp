// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/collage_printing.h"

#include "output/print_page.h"

#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace tessaly {

PrintDialogs standardPrintDialogs(QWidget* window) {
    PrintDialogs d;
    d.choosePrinter = [window](QPrinter& printer) {
        QPrintDialog dialog(&printer, window);
        // One page: there is no range to choose.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        return dialog.exec() == QDialog::Accepted;
    };
    d.pageSetup = [window](QPrinter& printer) {
        QPageSetupDialog dialog(&printer, window);
        return dialog.exec() == QDialog::Accepted;
    };
    d.failed = [window](const QString& why) { QMessageBox::warning(window, QObject::tr("Print"), why); };
    return d;
}

CollagePrinting::CollagePrinting(QWidget* parentWindow, std::function<PrintSubject()> subjectOf,
                                 PrintDialogs printDialogs)
    : QObject(parentWindow)
    , window(parentWindow)
    , subject(std::move(subjectOf))
    , dialogs(std::move(printDialogs))
    , device(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

CollagePrinting::~CollagePrinting() {
    // The preview draws through this printer: it goes first.
    delete preview.data();
}

bool CollagePrinting::printNow() {
    const PrintSubject s = subject();
    QString error;
    if (!printCollage(*device, s.doc, s.pagePixels, &error)) {
        if (dialogs.failed) dialogs.failed(error);
        return false;
    }
    return true;
}

void CollagePrinting::print() {
    if (!dialogs.choosePrinter || !dialogs.choosePrinter(*device)) return;
    printNow();
    // As the preview's own Print does: once the page went to the printer, the preview has done its job.
    if (preview) preview->close();
}

void CollagePrinting::quickPrint() {
    // Without a printer Qt writes PDF, and a PDF needs a file name: the dialog asks for one.
    if (device->outputFormat() == QPrinter::PdfFormat && device->outputFileName().isEmpty()) {
        print();
        return;
    }
    printNow();
    if (preview) preview->close();
}

void CollagePrinting::pageSetup() {
    if (!dialogs.pageSetup || !dialogs.pageSetup(*device)) return;
    if (preview) preview->refresh();
}

void CollagePrinting::togglePreview() {
    if (preview) {
        preview->close();
        return;
    }
    preview = new PrintPreview(*device, window);
    connect(preview, &PrintPreview::paintRequested, this, [this](QPrinter* printer) {
        const PrintSubject s = subject();
        QPainter g(printer);
        const std::unique_ptr<PhotoSource> photos = filePhotoSource();
        paintPrintedPage(g, s.doc, s.pagePixels, QSize(g.device()->width(), g.device()->height()), *photos);
    });
    connect(preview, &PrintPreview::printRequested, this, &CollagePrinting::print);
    connect(preview, &QObject::destroyed, this, [this] {
        // A window reports its end before a guarded pointer to it lets go.
        preview = nullptr;
        emit previewToggled(false);
    });
    preview->show();
    emit previewToggled(true);
}

} // namespace tessaly
