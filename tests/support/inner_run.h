// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tessaly::test {

// This test binary run again under a wrapper (a private session bus, a private X display),
// limited to the tests `filter` names, with `env`.
struct InnerRun {
    bool started = false;
    bool finished = false;
    int exitCode = -1;
    QString log; // standard output and error together
    // It ran to the end, passed, and ran exactly one test (not skipped).
    bool passedOne() const { return finished && exitCode == 0 && log.contains("[  PASSED  ] 1 test"); }
};
InnerRun runSelfUnder(const QString& wrapper, const QStringList& wrapperArgs, const QString& filter,
                      const QProcessEnvironment& env, int timeoutMs = 120000);

} // namespace tessaly::test
