// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/editor_arguments.h"

#include <gtest/gtest.h>

using namespace tessaly;
using Action = EditorArguments::Action;

TEST(EditorArguments, ReadsOptionsAndFiles) {
    struct Case {
        QStringList args;
        Action action;
        QString project;
        QStringList photos;
    };
    const Case cases[] = {
        {{}, Action::Run, {}, {}},
        {{"--help"}, Action::Help, {}, {}},
        {{"a.jpg", "-h"}, Action::Help, {}, {}},
        {{"--version", "--help"}, Action::Version, {}, {}},
        {{"a.jpg", "b.png"}, Action::Run, {}, {"a.jpg", "b.png"}},
        // The first project opens; a second one is not taken for a photo.
        {{"x.TSP", "y.tsp", "a.jpg"}, Action::Run, "x.TSP", {"a.jpg"}},
        // "--" ends the options: a file may start with a dash, and --help is then a file.
        {{"--", "-beach.jpg", "--help"}, Action::Run, {}, {"-beach.jpg", "--help"}},
        {{"-"}, Action::Run, {}, {"-"}},
        {{"--frobnicate"}, Action::Error, {}, {}},
        {{"a.jpg", "-x"}, Action::Error, {}, {}},
        // Qt's own options and their values are left to Qt.
        {{"-platform", "offscreen", "--style=fusion", "-reverse", "a.jpg"}, Action::Run, {}, {"a.jpg"}},
    };
    for (const Case& c : cases) {
        const EditorArguments parsed = parseEditorArguments(c.args);
        const std::string where = c.args.join(' ').toStdString();
        EXPECT_EQ(parsed.action, c.action) << where;
        if (c.action == Action::Run) {
            EXPECT_EQ(parsed.project, c.project) << where;
            EXPECT_EQ(parsed.photos, c.photos) << where;
        }
        if (c.action == Action::Error) {
            EXPECT_TRUE(parsed.error.contains(c.args.last())) << parsed.error.toStdString();
        }
    }
}

TEST(EditorArguments, HelpNamesEveryOptionAndVersionTheRelease) {
    const QString usage = editorUsage();
    for (const char* option : {"--help", "-h", "--version", "--"})
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
    EXPECT_EQ(editorVersion(), QStringLiteral("tessaly " TESSALY_VERSION "\n"));
    EXPECT_EQ(answerWithoutWindow(parseEditorArguments({"--bad"})), 2);
    EXPECT_EQ(answerWithoutWindow(parseEditorArguments({"a.jpg"})), std::nullopt);
}
