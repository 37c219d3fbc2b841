#pragma once

#include <QMimeData>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tessaly {

// The program's own drags carry their photos in a private format: a file name on Linux may
// hold any character but "/" and NUL, so no separator inside a text can be trusted.
inline constexpr char kPhotoDragMime[] = "application/x-tessaly-photo-drag";

struct PhotoDrag {
    int sourceCell = -1; // the cell a swap drag comes from; -1 for photos from the library
    QStringList paths;
};

// The drag's data: the private format, and the files as a URI list for other programs.
std::unique_ptr<QMimeData> makePhotoDragData(const PhotoDrag& drag);
// The program's own drag, or nothing when the data is not one (or is damaged).
std::optional<PhotoDrag> readPhotoDrag(const QMimeData& data);

} // namespace tessaly
