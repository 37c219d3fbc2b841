#include "cli/cli_run.h"
#include "io/native_path.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

FILE* messages = stderr;

// Qt's own notices (runtime folders, fonts, image plugins) are noise for a command-line user.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("TESSALY_DEBUG"))
        std::fprintf(messages, "%s\n", qPrintable(message));
}

// libpng and libtiff print some of their errors straight to the error stream, around Qt
// ("libpng error: Write Error"). Our one-line messages go to a copy of that stream, and
// what else reaches it goes nowhere, unless TESSALY_DEBUG asks to see everything.
FILE* keepLibraryOutputOff() {
    if (qEnvironmentVariableIsSet("TESSALY_DEBUG")) return stderr;
    const int own = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    FILE* stream = own >= 0 ? ::fdopen(own, "w") : nullptr;
    if (!stream || nowhere < 0 || ::dup2(nowhere, STDERR_FILENO) < 0) {
        if (stream)
            std::fclose(stream);
        else if (own >= 0)
            ::close(own);
        if (nowhere >= 0) ::close(nowhere);
        return stderr;
    }
    ::close(nowhere);
    std::setvbuf(stream, nullptr, _IOLBF, 0);
    return stream;
}

} // namespace

int main(int argc, char* argv[]) {
    // Pictures of a megabyte or more are mapped on their own and handed back when freed: left
    // to itself, the allocator raises that threshold after the first large free and keeps the
    // decoded photos' memory in its heaps, a third more at the peak of a poster.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Asked before the error stream is moved: progress lines are for a person at a terminal.
    const bool errorIsTerminal = ::isatty(STDERR_FILENO) == 1;
    messages = keepLibraryOutputOff();
    qInstallMessageHandler(quietQtMessages);
    // No window is ever shown: fonts and painting need a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Read the arguments before Qt takes its own ("--style" among them) out of argv. File
    // names are bytes: those that are not valid UTF-8 are kept as they are.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.push_back(tessaly::pathFromNative(QByteArray(argv[i])));
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QTextStream out(stdout);
    QTextStream err(messages);
    QFile standardInput;
    (void)standardInput.open(STDIN_FILENO, QIODevice::ReadOnly);
    return tessaly::runCliArguments(args, out, err, nullptr, {&standardInput, errorIsTerminal});
}
