// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/focus_cache.h"

#include "io/private_files.h"
#include "io/thumbnail_cache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace tessaly {

namespace {

// Bumped whenever the analysis changes what it finds, so older entries are looked at again.
constexpr auto kHeader = "tessaly-focus 1";
// Entries larger than 64 KiB are treated as misses without being read, so a damaged or foreign
// file in the folder costs little.
constexpr qint64 kMaxEntryBytes = 64 * 1024;

// The photo's byte size and modification time in milliseconds, joined by a space. find compares
// this text exactly, so a change to either one makes the entry stale.
QString stampOf(const QFileInfo& photo) {
    return QStringLiteral("%1 %2").arg(photo.size()).arg(photo.lastModified().toMSecsSinceEpoch());
}

// Nine significant digits in 'g' form keep a fraction close enough that readBox gets back nearly
// the same box.
QString boxText(const QRectF& r) {
    return QStringLiteral("%1 %2 %3 %4")
        .arg(r.x(), 0, 'g', 9)
        .arg(r.y(), 0, 'g', 9)
        .arg(r.width(), 0, 'g', 9)
        .arg(r.height(), 0, 'g', 9);
}

// Expects a tag and four numbers. Each number must lie within [-1, 2], and width and height must
// not be negative. Any other line rejects the whole entry.
std::optional<QRectF> readBox(const QStringList& fields) {
    if (fields.size() != 5) return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = fields[i + 1].toDouble(&ok);
        if (!ok || v[i] < -1 || v[i] > 2) return std::nullopt;
    }
    if (v[2] < 0 || v[3] < 0) return std::nullopt;
    return QRectF(v[0], v[1], v[2], v[3]);
}

} // namespace

FocusCache::FocusCache(QString root)
    : folder(std::move(root)) {}

QString FocusCache::defaultRoot() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/tessaly/focus");
}

// The entry shares the thumbnail's file name: the last four characters are dropped and ".txt" is
// added, inside this cache's folder.
QString FocusCache::entryOf(const QString& path) const {
    QString name = ThumbnailCache::fileNameOf(path);
    name.chop(4); // ".png"
    return folder + QLatin1Char('/') + name + QStringLiteral(".txt");
}

// Layout: header, URI, stamp, then one "face" or "interest" line each. Any bad or unknown line
// makes the whole entry a miss, never a partial focus. An entry without an interest line leaves
// the interest at PhotoFocus's default.
std::optional<PhotoFocus> FocusCache::find(const QString& path) const {
    if (folder.isEmpty()) return std::nullopt;
    const QFileInfo photo(path);
    if (!photo.isFile()) return std::nullopt;
    QFile f(entryOf(path));
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxEntryBytes) return std::nullopt;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 3 || lines[0] != QLatin1String(kHeader)) return std::nullopt;
    // The URI line ties the entry to this exact path, and the stamp ties it to this version of the
    // photo.
    if (lines[1] != QString::fromLatin1(ThumbnailCache::uriOf(path)) || lines[2] != stampOf(photo))
        return std::nullopt;
    PhotoFocus focus;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char(' '));
        const std::optional<QRectF> box = readBox(fields);
        if (!box) return std::nullopt;
        if (fields[0] == QLatin1String("face"))
            focus.faces.push_back(*box);
        else if (fields[0] == QLatin1String("interest"))
            focus.interest = *box;
        else
            return std::nullopt;
    }
    return focus;
}

// Writes the layout find reads, with faces first and the interest last. An empty folder or a photo
// that is not a file gives false without writing anything.
bool FocusCache::store(const QString& path, const PhotoFocus& focus) const {
    if (folder.isEmpty()) return false;
    const QFileInfo photo(path);
    if (!photo.isFile() || !makePrivateFolder(folder)) return false;
    QString text = QLatin1String(kHeader) + QLatin1Char('\n') +
                   QString::fromLatin1(ThumbnailCache::uriOf(path)) + QLatin1Char('\n') + stampOf(photo) +
                   QLatin1Char('\n');
    for (const QRectF& r : focus.faces)
        text += QStringLiteral("face ") + boxText(r) + QLatin1Char('\n');
    text += QStringLiteral("interest ") + boxText(focus.interest) + QLatin1Char('\n');
    // QSaveFile only replaces the entry on commit, so a concurrent find sees the old entry or the
    // new one, never half of one.
    QSaveFile out(entryOf(path));
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(text.toUtf8());
    return out.commit();
}

} // namespace tessaly
