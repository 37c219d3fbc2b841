// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/editor_arguments.h"

#include "io/project_file.h"

#include <cstdio>

namespace tessaly {

namespace {

// Qt's own options (QApplication takes them out of the list later): known here so that an
// unknown option can be answered before Qt looks for a display. 1: takes a value.
int qtOption(const QString& arg) {
    // Qt options that take a value as the next argument unless written with "=".
    static const QStringList withValue{"platform",
                                       "platformpluginpath",
                                       "platformtheme",
                                       "plugin",
                                       "qwindowgeometry",
                                       "qwindowicon",
                                       "qwindowtitle",
                                       "display",
                                       "geometry",
                                       "style",
                                       "stylesheet",
                                       "session",
                                       "name",
                                       "title",
                                       "qmljsdebugger"};
    static const QStringList flags{"reverse", "widgetcount", "nograb", "dograb", "sync"};
    // One or two leading dashes are stripped: "-style" and "--style" both give "style".
    QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
    const bool joined = name.contains(QLatin1Char('='));
    name = name.section(QLatin1Char('='), 0, 0);
    // Example: "--style=fusion" carries its value, so 0 is returned. "--style fusion" returns 1,
    // and the caller skips "fusion".
    if (withValue.contains(name)) return joined ? 0 : 1;
    // -1 means the option is not one of Qt's.
    return flags.contains(name) ? 0 : -1;
}

} // namespace

EditorArguments parseEditorArguments(const QStringList& args) {
    EditorArguments out;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A lone "-" is not an option; it falls through and is taken as a photo.
        if (!optionsEnded && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            if (const int values = qtOption(a); values >= 0) {
                // A value expected after the last argument simply ends the loop.
                i += values;
            } else if (a == QLatin1String("--")) {
                optionsEnded = true;
            } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
                // Help and version return at once, ignoring later arguments. An unknown option
                // before them returns an error instead.
                return {EditorArguments::Action::Help, {}, {}, {}};
            } else if (a == QLatin1String("--version")) {
                return {EditorArguments::Action::Version, {}, {}, {}};
            } else {
                return {EditorArguments::Action::Error,
                        {},
                        {},
                        QStringLiteral("unknown option \"%1\"; tessaly --help lists the options").arg(a)};
            }
            continue;
        }
        // The suffix test ignores case. Only the first project is kept; later projects are
        // dropped, not treated as photos.
        if (a.endsWith(QLatin1Char('.') + QLatin1String(kProjectSuffix), Qt::CaseInsensitive)) {
            if (out.project.isEmpty()) out.project = a;
        } else {
            out.photos.push_back(a);
        }
    }
    return out;
}

QString editorUsage() {
    return QStringLiteral("Usage: tessaly [options] [PROJECT.tsp | PHOTO...]\n"
                          "Arranges photos into collages and exports them at full size.\n\n"
                          "  PROJECT.tsp   open a project saved by Tessaly\n"
                          "  PHOTO...      start a grid collage with these photos\n"
                          "  -h, --help    show this text and exit\n"
                          "  --version     show the version and exit\n"
                          "  --            end of options: the arguments after it are files\n\n"
                          "With no file, work left unsaved by a crash is offered back.\n"
                          "Exit status: 0 on success, 2 for an unknown option.\n");
}

QString editorVersion() {
    // The version macro is joined to the literal at compile time.
    return QStringLiteral("tessaly " TESSALY_VERSION "\n");
}

// Exit status 0 for help and version, 2 for an error, and no value for a run that needs a window.
std::optional<int> answerWithoutWindow(const EditorArguments& parsed) {
    switch (parsed.action) {
    case EditorArguments::Action::Help:
        std::fputs(qPrintable(editorUsage()), stdout);
        return 0;
    case EditorArguments::Action::Version:
        std::fputs(qPrintable(editorVersion()), stdout);
        return 0;
    case EditorArguments::Action::Error:
        std::fprintf(stderr, "tessaly: %s\n", qPrintable(parsed.error));
        return 2;
    case EditorArguments::Action::Run:
        break;
    }
    return std::nullopt;
}

} // namespace tessaly
