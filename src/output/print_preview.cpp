// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/print_preview.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessaly {

// The preview widget draws through `printer` and is a child of this dialog, so the printer must
// outlive the dialog; CollagePrinting deletes the preview before its printer for that reason.
PrintPreview::PrintPreview(QPrinter& printer, QWidget* parent)
    : QDialog(parent)
    , widget(new QPrintPreviewWidget(&printer, this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Print Preview"));
    setModal(false);
    // A window of its own, which the editor's commands can still reach while it is shown.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* print = tools->addAction(tr("&Print..."));
    tools->addSeparator();
    QAction* zoomIn = tools->addAction(tr("Zoom &In"));
    QAction* zoomOut = tools->addAction(tr("Zoom &Out"));
    QAction* fit = tools->addAction(tr("&Whole Page"));
    tools->addSeparator();
    QAction* close = tools->addAction(tr("&Close"));
    // Print only emits printRequested; the owner prints the page and closes this dialog.
    connect(print, &QAction::triggered, this, &PrintPreview::printRequested);
    // The lambdas call zoomIn and zoomOut with their default step, so triggered's checked flag is
    // never passed as the zoom factor.
    connect(zoomIn, &QAction::triggered, widget, [this] { widget->zoomIn(); });
    connect(zoomOut, &QAction::triggered, widget, [this] { widget->zoomOut(); });
    connect(fit, &QAction::triggered, widget, &QPrintPreviewWidget::fitInView);
    connect(close, &QAction::triggered, this, &QDialog::close);
    // Each time the widget redraws it asks for the page again, and the request is passed on to the
    // owner, who paints it.
    connect(widget, &QPrintPreviewWidget::paintRequested, this, &PrintPreview::paintRequested);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tools);
    column->addWidget(widget, 1);
    widget->fitInView();
    resize(760, 900);
}

// updatePreview makes the widget emit paintRequested again, so the owner paints the current
// collage on the current paper.
void PrintPreview::refresh() {
    widget->updatePreview();
}

} // namespace tessaly
