// SPDX-License-Identifier: GPL-3.0-or-later
// Crash recovery with real processes: windows killed with SIGKILL leave their copies, every
// copy is offered, and a project being saved when the program is killed stays whole.
#include "io/private_files.h"
#include "io/project_file.h"
#include "session/collage_session.h"
#include "session/history.h"
#include "shell/document_file.h"
#include "shell/line_log.h"
#include "shell/recovery_copies.h"
#include "shell/user_files.h"
#include "support/session_access.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>

using namespace tessaly;

namespace {

const char* const kChildRole = "TESSALY_RECOVERY_CHILD";

// This test binary again, running the child test below with `role`, sharing this data folder.
std::unique_ptr<QProcess> startChild(const QString& role) {
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildRole), role);
    env.insert(QStringLiteral("TESSALY_CHILD_DATA_HOME"), qEnvironmentVariable("XDG_DATA_HOME"));
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=RecoveryChild.DISABLED_WorksUntilKilled")});
    return child;
}

// Waits until the child has printed `count` lines starting with `word`.
bool waitForLines(QProcess& child, const QByteArray& word, int count = 1) {
    QByteArray seen;
    for (int i = 0; i < 600; ++i) {
        child.waitForReadyRead(100);
        seen += child.readAllStandardOutput();
        if (seen.count("\n" + word) + (seen.startsWith(word) ? 1 : 0) >= count) return true;
        if (child.state() == QProcess::NotRunning) return false;
    }
    return false;
}

void killHard(QProcess& child) {
    child.kill(); // SIGKILL: no destructor, no clean exit
    child.waitForFinished(10000);
}

unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0xFFFF;
}

} // namespace

// Runs only in a child started by the tests below.
TEST(RecoveryChild, DISABLED_WorksUntilKilled) {
    const QString role = qEnvironmentVariable(kChildRole);
    ASSERT_FALSE(role.isEmpty());
    qputenv("XDG_DATA_HOME", qgetenv("TESSALY_CHILD_DATA_HOME"));
    const QString project = role.section(QLatin1Char(':'), 1);
    CollageSession session;
    session.create(400, 300);
    DocumentFile file(session, {});
    if (role.startsWith(QLatin1String("copy:"))) {
        // A saved project with changes since: its copy names it.
        ASSERT_TRUE(file.saveTo(project));
        session.record("Grid", [&] { session.setGridSize(3, 2); });
        file.writeRecovery();
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    // Saves the project again and again, each time different, until killed.
    for (int n = 0;; ++n) {
        session.record("Grid", [&] { session.setGridSize(20 + n % 5, 30); });
        ASSERT_TRUE(file.saveTo(project));
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}

TEST(Recovery, EveryWindowKilledAtOnceIsOfferedWithItsProject) {
    const QTemporaryDir dir;
    for (const QFileInfo& old : QDir(recoveryFolder()).entryInfoList(QDir::Files))
        QFile::remove(old.filePath());
    const QString holiday = dir.filePath("holiday.tsp");
    const QString garden = dir.filePath("garden.tsp");
    auto first = startChild("copy:" + holiday);
    auto second = startChild("copy:" + garden);
    ASSERT_TRUE(waitForLines(*first, "ready"));
    ASSERT_TRUE(waitForLines(*second, "ready"));
    killHard(*first);
    killHard(*second);

    QList<RecoveryCopy> offered = orphanedRecoveryCopies();
    ASSERT_EQ(offered.size(), 2);
    QStringList names;
    for (const RecoveryCopy& c : offered) {
        names.push_back(c.projectName());
        EXPECT_EQ(c.photoCount, 0);
        EXPECT_TRUE(c.savedAt.isValid());
    }
    names.sort();
    EXPECT_EQ(names, QStringList({"garden.tsp", "holiday.tsp"}));

    // "Later" keeps both.
    CollageSession session;
    session.create(400, 300);
    DocumentFile window(session, {});
    window.dialogs.offerRecovery = [](const QList<RecoveryCopy>&) { return RecoveryAnswer{}; };
    EXPECT_FALSE(window.offerRecoveries());
    EXPECT_EQ(orphanedRecoveryCopies().size(), 2);

    // Discarding the garden's copy deletes it alone; the holiday's is restored as its project.
    QList<int> listSizes;
    window.dialogs.offerRecovery = [&](const QList<RecoveryCopy>& copies) {
        listSizes.push_back(int(copies.size()));
        for (int i = 0; i < copies.size(); ++i) {
            const bool isGarden = copies[i].projectName() == "garden.tsp";
            if (listSizes.size() == 1 && isGarden) return RecoveryAnswer{RecoveryAction::Discard, i};
            if (listSizes.size() == 2 && !isGarden) return RecoveryAnswer{RecoveryAction::Restore, i};
        }
        return RecoveryAnswer{};
    };
    ASSERT_TRUE(window.offerRecoveries());
    EXPECT_EQ(listSizes, QList<int>({2, 1}));
    EXPECT_EQ(window.path(), QFileInfo(holiday).absoluteFilePath());
    EXPECT_EQ(window.displayName(), "holiday.tsp");
    EXPECT_TRUE(window.isModified());
    EXPECT_EQ(documentOf(session).style, CollageStyle::Grid);
    EXPECT_EQ(documentOf(session).rows * documentOf(session).cols, 6);
    // The restored work stays on disk, as this window's own copy, until it is saved.
    EXPECT_TRUE(orphanedRecoveryCopies().isEmpty());
    ASSERT_TRUE(QFile::exists(window.recoveryPath()));
    EXPECT_EQ(readProject(window.recoveryPath()).recoveryOf, QFileInfo(holiday).absoluteFilePath());
    EXPECT_EQ(QDir(recoveryFolder()).entryList({"*.tsp"}, QDir::Files).size(), 1);

    // Saving writes the project itself and lets the copy go.
    ASSERT_TRUE(window.save());
    EXPECT_FALSE(window.isModified());
    EXPECT_EQ(readProject(holiday).document->rows * readProject(holiday).document->cols, 6);
    EXPECT_FALSE(QFile::exists(window.recoveryPath()));
}

TEST(Recovery, AProjectKilledWhileSavingStaysWhole) {
    const QTemporaryDir dir;
    const QString project = dir.filePath("busy.tsp");
    std::mt19937 random(7);
    for (int round = 0; round < 8; ++round) {
        auto child = startChild("save:" + project);
        ASSERT_TRUE(waitForLines(*child, "saved", 1 + int(random() % 3)));
        QThread::usleep(random() % 20000);
        killHard(*child);
        const ProjectLoad loaded = readProject(project);
        ASSERT_TRUE(loaded.document) << "round " << round << ": " << qPrintable(loaded.error);
        EXPECT_EQ(loaded.document->cols, 30);
    }
}

TEST(Recovery, WhatTheProgramKeepsUnderHomeIsPrivate) {
    const mode_t old = ::umask(0022);
    CollageSession session;
    session.create(400, 300);
    {
        DocumentFile file(session, {});
        session.record("Grid", [&] { session.setGridSize(2, 2); });
        file.writeRecovery();
        const QString folder = QFileInfo(file.recoveryPath()).absolutePath();
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(file.recoveryPath()), 0600u);
        EXPECT_EQ(modeOf(recoveryLockPath(file.recoveryPath())), 0600u);
        // A folder left 0755 by an earlier version is made private again.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        orphanedRecoveryCopies();
        EXPECT_EQ(modeOf(folder), 0700u);
    }
    const QString log = qEnvironmentVariable("TESSALY_LOG");
    QFile::remove(log);
    LineLog::write("a line naming /home/someone/holiday.jpg");
    EXPECT_EQ(modeOf(log), 0600u);

    QSettings().setValue("RecentDocuments", QStringList{"/home/someone/holiday.tsp"});
    keepUserFilesPrivate();
    EXPECT_EQ(modeOf(QSettings().fileName()), 0600u);

    // Folders made for the program's files are the user's alone, parents included.
    const QTemporaryDir dir;
    ASSERT_TRUE(makePrivateFolder(dir.filePath("a/b/c")));
    EXPECT_EQ(modeOf(dir.filePath("a")), 0700u);
    EXPECT_EQ(modeOf(dir.filePath("a/b/c")), 0700u);
    ::umask(old);
}
