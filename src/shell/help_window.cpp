// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/help_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tessaly {

// Most likely first: an installed share/doc folder, then one and two levels above the program's
// folder.
QStringList helpFileCandidates() {
    const QString app = QCoreApplication::applicationDirPath();
    QStringList out{app + QStringLiteral("/../share/doc/tessaly/README.md"),
                    app + QStringLiteral("/../README.md"), app + QStringLiteral("/../../README.md")};
    // cleanPath removes the ".." steps. For example, a program in /usr/bin gives
    // /usr/share/doc/tessaly/README.md.
    for (QString& p : out)
        p = QDir::cleanPath(p);
    return out;
}

QString findHelpFile() {
    for (const QString& candidate : helpFileCandidates())
        if (QFileInfo(candidate).isFile()) return candidate;
    // The copy built into the program, for a build or an install without the file beside it.
    const QString builtIn = QStringLiteral(":/help/README.md");
    return QFileInfo(builtIn).isFile() ? builtIn : QString();
}

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent)
    , view(new QTextBrowser(this)) {
    setWindowTitle(tr("Tessaly Help"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    // Links are not followed by the browser itself; each click goes to follow instead.
    view->setOpenLinks(false);
    connect(view, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    QSize size(760, 640);
    // Without a parent, the primary screen is used. The 760×640 size is capped at 90% of the
    // available area; for example, 800×600 available gives 720×540.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
}

bool HelpWindow::load(const QString& path) {
    QFile f(path);
    // The empty path is rejected before any open is tried, and the page is left as it was on
    // failure.
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    // For a resource path such as ":/help/README.md", the base becomes "qrc:/help/". Relative
    // links and images then resolve inside the resources, and on disk they resolve in the file's
    // folder.
    view->document()->setBaseUrl(path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + folder)
                                                                   : QUrl::fromLocalFile(folder));
    view->setMarkdown(QString::fromUtf8(f.readAll()));
    return true;
}

void HelpWindow::follow(const QUrl& url) {
    // A bare fragment such as "#install" scrolls within the page and does not go to the desktop.
    if (url.scheme().isEmpty() && url.hasFragment()) {
        view->scrollToAnchor(url.fragment());
        return;
    }
    // Relative links are resolved against the base set in load before they are opened.
    const QUrl target = url.isRelative() ? view->document()->baseUrl().resolved(url) : url;
    if (!QDesktopServices::openUrl(target))
        QMessageBox::warning(
            this, tr("Tessaly Help"),
            tr("Could not open %1: no program here opens it.").arg(target.toDisplayString()));
}

} // namespace tessaly
