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
// session's thread; in the immediate mode (tessaly-cli) `find` works it out at once.
class FocusSource : public QObject {
    Q_OBJECT
public:
    enum class Mode { Background, Immediate };
    using Analyser = std::function<PhotoFocus(const QImage&)>;

    explicit FocusSource(Mode mode, FocusCache cache = FocusCache(), Analyser analyser = {},
                         QObject* parent = nullptr);
    ~FocusSource() override;

    // The photo's focus when known (immediate: always, unless the photo cannot be read); in the
    // background mode an unknown photo is queued, `working` being its working copy if loaded.
    std::optional<PhotoFocus> find(const QString& path, const QImage& working = {});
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
