// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include "model/collage_document.h"
#include "model/result.h"

namespace tessaly {

// The project format this program writes and the newest it reads.
inline constexpr int kProjectFormatVersion = 2;
inline constexpr const char* kProjectFormatName = "tessaly-project";
inline constexpr const char* kProjectSuffix = "tsp";
// Bounds that keep a hostile or damaged file from costing memory without limit.
inline constexpr qint64 kMaxProjectBytes = 32 * 1024 * 1024;
inline constexpr int kMaxProjectCells = 10000;   // per style; a 100 x 100 grid
inline constexpr int kMaxProjectCaptions = 1000; // per style
inline constexpr int kMaxFreeCells = 100;        // as many as the editor's Free style holds
inline constexpr int kMaxCaptionLength = 100000;
inline constexpr double kMaxProjectCoordinate = 1e6;

// What reading a project gives: a whole document, or a message and nothing.
struct ProjectLoad {
    std::optional<CollageDocument> document;
    QString error;
    // Photos (and the page's picture) not found where the project says; their cells stay
    // blank but keep the path.
    QStringList missingPhotos;
    // A recovery copy: the project whose unsaved changes it holds (empty: none, or never saved).
    QString recoveryOf;
};

// The document as the project's JSON. Photos are written by absolute path and by the path
// relative to the folder of `projectPath`.
// A recovery copy also names the project it holds unsaved changes of (`recoveryOf`).
QByteArray projectJson(const CollageDocument& doc, const QString& projectPath,
                       const QString& recoveryOf = {});

// Parses and checks a whole project; photo paths are resolved (absolute first, then relative
// to the project's folder) but nothing is decoded.
ProjectLoad parseProject(const QByteArray& json, const QString& projectPath);

// What reading a project does with its photos: decodes their working copies, or reads only
// their headers, leaving each cell a stand-in of its working copy's size until it is decoded.
enum class PhotoLoading { Decode, HeadersOnly };

// Reads a project file, checks it completely, then loads the photos as `photos` says.
ProjectLoad readProject(const QString& path, PhotoLoading photos = PhotoLoading::Decode);

// Decodes the working copies of every cell's photo (each distinct file once, in parallel);
// answers the paths that could not be read.
QStringList loadProjectPhotos(CollageDocument& doc);
// Reads only the headers of every cell's photo: a readable one gets a stand-in
// (headerOnlyStandIn) and the size of its working copy to be; answers the unreadable paths.
QStringList placeProjectPhotosLater(CollageDocument& doc);

// Writes the project atomically: an existing file is replaced only by a complete new one.
Result writeProject(const CollageDocument& doc, const QString& path, const QString& recoveryOf = {});

// Points every photo whose file name matches one in `folder` there; answers how many moved.
int relinkPhotos(CollageDocument& doc, const QStringList& missing, const QString& folder);

} // namespace tessaly
