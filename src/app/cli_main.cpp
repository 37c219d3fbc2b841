// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_run.h"
#include "io/native_path.h"

#include <QFile>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#ifdef TESSALY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

#ifdef TESSALY_SANITIZED
constexpr bool kSanitized = true;
// Sanitizer reports go where the program's own messages go.
void reportSanitizerFindingsTo(FILE* stream) {
    __sanitizer_set_report_fd(reinterpret_cast<void*>(intptr_t(::fileno(stream))));
}
#else
void reportSanitizerFindingsTo(FILE*) {}
constexpr bool kSanitized = false;
#endif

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

// The program's own fatal errors reach the terminal even though the error stream is silenced:
// a crash names itself on the copy of the stream, then ends as it would have.
int fatalFd = STDERR_FILENO;

void reportFatalSignal(int sig) {
    const char* name = sig == SIGSEGV  ? "segmentation fault"
                       : sig == SIGBUS ? "bus error"
                       : sig == SIGFPE ? "arithmetic error"
                       : sig == SIGILL ? "illegal instruction"
                                       : "aborted";
    for (const char* part : {"tessaly-cli: fatal error: ", name, "\n"})
        if (::write(fatalFd, part, std::strlen(part)) < 0) break;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void reportFatalErrors(FILE* stream) {
    fatalFd = ::fileno(stream);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(sig, reportFatalSignal);
    std::set_terminate([] {
        if (const std::exception_ptr e = std::current_exception()) try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                std::fprintf(messages, "tessaly-cli: fatal error: %s\n", x.what());
            } catch (...) {
                std::fprintf(messages, "tessaly-cli: fatal error: unknown exception\n");
            }
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
    });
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
    // A sanitizer handles crash signals itself and names them better.
    if (kSanitized)
        reportSanitizerFindingsTo(messages);
    else
        reportFatalErrors(messages);
    // A file-size limit fails the write with the usual message instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    qInstallMessageHandler(quietQtMessages);
    // No window is ever shown: fonts and painting need a GUI application, not a display. A
    // platform chosen for the desktop (QT_QPA_PLATFORM=xcb on a server without one) must not stop
    // a script.
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
