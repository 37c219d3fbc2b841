#include "shell/about_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace tessaly {

QUrl helpUrl() {
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {app + QStringLiteral("/../README.md"), app + QStringLiteral("/../../README.md"),
          app + QStringLiteral("/../share/doc/tessaly/README.md")}) {
        const QFileInfo f(candidate);
        if (f.exists()) return QUrl::fromLocalFile(f.canonicalFilePath());
    }
    return QUrl::fromLocalFile(app + QStringLiteral("/../share/doc/tessaly/README.md"));
}

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("About Tessaly"));
    auto* grid = new QGridLayout(this);
    auto* title = new QLabel(QStringLiteral("<b>Tessaly</b>"), this);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Version: %1").arg(QStringLiteral(TESSALY_VERSION)), this), 1, 0, 1, 2);
    const QString link =
        QStringLiteral("<a href=\"%1\">%2</a>").arg(helpUrl().toString(), helpUrl().fileName());
    int row = 2;
    for (const QString& caption : {tr("Support:"), tr("Homepage:")}) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        auto* l = new QLabel(link, this);
        l->setOpenExternalLinks(true);
        l->setTextInteractionFlags(Qt::TextBrowserInteraction);
        grid->addWidget(l, row++, 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, row, 0, 1, 2);
}

} // namespace tessaly
