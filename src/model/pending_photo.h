// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace tessaly {

// A photo waiting to be put into a cell; it carries the shared working copy so that moving
// a photo between styles never reloads it.
struct PendingPhoto {
    QString path;
    QImage image;
    int imageWidth = 0;
    int imageHeight = 0;
};

} // namespace tessaly
