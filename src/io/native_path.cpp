// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/native_path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

namespace {

// A kept byte is stored as U+DC00 + byte. Only bytes 0x80–0xFF are ever kept, since ASCII is
// always valid, so the range used is U+DC80–U+DCFF.
constexpr char16_t kKeptByteBase = 0xDC00;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at bytes[i], or 0 when it is not one (overlong forms,
// encoded surrogates and values past U+10FFFF are not valid).
int validSequenceLength(const QByteArray& bytes, qsizetype i) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const qsizetype left = bytes.size() - i;
    const unsigned char c = at(i);
    if (c < 0x80) return 1;
    // Leads C0 and C1 could only start overlong two-byte forms, so two-byte leads begin at C2.
    // Stray continuation bytes and leads F5–FF fall through to the final 0.
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && isContinuation(at(i + 1)) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !isContinuation(at(i + 1)) || !isContinuation(at(i + 2))) return 0;
        if (c == 0xE0 && at(i + 1) < 0xA0) return 0;  // overlong
        if (c == 0xED && at(i + 1) >= 0xA0) return 0; // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !isContinuation(at(i + 1)) || !isContinuation(at(i + 2)) ||
            !isContinuation(at(i + 3)))
            return 0;
        if (c == 0xF0 && at(i + 1) < 0x90) return 0;  // overlong
        if (c == 0xF4 && at(i + 1) >= 0x90) return 0; // past U+10FFFF
        return 4;
    }
    return 0;
}

// A kept byte is a low surrogate in its range with no high surrogate before it (a pair is
// an ordinary character past U+FFFF).
bool isKeptByte(const QString& s, qsizetype i) {
    const char16_t u = s[i].unicode();
    // The high-surrogate check stops the low half of a real pair from being taken for a kept byte.
    // For example, U+10080 is encoded as D800 DC80.
    return u >= kKeptByteBase + 0x80 && u <= kKeptByteBase + 0xFF && (i == 0 || !s[i - 1].isHighSurrogate());
}

bool hasKeptBytes(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i)
        if (isKeptByte(s, i)) return true;
    return false;
}

} // namespace

QString pathFromNative(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        // `run` advances over the longest stretch of valid sequences starting at i. Qt converts
        // that stretch in one piece, so valid names come out exactly as Qt would make them.
        qsizetype run = i;
        while (run < bytes.size()) {
            const int n = validSequenceLength(bytes, run);
            if (n == 0) break;
            run += n;
        }
        out += QString::fromUtf8(bytes.constData() + i, run - i);
        if (run < bytes.size()) {
            // The first invalid byte becomes one kept character, and scanning resumes after it.
            // Latin-1 "caf\xE9" becomes "caf" followed by U+DCE9, because E9 needs three bytes and
            // only one is left.
            out += QChar(char16_t(kKeptByteBase + static_cast<unsigned char>(bytes[run])));
            ++run;
        }
        i = run;
    }
    return out;
}

QByteArray nativePath(const QString& path) {
    // Without kept bytes, plain UTF-8 encoding already gives the original bytes.
    if (!hasKeptBytes(path)) return path.toUtf8();
    QByteArray out;
    qsizetype start = 0;
    // The loop runs one step past the end so the stretch after the last kept byte is flushed.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isKeptByte(path, i)) continue;
        out += QStringView(path).mid(start, i - start).toUtf8();
        // The kept character turns back into its single raw byte, 0x80–0xFF.
        if (i < path.size()) out += char(path[i].unicode() - kKeptByteBase);
        start = i + 1;
    }
    return out;
}

QString displayPath(const QString& path) {
    QString out;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (isKeptByte(path, i))
            out += QStringLiteral("\\x%1").arg(path[i].unicode() - kKeptByteBase, 2, 16, QLatin1Char('0'));
        else
            out += path[i];
    }
    return out;
}

std::unique_ptr<QFile> openRegularFile(const QString& path, QString* why) {
    const auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return nullptr;
    };
    if (path.isEmpty()) return fail(QStringLiteral("No file name."));
    const QByteArray native = nativePath(path);
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused just below.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // The reason is the system's text for the errno that open set.
    if (fd < 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    // fstat checks the descriptor just opened, so the test applies to the very file that will be
    // read. `st` starts zeroed, so if fstat fails the mode is 0 and the message is "not a regular
    // file".
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? QStringLiteral("It is a folder.")
                                        : QStringLiteral("It is not a regular file."));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Non-blocking mode is cleared once the file is known to be regular, so later reads block
    // normally.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    // AutoCloseHandle gives ownership of fd to the QFile; only when that open fails is fd closed
    // here.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file->errorString());
    }
    return file;
}

bool isFolder(const QString& path) {
    struct stat st {};
    return ::stat(nativePath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<QStringList> regularFilesIn(const QString& dir) {
    const QByteArray native = nativePath(dir);
    DIR* d = ::opendir(native.constData());
    if (!d) return std::nullopt;
    std::vector<QByteArray> names;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        // This also skips "." and "..".
        if (name.startsWith('.')) continue; // hidden, as a file manager shows the folder
        struct stat st {};
        // Links are followed: a link to a photo is a photo.
        if (::fstatat(::dirfd(d), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    ::closedir(d);
    // Names are sorted as raw bytes before conversion, which gives the byte order the header
    // promises.
    std::sort(names.begin(), names.end());
    QStringList out;
    for (const QByteArray& n : names)
        out.push_back(pathFromNative(n));
    return out;
}

} // namespace tessaly
