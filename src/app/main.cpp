// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/application.h"
#include "shell/editor_arguments.h"

#include <QStringList>

int main(int argc, char* argv[]) {
    // Help, version and a wrong option are answered before Qt looks for a display.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.push_back(QString::fromLocal8Bit(argv[i]));
    const tessaly::EditorArguments parsed = tessaly::parseEditorArguments(args);
    if (const std::optional<int> answered = tessaly::answerWithoutWindow(parsed)) return *answered;
    return tessaly::runApplication(argc, argv);
}
