// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/photo_focus.h"

#include <QString>

#include <optional>

namespace tessaly {

// Photos' focus kept on disk beside the desktop's thumbnails ($XDG_CACHE_HOME/tessaly/focus), one
// small text file per photo named like its thumbnail and valid while the photo's size and
// modification time match, so a photo is looked at once. Safe from several threads at once.
class FocusCache {
public:
    // `root` is the cache folder itself; an empty root turns the cache off.
    explicit FocusCache(QString root = defaultRoot());
    static QString defaultRoot();

    std::optional<PhotoFocus> find(const QString& path) const;
    // Atomic and private to the user; false when it could not be written.
    bool store(const QString& path, const PhotoFocus& focus) const;

    QString root() const { return folder; }

private:
    QString entryOf(const QString& path) const;
    QString folder;
};

} // namespace tessaly
