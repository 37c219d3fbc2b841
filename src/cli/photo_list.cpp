// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/photo_list.h"

#include "cli/photo_date.h"
#include "io/image_io.h"
#include "io/native_path.h"

#include <QDir>
#include <QRandomGenerator>

#include <algorithm>
#include <random>
#include <set>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

namespace tessaly {

namespace {

// Bounds what a list can make the program hold: a list is paths, not photos.
constexpr qint64 kMaxListBytes = qint64(64) << 20;

// Filled by entriesOf and read once by walkFolder. The files become photo candidates. The folders
// are counted and, with recursion, walked in turn.
struct FolderEntries {
    QStringList files, folders;
};

// Regular files and folders in `dir` (links followed), hidden entries skipped, in natural order.
std::optional<FolderEntries> entriesOf(const QString& dir) {
    // The folder is opened through its native path form. A folder that cannot be opened answers
    // nothing, and walkFolder then skips it as if it were empty.
    DIR* d = ::opendir(nativePath(dir).constData());
    if (!d) return std::nullopt;
    FolderEntries out;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        // Skips ".", ".." and every other dot-named entry, so the walk never climbs back into the
        // same folder or its parent through those names.
        if (name.startsWith('.')) continue;
        struct stat st {};
        // With flags 0, fstatat follows symbolic links, so a link to a file counts as a file and a
        // link to a folder as a folder. An entry that has vanished, or whose link is broken, fails
        // here and is skipped. Entries that are neither files nor folders land in no list.
        if (::fstatat(::dirfd(d), e->d_name, &st, 0) != 0) continue;
        const QString path = QDir(dir).filePath(pathFromNative(name));
        if (S_ISREG(st.st_mode)) out.files.push_back(path);
        if (S_ISDIR(st.st_mode)) out.folders.push_back(path);
    }
    ::closedir(d);
    // readdir gives no particular order, so both lists are sorted to make the walk's output depend
    // only on the names.
    std::sort(out.files.begin(), out.files.end(), naturalLess);
    std::sort(out.folders.begin(), out.folders.end(), naturalLess);
    return out;
}

// The photos of `dir`, then of its subfolders in natural order when `recursive`; a folder
// reached again through a link is walked once.
void walkFolder(const QString& dir, bool recursive, std::set<std::pair<dev_t, ino_t>>& seen,
                QStringList& photos, int& subfolders) {
    struct stat st {};
    // The device and inode pair identifies the folder itself, whatever path reached it; stat
    // resolves a link to its target first. A second insert of the same pair fails, so a link loop,
    // or a folder linked from two places, is walked once.
    if (::stat(nativePath(dir).constData(), &st) != 0 || !seen.insert({st.st_dev, st.st_ino}).second) return;
    const std::optional<FolderEntries> entries = entriesOf(dir);
    if (!entries) return;
    for (const QString& f : entries->files)
        if (isAcceptedPhoto(f)) photos.push_back(f);
    // Counts the direct subfolders of every walked folder, even without recursion, so
    // collectPhotos can point to --recursive when a folder holds only subfolders.
    subfolders += int(entries->folders.size());
    if (!recursive) return;
    // Depth first: a folder's own photos come before those of its subfolders, and each subfolder
    // is finished before the next begins.
    for (const QString& sub : entries->folders)
        walkFolder(sub, true, seen, photos, subfolders);
}

// Answers the bytes of a list named "-" (standard input) or a file path. On failure it sets *error
// and answers nothing. The 64 MB cap holds for both sources.
std::optional<QByteArray> readList(const QString& name, QIODevice* standardInput, QString* error) {
    if (name == QLatin1String("-")) {
        if (!standardInput || !standardInput->isReadable()) {
            *error = QStringLiteral("standard input cannot be read");
            return std::nullopt;
        }
        // In pieces until the end: a pipe gives what it has, and nothing is set aside up front.
        QByteArray bytes;
        // read answers an empty array at the end of input, which ends the loop. Checking after
        // each 64 KiB piece means at most one piece past the cap is held before giving up.
        for (QByteArray piece; !(piece = standardInput->read(1 << 16)).isEmpty();) {
            bytes += piece;
            if (bytes.size() > kMaxListBytes) {
                *error = QStringLiteral("the list on standard input is larger than 64 MB");
                return std::nullopt;
            }
        }
        return bytes;
    }
    QString why;
    const std::unique_ptr<QFile> file = openRegularFile(name, &why);
    if (!file) {
        *error = QStringLiteral("cannot read the list \"%1\": %2").arg(displayPath(name), why);
        return std::nullopt;
    }
    // The size is checked before reading, so an oversized file is never loaded.
    if (file->size() > kMaxListBytes) {
        *error = QStringLiteral("the list \"%1\" is larger than 64 MB").arg(displayPath(name));
        return std::nullopt;
    }
    return file->readAll();
}

// Sorts in place. Any other --sort value leaves the photos in the order they were named and found.
void sortPhotos(QStringList& photos, const CliOptions& o) {
    if (o.sort == QLatin1String("name")) {
        std::stable_sort(photos.begin(), photos.end(), [](const QString& a, const QString& b) {
            // The file name, the part after the last '/', decides first, so "x/img2.jpg" comes
            // before "a/img10.jpg". When the names are equal, the whole path decides, so "a/1.jpg"
            // comes before "b/1.jpg".
            const QString na = a.section(QLatin1Char('/'), -1), nb = b.section(QLatin1Char('/'), -1);
            return naturalLess(na, nb) || (!naturalLess(nb, na) && naturalLess(a, b));
        });
    } else if (o.sort == QLatin1String("date")) {
        // Each photo's date is read once here rather than on every comparison.
        std::vector<std::pair<QDateTime, QString>> dated;
        for (const QString& p : photos)
            dated.emplace_back(photoDate(p), p);
        // Photos of no known date go last, in the order given.
        std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) {
            // A known date comes before an unknown one. Two unknown dates compare as equal, so
            // stable_sort keeps their order.
            if (a.first.isValid() != b.first.isValid()) return a.first.isValid();
            return a.first.isValid() && a.first < b.first;
        });
        for (size_t i = 0; i < dated.size(); ++i)
            photos[qsizetype(i)] = dated[i].second;
    } else if (o.sort == QLatin1String("random")) {
        // A given seed repeats the same shuffle. Without one, a fresh seed is drawn from the
        // global generator.
        std::mt19937 generator(o.seed.value_or(QRandomGenerator::global()->generate()));
        std::shuffle(photos.begin(), photos.end(), generator);
    }
}

} // namespace

// Walks both strings together. A run of digits on both sides is compared as a number; any other
// character is compared singly with case folded. Example, "img2" against "img10": "img" matches,
// then the runs "2" and "10" have lengths 1 and 2, so img2 comes first.
bool naturalLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Compared as numbers of any length: leading zeros dropped, then longer is larger.
            QStringView na = QStringView(a).mid(i, ei - i), nb = QStringView(b).mid(j, ej - j);
            // Leading zeros are stripped but one digit is kept, so "000" becomes "0". "007" and
            // "7" then compare equal, and the walk goes on past them.
            while (na.size() > 1 && na[0] == QLatin1Char('0'))
                na = na.mid(1);
            while (nb.size() > 1 && nb[0] == QLatin1Char('0'))
                nb = nb.mid(1);
            if (na.size() != nb.size()) return na.size() < nb.size();
            // Runs of the same length compare character by character, which for ASCII digits is
            // numeric order.
            if (const int c = na.compare(nb); c != 0) return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb) return ca < cb;
        ++i;
        ++j;
    }
    // When one string runs out, the one with less left over is smaller, so "img" comes before
    // "img1".
    if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
    return a < b; // a stable order for names that differ only in case or zeros
}

// Splits on NUL or newline; only in newline mode is a trailing '\r' dropped, so CRLF lists work.
// Empty pieces from blank lines or a final newline are skipped: "a.jpg\r\nb.jpg\r\n" gives "a.jpg"
// and "b.jpg".
QStringList splitPathList(const QByteArray& bytes, bool nullSeparated) {
    QStringList out;
    for (QByteArray line : bytes.split(nullSeparated ? '\0' : '\n')) {
        if (!nullSeparated && line.endsWith('\r')) line.chop(1);
        if (!line.isEmpty()) out.push_back(pathFromNative(line));
    }
    return out;
}

// Photo arguments are expanded in order, then the folders follow in order, and a single sort runs
// over all of them at the end.
PhotoListing collectPhotos(const CliOptions& o, QIODevice* standardInput) {
    PhotoListing listing;
    bool stdinRead = false;
    for (qsizetype i = 0; i < o.photos.size(); ++i) {
        const QString& arg = o.photos[i];
        // From index literalFrom on, when it is 0 or more, every argument is a plain path even if
        // it is "-" or starts with '@'.
        const bool literal = o.literalFrom >= 0 && i >= o.literalFrom;
        const bool isList = !literal && (arg == QLatin1String("-") || arg.startsWith(QLatin1Char('@')));
        if (!isList) {
            listing.photos.push_back(arg);
            continue;
        }
        // "@-" also names standard input, since the name after the '@' is "-".
        const QString name = arg == QLatin1String("-") ? arg : arg.mid(1);
        if (name == QLatin1String("-")) {
            // The first read takes standard input to its end, so a second list from it is refused
            // as an error.
            if (stdinRead) {
                listing.error = QStringLiteral("standard input can be read as a list only once");
                return listing;
            }
            stdinRead = true;
        }
        const std::optional<QByteArray> bytes = readList(name, standardInput, &listing.error);
        // readList has already set the error. The photos gathered so far are returned along with
        // it.
        if (!bytes) return listing;
        listing.photos += splitPathList(*bytes, o.nullSeparated);
    }
    for (const QString& dir : o.folders) {
        if (!isFolder(dir)) {
            listing.error = QStringLiteral("\"%1\" is not a folder").arg(displayPath(dir));
            return listing;
        }
        // Each --folder argument gets a fresh seen set, so two arguments naming the same folder
        // both add its photos.
        std::set<std::pair<dev_t, ino_t>> seen;
        QStringList photos;
        int subfolders = 0;
        walkFolder(dir, o.recursive, seen, photos, subfolders);
        // An empty folder gives only a warning; the listing goes on.
        if (photos.isEmpty())
            listing.warnings.push_back(
                subfolders > 0 && !o.recursive
                    ? QStringLiteral("the folder \"%1\" holds no photo, only subfolders (--recursive takes "
                                     "theirs)")
                          .arg(displayPath(dir))
                    : QStringLiteral("the folder \"%1\" holds no photo").arg(displayPath(dir)));
        listing.photos += photos;
    }
    // Sorting after all the sources are gathered mixes photos from lists and from folders under
    // one order.
    sortPhotos(listing.photos, o);
    return listing;
}

} // namespace tessaly
