// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/inner_run.h"

#include <QCoreApplication>
#include <QProcess>

namespace tessaly::test {

InnerRun runSelfUnder(const QString& wrapper, const QStringList& wrapperArgs, const QString& filter,
                      const QProcessEnvironment& env, int timeoutMs) {
    InnerRun run;
    QProcess inner;
    inner.setProcessEnvironment(env);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    // The wrapper's options come first, then this same test binary as its command, limited by the
    // gtest filter to the named tests.
    inner.start(wrapper, wrapperArgs + QStringList{QCoreApplication::applicationFilePath(),
                                                   QStringLiteral("--gtest_filter=") + filter});
    run.started = inner.waitForStarted(20000);
    if (!run.started) return run;
    run.finished = inner.waitForFinished(timeoutMs);
    // On timeout the child is killed and briefly awaited, so whatever it printed can still be
    // read; `finished` stays false, so `passedOne()` fails.
    if (!run.finished) {
        inner.kill();
        inner.waitForFinished(5000);
    }
    run.log = QString::fromUtf8(inner.readAll());
    run.exitCode = inner.exitCode();
    return run;
}

} // namespace tessaly::test
