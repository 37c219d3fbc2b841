// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/photo_problem.h"

#include "io/image_header.h"
#include "io/image_io.h"
#include "io/native_path.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace tessaly {

namespace {

// Only the last path component is shown, passed through displayPath, so a message names the file
// without its folder.
QString nameOf(const QString& path) {
    return displayPath(QFileInfo(path).fileName());
}

} // namespace

// An empty path is a cell with no photo, so it never counts as missing; a file that exists but
// cannot be read is not missing either.
bool photoIsMissing(const QString& path) {
    return !path.isEmpty() && !QFileInfo::exists(path);
}

// The checks run from cheapest to costliest (existence and kind, extension, permission, size,
// header, decoder) and the first that fails gives the reason, so each later step can rely on the
// earlier ones, e.g. the header is read only from a non-empty regular file that opened.
QString photoProblem(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QCoreApplication::translate("PhotoProblem", "the file was not found");
    if (!info.isFile()) return QCoreApplication::translate("PhotoProblem", "it is not a regular file");
    // The extension comes before permission, so an unreadable file of a kind Tessaly does not open
    // is reported as the wrong kind.
    if (!isAcceptedPhoto(path))
        return QCoreApplication::translate("PhotoProblem", "Tessaly cannot open this kind of file");
    if (!info.isReadable())
        return QCoreApplication::translate("PhotoProblem", "you do not have permission to read it");
    if (info.size() == 0) return QCoreApplication::translate("PhotoProblem", "the file is empty");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("PhotoProblem", "the file could not be opened");
    const ImageHeader header = readImageHeader(file);
    if (header.damaged || header.kind == ImageKind::Unknown)
        return QCoreApplication::translate("PhotoProblem", "the file is damaged or is not a photo");
    PhotoDecoder decoder(path);
    if (!decoder.uprightSize().isValid())
        return QCoreApplication::translate("PhotoProblem", "the file is damaged or is not a photo");
    // A photo with a sound header and size can still be refused, here for the memory its decoding
    // would take.
    if (!decodeCostAllowed(decoder.memoryCost()))
        return QCoreApplication::translate("PhotoProblem", "the photo is too large to open");
    // Every check passed, so decoding itself is what failed.
    return QCoreApplication::translate("PhotoProblem",
                                       "the photo could not be decoded; the file may be damaged");
}

// Empty gives an empty string; one photo gets its name and reason; more get the count and at most
// three names. For five paths: "5 photos could not be used: a.jpg, b.jpg, c.jpg, ….".
QString unreadablePhotosSummary(const QStringList& paths) {
    if (paths.isEmpty()) return {};
    if (paths.size() == 1)
        return QCoreApplication::translate("PhotoProblem", "Could not use \u201C%1\u201D: %2.")
            .arg(nameOf(paths.front()), photoProblem(paths.front()));
    QStringList names;
    for (const QString& p : paths.mid(0, 3))
        names.push_back(nameOf(p));
    if (paths.size() > 3) names.push_back(QStringLiteral("\u2026"));
    // Two or more: the plural is certain, without a translation file to choose it.
    return QCoreApplication::translate("PhotoProblem", "%1 photos could not be used: %2.")
        .arg(paths.size())
        .arg(names.join(QStringLiteral(", ")));
}

// Each line runs photoProblem again, so every file is checked anew at the time of the call, with
// its full displayed path.
QStringList unreadablePhotosDetails(const QStringList& paths) {
    QStringList lines;
    for (const QString& p : paths)
        lines.push_back(QStringLiteral("%1 \u2014 %2").arg(displayPath(p), photoProblem(p)));
    return lines;
}

} // namespace tessaly
