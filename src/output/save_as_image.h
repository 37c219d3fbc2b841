// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <QFuture>
#include <QSize>

#include <atomic>
#include <functional>
#include <memory>

#include "io/image_format.h"
#include "model/result.h"

namespace tessaly {

class CollageSession;
struct CollageDocument;

// The first free name of the form base(n).ext, from n = 1, when `path` is taken.
QString autoRename(const QString& path);

// What "Save as image" asks of the user; the editor shows dialogs, tests answer directly.
struct SaveAsImageDialogs {
    std::function<QString()> choosePath;                 // empty: cancelled
    std::function<bool(const QString&)> replaceExisting; // true: overwrite, false: rename
    std::function<void(const QString&)> saved;           // the "Image Saved" message
    std::function<void(const QString&)> failed;          // why nothing was written
    // The window the export's progress dialog belongs to; it shows only when the export takes
    // longer than half a second, and its Cancel stops the export.
    QWidget* parent = nullptr;
};

// The page of a copy of `doc` rendered and written on a worker thread. Setting `cancel` stops
// it: nothing is written and an existing file is left as it was. `done` and `total` follow
// the cells drawn.
struct BackgroundExport {
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> done = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> total = std::make_shared<std::atomic<int>>(0);
    QFuture<Result> result;
};
BackgroundExport startExport(const CollageDocument& doc, QSize page, const QString& path, ImageFormat format,
                             BackgroundExport job = {});

// Runs the whole command: path, existing-file question, full-size render and write, and the
// success dialog or a failure message. Returns the path written, or empty.
QString saveAsImage(CollageSession& session, const SaveAsImageDialogs& dialogs);

// "Image Saved": where the image is, with buttons to open it or its folder.
class SaveSuccessDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaveSuccessDialog(const QString& savedPath, QWidget* parent = nullptr);
    QString savedPath;
};

} // namespace tessaly
