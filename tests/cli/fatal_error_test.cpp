// SPDX-License-Identifier: GPL-3.0-or-later
// The collage maker silences the libraries' chatter on its error stream, but its own fatal
// errors reach the terminal, and a file-size limit is an ordinary write error.
#include "support/test_photos.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include <sys/resource.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

QProcessEnvironment quietEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TESSALY_DEBUG"));
    return env;
}

} // namespace

TEST(CliFatalErrors, ACrashNamesItselfOnTheTerminal) {
    QTemporaryDir dir;
    const QString photo = writeQuadrantPhoto(dir, "photo.jpg", {1200, 900});
    QProcess cli;
    cli.setProcessEnvironment(quietEnvironment());
    // A poster of many cells: long enough to be stopped while it works.
    cli.start(TESSALY_CLI_PATH, {"--page", "12000x9000", "--rows", "20", "--cols", "20", "--fill", "-o",
                                 dir.filePath("poster.png"), photo});
    ASSERT_TRUE(cli.waitForStarted());
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ASSERT_EQ(cli.state(), QProcess::Running);
    ::kill(pid_t(cli.processId()), SIGSEGV);
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit);
    const QByteArray err = cli.readAllStandardError();
#ifdef TESSALY_SANITIZED
    EXPECT_TRUE(err.contains("Sanitizer") && err.contains("SEGV")) << err.toStdString();
#else
    EXPECT_TRUE(err.contains("tessaly-cli: fatal error: segmentation fault")) << err.toStdString();
#endif
}

TEST(CliFatalErrors, AFileSizeLimitIsAWriteErrorNotAKill) {
    QTemporaryDir dir;
    const QString photo = writeQuadrantPhoto(dir, "photo.jpg", {800, 600});
    QProcess cli;
    cli.setProcessEnvironment(quietEnvironment());
    cli.setChildProcessModifier([] {
        const rlimit cap{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &cap);
    });
    cli.start(TESSALY_CLI_PATH, {"--page", "2000x1500", "-o", dir.filePath("big.bmp"), photo});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(cli.exitCode(), 0);
    EXPECT_TRUE(cli.readAllStandardError().contains("big.bmp"));
    EXPECT_FALSE(QFile::exists(dir.filePath("big.bmp")));
}
