// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tessaly {

// The program's own drags carry their photos in a private format: a file name on Linux may
// hold any character but "/" and NUL, so no separator inside a text can be trusted.
inline constexpr char kPhotoDragMime[] = "application/x-tessaly-photo-drag";

struct PhotoDrag {
    std::optional<int> sourceCell; // the cell a swap drag comes from; none: photos from the library
    QStringList paths;
};

// The drag's data: the private format, and the files as a URI list for other programs.
std::unique_ptr<QMimeData> makePhotoDragData(const PhotoDrag& drag);
// The program's own drag, or nothing when the data is not one (or is damaged).
std::optional<PhotoDrag> readPhotoDrag(const QMimeData& data);

// Whether a file named by another program may become a photo of the collage: an absolute
// path to a readable regular file (links followed) with a photo's extension.
bool isDroppablePhotoFile(const QString& path);

// The photo files of a drag from another program, in its order: a `text/uri-list` is read as
// a list of files (local ones only), otherwise plain text is taken as one path at most. Only
// droppable photo files are kept. The program's own drags give nothing here (see readPhotoDrag).
QStringList foreignDropFiles(const QMimeData& data);
// The files of a file manager's drop that foreignDropFiles leaves out because they are not
// photos Tessaly opens (regular files only), so that the drop can name them.
QStringList foreignDropRefused(const QMimeData& data);

// The picture that follows the pointer during a photo drag: the first photo fitted into
// 50 x 50, see-through at 183/255, with the count in red on blue when it is 2 or more. The hot
// spot puts the picture's lower-right corner 2 pixels above and left of the pointer.
struct DragPixmap {
    QPixmap pixmap;
    QPoint hotSpot;
};
DragPixmap photoDragPixmap(const QString& path, int count);

// The same picture as an image, from a photo already decoded small (`photoSize` is the size of
// the whole photo; an invalid size draws the white square alone).
QImage photoDragImage(const QImage& picture, QSize photoSize, int count);
// The picture's size for a photo of `photoSize`: 50 on the longer side, the other side cut down.
QSize dragThumbnailSize(QSize photoSize);

} // namespace tessaly
