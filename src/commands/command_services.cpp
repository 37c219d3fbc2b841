// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_services.h"

namespace tessaly {

// Fills only services that are still empty, so callers set their own before calling this.
// Afterwards every service can be called without an emptiness check.
void CommandServices::completeWithDefaults() {
    if (!warn) warn = [](const QString&) {};
    if (!chooseBackgroundImage) chooseBackgroundImage = [] { return QString(); };
    if (!libraryPaths) libraryPaths = [] { return QStringList(); };
    if (!patternPath) patternPath = [](int) { return QString(); };
    if (!busy) busy = [](const std::function<void()>& f) { f(); };
    if (!editText) editText = [](const QString&) -> std::optional<QString> { return std::nullopt; };
    if (!withProgress)
        withProgress = [run = busy](const std::function<void(const std::function<void(int)>&)>& f) {
            run([&] { f({}); });
        };
    if (!pageShapeChanged) pageShapeChanged = [] {};
    if (!summaryChanged) summaryChanged = [] {};
}

} // namespace tessaly
