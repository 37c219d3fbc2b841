// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include <QGuiApplication>

namespace tessaly::fuzz {

void ensureApplication() {
    // Never destroyed: Qt's own statics are gone by the time a static application would be.
    static QGuiApplication* app = nullptr;
    if (app) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tessaly-fuzz";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
    // Hostile inputs make Qt warn; a fuzzer's output is for crashes only.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

} // namespace tessaly::fuzz
