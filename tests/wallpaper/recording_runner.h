// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wallpaper/wallpaper_backend.h"

#include <QMap>
#include <QStringList>

#include <functional>

namespace tessaly::test {

// Stands in for the desktop tools: records every command line and D-Bus call and answers
// from a table keyed by the program and its first argument ("gsettings list-keys").
struct RecordingRunner : CommandRunner {
    QList<QStringList> calls; // program, then its arguments; D-Bus calls start with "dbus"
    QMap<QString, CommandResult> answers;
    CommandResult otherwise{true, 0, {}, {}};
    std::function<void(const QStringList&)> onCall; // for tests that look at the files meanwhile

    CommandResult run(const QString& program, const QStringList& args) override {
        QStringList call{program};
        call += args;
        return answer(call, program + (args.isEmpty() ? QString() : QLatin1Char(' ') + args.first()));
    }
    CommandResult callDBus(const DBusCall& c) override {
        QStringList call{QStringLiteral("dbus"), c.service, c.path, c.interface, c.method};
        call += c.args;
        return answer(call, QStringLiteral("dbus ") + c.method);
    }

private:
    CommandResult answer(const QStringList& call, const QString& key) {
        calls.push_back(call);
        if (onCall) onCall(call);
        return answers.value(key, otherwise);
    }
};

inline CommandResult answered(const QString& output) {
    return {true, 0, output, {}};
}

// A desktop whose tools know every key and list two XFCE monitors.
inline void answerLikeADesktop(RecordingRunner& r) {
    r.answers["gsettings list-keys"] = answered("color-shading-type\npicture-options\npicture-uri\npicture-"
                                                "uri-dark\npicture-filename\nprimary-color\n");
    r.answers["xfconf-query -c"] = answered("/backdrop/screen0/monitorHDMI-1/workspace0/image-style\n"
                                            "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
                                            "/backdrop/screen0/monitoreDP-1/workspace0/last-image\n"
                                            "/backdrop/single-workspace-mode\n");
}

} // namespace tessaly::test
