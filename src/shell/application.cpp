#include "shell/application.h"

#include "io/project_file.h"
#include "shell/document_file.h"
#include "shell/line_log.h"
#include "shell/main_frame.h"
#include "shell/user_files.h"

#include <QApplication>
#include <QIcon>

#include <csignal>

namespace tessaly {

int runApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tessaly"));
    keepUserFilesPrivate();
    // A file-size limit fails the write with the usual message instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    LineLog::write(QStringLiteral("Start Tessaly  %1").arg(QStringLiteral(TESSALY_VERSION)));

    MainFrame frame;
    frame.show();
    // A project given opens; photo files start a grid with them; with neither, work a crash
    // left unsaved is offered back.
    const QStringList args = QApplication::arguments().mid(1);
    QStringList photos;
    QString project;
    for (const QString& a : args) {
        if (a.endsWith(QLatin1Char('.') + QLatin1String(kProjectSuffix), Qt::CaseInsensitive)) {
            if (project.isEmpty()) project = a;
        } else {
            photos.push_back(a);
        }
    }
    QApplication::processEvents(); // the canvas takes its size before anything is laid into it
    if (!project.isEmpty())
        frame.documentFile().openPath(project, false);
    else if (!photos.isEmpty())
        frame.placePhotos(photos);
    else
        frame.documentFile().offerRecoveries();
    return app.exec();
}

} // namespace tessaly
