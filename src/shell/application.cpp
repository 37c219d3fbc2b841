#include "shell/application.h"

#include "shell/line_log.h"
#include "shell/main_frame.h"

#include <QApplication>
#include <QIcon>

namespace tessaly {

int runApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tessaly"));
    LineLog::write(QStringLiteral("Start Tessaly  %1").arg(QStringLiteral(TESSALY_VERSION)));

    MainFrame frame;
    frame.show();
    return app.exec();
}

} // namespace tessaly
