#include "cli/cli_run.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // No window is ever shown: fonts and painting need a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return tessaly::runCliArguments(args, out, err);
}
