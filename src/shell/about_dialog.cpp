// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/about_dialog.h"

#include "shell/help_window.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>

namespace tessaly {

// findHelpFile may give a Qt resource path (starting with ':') or nothing; either way the first
// candidate path is given instead, whether or not that file exists.
QUrl helpUrl() {
    const QString found = findHelpFile();
    // The built-in copy is only for the help window; a browser needs a real file.
    const bool onDisk = !found.isEmpty() && !found.startsWith(QLatin1Char(':'));
    return QUrl::fromLocalFile(onDisk ? found : helpFileCandidates().first());
}

// Three rows of text, then the Support and Homepage rows, then OK, on one two-column grid.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("About Tessaly"));
    // A small fixed box: no maximise button, and wide enough for its title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    // The dialog keeps its layout's own size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(16, 16, 16, 12);
    grid->setHorizontalSpacing(12);
    auto* title = new QLabel(QStringLiteral("<b>Tessaly</b>"), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Version: %1").arg(QStringLiteral(TESSALY_VERSION)), this), 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("A photo-collage editor."), this), 2, 0, 1, 2);

    // Three cases: an address becomes a link opened by the desktop, with a warning when that
    // fails; no address with fallbackIsHelp becomes a "help:" link that only emits helpRequested;
    // anything else is plain text. The address is HTML-escaped before it fills both the href and
    // the link text.
    auto addRow = [&](int row, const QString& caption, const QString& address, const QString& fallback,
                      bool fallbackIsHelp) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        QLabel* value = nullptr;
        if (!address.isEmpty()) {
            value = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()), this);
            connect(value, &QLabel::linkActivated, this, [this](const QString& link) {
                if (!QDesktopServices::openUrl(QUrl(link)))
                    QMessageBox::warning(this, windowTitle(), tr("Could not open %1.").arg(link));
            });
        } else if (fallbackIsHelp) {
            value =
                new QLabel(QStringLiteral("<a href=\"help:\">%1</a>").arg(fallback.toHtmlEscaped()), this);
            connect(value, &QLabel::linkActivated, this, &AboutDialog::helpRequested);
        } else {
            value = new QLabel(fallback, this);
        }
        // Lets the mouse and keyboard follow the links.
        value->setTextInteractionFlags(Qt::TextBrowserInteraction);
        grid->addWidget(value, row, 1);
    };
    // kSupportUrl is empty, so this row links to the built-in help; kHomepageUrl is empty as well,
    // so the next row reads "None yet".
    addRow(3, tr("Support:"), QString::fromLatin1(kSupportUrl), tr("The help that comes with Tessaly"), true);
    addRow(4, tr("Homepage:"), QString::fromLatin1(kHomepageUrl), tr("None yet"), false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, 5, 0, 1, 2);
    // The title bar shows the whole title, whatever the contents' width.
    const int titleRoom = fontMetrics().horizontalAdvance(windowTitle()) + 160;
    // Column 1 is widened so that the dialog is at least as wide as its title plus 160 pixels,
    // less the 120 given to the rest. A title 100 pixels wide gives titleRoom 260 and a minimum of
    // 140.
    grid->setColumnMinimumWidth(1, std::max(0, titleRoom - 120));
}

} // namespace tessaly
