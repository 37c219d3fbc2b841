// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "analysis/focus_cache.h"
#include "model/photo_focus.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <mutex>
#include <optional>

namespace tessaly {

// Where the session learns what each photo's crop should keep. A photo is looked at once: the
// answer is remembered here and kept in the focus cache on disk. In the background mode (the
// editor) the work runs on worker threads and each answer arrives through `arrived` on the
// session's thread; in the immediate mode (tessaly-cli) `find` works it out at once; in the
// known mode `find` gives only what is remembered or cached, the rest being looked at when the
// page decodes the photos (fromPhoto).
class FocusSource : public QObject {
    Q_OBJECT
public:
    enum class Mode { Background, Immediate, Known };
    using Analyser = std::function<PhotoFocus(const QImage&)>;

    explicit FocusSource(Mode mode, FocusCache cache = FocusCache(), Analyser analyser = {},
                         QObject* parent = nullptr);
    ~FocusSource() override;

    // The photo's focus when known (immediate: always, unless the photo cannot be read); in the
    // background mode an unknown photo is queued, `working` being its working copy if loaded.
    std::optional<PhotoFocus> find(const QString& path, const QImage& working = {});
    // The photo's focus from its picture decoded whole at any size (at least the size a look
    // takes, else the photo is decoded again small): remembered, cached, or worked out from a
    // copy reduced as a look at the file would decode it. Safe from several threads at once.
    PhotoFocus fromPhoto(const QString& path, const QImage& whole);
    // Works out the focus of several photos at once on every core (immediate mode).
    void prepare(const QStringList& paths);
    // Blocks until the queued work is done (tests, shutdown).
    void waitForIdle();
    // How many photos were analysed rather than found in a cache.
    int analysedCount() const;

signals:
    void arrived(const QString& path, const tessaly::PhotoFocus& focus);

private:
    PhotoFocus work(const QString& path, const QImage& working);
    std::optional<PhotoFocus> remembered(const QString& path) const;
    void remember(const QString& path, const PhotoFocus& focus);

    Mode mode;
    FocusCache cache;
    Analyser analyser;
    mutable std::mutex lock;
    QHash<QString, std::pair<QString, PhotoFocus>> known; // path -> (file stamp, focus)
    QSet<QString> queued;
    int analysed = 0;
    QThreadPool pool;
};

} // namespace tessaly
