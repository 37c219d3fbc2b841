// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

#include "output/save_as_image.h"
#include "shell/document_file.h"

class QFileDialog;
class QWidget;

namespace tessaly {

// The window's dialogs for a project: save question, open and save paths, messages, missing
// photos, recovery copies.
ProjectDialogs projectDialogs(QWidget* parent);

// The dialogs of "Save as Image"; the proposed name is the project's (`projectPath`), or a plain
// word for a collage not saved yet.
SaveAsImageDialogs saveAsImageDialogs(QWidget* parent, const std::function<QString()>& projectPath);

// Opens a file dialog in the folder last used for its kind of file, at the size the user last
// gave it (a roomy one with a readable name column the first time), and remembers folder, size
// and columns for the next time. `proposedName` fills in the name of a file to save.
bool runRememberedDialog(QFileDialog& dialog, const QString& name, const QString& proposedName = {});

} // namespace tessaly
