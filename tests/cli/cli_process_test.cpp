// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_run.h"
#include "support/hostile_files.h"
#include "support/test_photos.h"

#include <QDir>
#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The test process's environment, copied for the child apart from TESSALY_DEBUG.
extern char** environ;

using namespace tessaly;
using namespace tessaly::test;

namespace {

struct Finished {
    int code = -1; // exit code; -1 when it did not exit by itself
    QByteArray err;
    // Peak resident memory of the child, in bytes.
    qint64 peakBytes = 0;
};

// Runs the real program with arguments as raw bytes (as a shell passes them), its error
// stream captured, TESSALY_DEBUG unset, and optionally a cap on the size of files it writes
// (a full disk as the program sees it: writes past the cap fail). A run that does not end
// after a generous while is killed and counts as not exited.
Finished runProgram(const QTemporaryDir& dir, const std::vector<QByteArray>& args, rlim_t fileSizeCap = 0) {
    const QByteArray errPath = QFile::encodeName(dir.filePath("stderr.txt"));
    std::vector<QByteArray> env;
    for (char** e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith("TESSALY_DEBUG=")) env.emplace_back(*e);
    // Arguments go to execve as raw bytes, so names that are not valid UTF-8 reach the program
    // unchanged. execve takes `char*`, hence the const_cast.
    std::vector<char*> argv{const_cast<char*>(TESSALY_CLI_PATH)};
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    // execve needs null-terminated argument and environment arrays.
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // `env` is not changed after this, so these pointers stay valid through the fork and execve.
    for (QByteArray& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // O_CLOEXEC closes this descriptor on exec, while the copy dup2 makes as stderr does not carry
    // the flag and survives execve.
    const int errFd = ::open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // No error file: returns a default Finished, with code -1.
    if (errFd < 0) return {};

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(errFd, STDERR_FILENO);
        // RLIMIT_FSIZE caps the size of every file the child writes, so writes past it fail as if
        // the disk were full.
        if (fileSizeCap) {
            const rlimit cap{fileSizeCap, fileSizeCap};
            ::setrlimit(RLIMIT_FSIZE, &cap);
            ::signal(SIGXFSZ, SIG_IGN); // the write fails instead of killing the program
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(errFd);
    Finished f;
    int status = 0;
    rusage usage{};
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // wait4 with WNOHANG returns 0 while the child runs. It is polled every 20 ms until the child
    // ends or 120 seconds pass.
    while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Only a normal exit sets the code, so a killed or crashed run keeps -1.
    if (WIFEXITED(status)) f.code = WEXITSTATUS(status);
    // On Linux ru_maxrss is in kilobytes, hence the factor 1024.
    f.peakBytes = qint64(usage.ru_maxrss) * 1024;
    QFile err(QFile::decodeName(errPath));
    if (err.open(QIODevice::ReadOnly)) f.err = err.readAll();
    return f;
}

// The path as file-system bytes, the form runProgram passes as an argument.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Random colours from a fixed seed (7) give the same photo every run; noise compresses poorly,
// which keeps the page large in every format.
QString writeNoisePhoto(const QTemporaryDir& dir, const QString& name) {
    QImage image(400, 400, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

} // namespace

TEST(CliProgram, NamesThatAreNotUtf8AreReadFromArgumentsAndFolders) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("photos"));
    const QByteArray folder = native(dir.filePath("photos"));
    // Neither byte sequence is valid UTF-8 on its own, so these names can only be handled as raw
    // bytes.
    const QByteArray latin1 = folder + "/caf\xe9.png";
    const QByteArray raw = folder + "/\xff\xfe.jpg";
    ASSERT_EQ(
        ::rename(native(writeSolidPhoto(dir, "b.png", {60, 60}, Qt::blue)).constData(), latin1.constData()),
        0);
    ASSERT_EQ(::rename(native(writeSolidPhoto(dir, "r.jpg", {60, 60}, Qt::red)).constData(), raw.constData()),
              0);
    const QString out = dir.filePath("out.png");
    // Two 100 x 100 cells with no margins or spacing on green, so x = 50 and x = 150 are cell
    // centres.
    const std::vector<QByteArray> page{
        "-o",        native(out), "--page",    "200x100", "--rows",       "1",      "--cols", "2",
        "--spacing", "0",         "--margins", "0,0,0,0", "--background", "#00ff00"};

    std::vector<QByteArray> args = page;
    // Given on the command line as raw then latin1, so red is expected left and blue right.
    args.insert(args.end(), {raw, latin1});
    Finished f = runProgram(dir, args);
    ASSERT_EQ(f.code, kExitOk) << f.err.constData();
    EXPECT_FALSE(f.err.contains("warning")) << f.err.constData();
    QImage img(out);
    EXPECT_TRUE(near(img.pixel(50, 50), Qt::red));
    EXPECT_TRUE(near(img.pixel(150, 50), Qt::blue));

    args = page;
    args.insert(args.end(), {"--folder", folder});
    f = runProgram(dir, args);
    ASSERT_EQ(f.code, kExitOk) << f.err.constData();
    EXPECT_FALSE(f.err.contains("warning")) << f.err.constData();
    img = QImage(out);
    // In byte order: "caf\xe9" before "\xff\xfe".
    EXPECT_TRUE(near(img.pixel(50, 50), Qt::blue));
    EXPECT_TRUE(near(img.pixel(150, 50), Qt::red));
    ::unlink(latin1.constData()); // QTemporaryDir cannot name these
    ::unlink(raw.constData());
}

TEST(CliProgram, ImageLibrariesPrintNothingOfTheirOwn) {
    QTemporaryDir dir;
    // Flips bits in one byte of an otherwise valid PNG header.
    QByteArray badCrc = pngDeclaring({40, 30});
    badCrc[33] = char(badCrc[33] ^ 0x5A);
    const QByteArray png = pngDeclaring({64, 64});
    // A PNG cut in half and the first 300 bytes of a JPEG: each makes its library complain
    // mid-decode.
    const QString photos[] = {writeBytes(dir, "crc.png", badCrc),
                              writeBytes(dir, "half.png", png.left(png.size() / 2)),
                              writeBytes(dir, "cut.jpg", jpegDeclaring({64, 64}, false).left(300))};
    const QString out = dir.filePath("out.png");
    // None of them shows: --allow-empty keeps that from being the failure looked at here.
    std::vector<QByteArray> args{"-o",     native(out), "--rows",       "1", "--cols", "3",
                                 "--page", "300x100",   "--allow-empty"};
    for (const QString& p : photos)
        args.push_back(native(p));

    // With -q the error stream must be empty, so nothing a library prints reaches it.
    args.push_back("-q");
    Finished f = runProgram(dir, args);
    EXPECT_EQ(f.code, kExitOk);
    EXPECT_EQ(f.err, QByteArray()) << f.err.constData();

    // Without -q only the program's warnings and progress are allowed, line by line.
    args.pop_back();
    f = runProgram(dir, args);
    EXPECT_EQ(f.code, kExitOk);
    // Our own lines only: a warning per unreadable photo and the progress line.
    for (const QByteArray& line : f.err.split('\n'))
        EXPECT_TRUE(line.isEmpty() || line.startsWith("warning: cannot read") ||
                    line.startsWith("\rdrawing cell"))
            << line.constData();
}

TEST(CliProgram, AFailedWriteIsOneLineThatNamesTheCause) {
    QTemporaryDir dir;
    const QString noise = writeNoisePhoto(dir, "noise.png");
    const QByteArray cause = std::strerror(EFBIG); // what a capped file size gives
    // Each output format must turn a failed write into the same single line.
    for (const char* ext : {"png", "tif", "jpg", "bmp", "gif"}) {
        const QString out = dir.filePath(QStringLiteral("page.%1").arg(ext));
        // A 16 KiB cap, which the 1200 x 1200 noise page is expected to exceed in every format
        // tried.
        const Finished f = runProgram(dir,
                                      {"-q", "-o", native(out), "--page", "1200x1200", "--rows", "1",
                                       "--cols", "1", "--margins", "0,0,0,0", native(noise)},
                                      16 * 1024);
        EXPECT_EQ(f.code, kExitWriteFailed) << ext << f.err.constData();
        // Exactly one newline: the failure takes one line, with nothing else printed.
        EXPECT_EQ(f.err.count('\n'), 1) << ext << f.err.constData();
        EXPECT_TRUE(f.err.startsWith("tessaly-cli: Cannot write")) << ext << f.err.constData();
        EXPECT_TRUE(f.err.contains(cause)) << ext << f.err.constData();
        // The partly written page must not be left under its name.
        EXPECT_FALSE(QFile::exists(out)) << ext;
    }
    // Nothing half-written is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"noise.png", "stderr.txt"}));
}

TEST(CliProgram, PhotosDeclaringHugeSizesAreRefusedQuicklyAndCheaply) {
    QTemporaryDir dir;
    // A JPEG whose header declares 65000 x 65000 pixels.
    const QString huge = writeBytes(dir, "huge.jpg", jpegDeclaring({65000, 65000}, true));
    const QString out = dir.filePath("out.png");
    // The same file used as a photo, as a background image and as a pattern; each role must refuse
    // it.
    const std::vector<QByteArray> roles[] = {
        {native(huge)},
        {"--background-image", native(huge)},
        {"--pattern", native(huge)},
    };
    for (const auto& role : roles) {
        // --allow-empty keeps the refused photo from failing the run, so the exit code is checked
        // for kExitOk.
        std::vector<QByteArray> args{"-o", native(out), "--allow-empty", "--page", "400x300", "--count", "1"};
        args.insert(args.end(), role.begin(), role.end());
        const Finished f = runProgram(dir, args);
        EXPECT_EQ(f.code, kExitOk) << role.front().constData() << f.err.constData();
        EXPECT_TRUE(f.err.contains("cannot read")) << role.front().constData() << f.err.constData();
        // The program itself takes some 25 MB; the decode as it was took 12 GB.
        EXPECT_LT(f.peakBytes, qint64(200) << 20) << role.front().constData();
    }
}
