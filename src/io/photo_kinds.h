// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/image_header.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

// One kind of picture Tessaly reads. The library, drops, --folder, the file dialogs, the
// desktop file's MIME types and the README all follow this one list.
struct PhotoKind {
    ImageKind kind;
    QString name;           // as a file dialog shows it
    QStringList extensions; // lower case, without the dot; the first is the usual one
    QStringList mimeTypes;
    QByteArray qtFormat; // Qt's image plug-in that reads it; empty: a decoder of our own
};

// Every kind this build knows how to read.
const std::vector<PhotoKind>& knownPhotoKinds();
// Those that can be read here: the kinds of our own decoders, and those of Qt's plug-ins that
// are installed.
const std::vector<PhotoKind>& photoKinds();
const PhotoKind* photoKind(ImageKind kind);

// Extensions of the kinds that can be read here, lower case.
QStringList photoExtensions();
// MIME types of every known kind, in the table's order.
QStringList photoMimeTypes();

// Whether the name is a photo's, by its extension in any letter case.
bool isAcceptedPhoto(const QString& path);
// The same, or for a name that is no photo's, whether the file's content is a picture that
// can be read (a drop from a file manager may be named anything).
bool isPhotoFile(const QString& path);
// Whether the name is one of a camera RAW, by extension (TIFF-based RAWs look like TIFF).
bool isRawName(const QString& path);

// Filters for a file dialog: every photo kind at once, then each kind, then every file.
QString photoFileFilter(const QString& allPhotos, const QString& allFiles);

} // namespace tessaly
