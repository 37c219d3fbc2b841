#pragma once

#include <QDialog>
#include <QString>

#include <functional>

namespace tessaly {

class Canvas;

// The first free name of the form base(n).ext, from n = 1, when `path` is taken.
QString autoRename(const QString& path);

// What "Save as image" asks of the user; the editor shows dialogs, tests answer directly.
struct SaveAsImageDialogs {
    std::function<QString()> choosePath;                 // empty: cancelled
    std::function<bool(const QString&)> replaceExisting; // true: overwrite, false: rename
    std::function<void(const QString&)> saved;           // the "Save Success !" dialog
    std::function<void(const QString&)> failed;          // why nothing was written
    std::function<void(const std::function<void()>&)> busy;
};

// Runs the whole command: path, existing-file question, full-size render and write, and the
// success dialog or a failure message. Returns the path written, or empty.
QString saveAsImage(Canvas& canvas, const SaveAsImageDialogs& dialogs);

// "Save Success !": open the image, open its folder, or close.
class SaveSuccessDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaveSuccessDialog(const QString& savedPath, QWidget* parent = nullptr);
    QString savedPath;
};

} // namespace tessaly
