// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/file_commands.h"

#include "commands/command_ids.h"
#include "commands/command_names.h"
#include "io/image_io.h"
#include "ribbon/command_table.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_controls.h"
#include "session/collage_session.h"
#include "session/history.h"
#include "session/photo_drag.h"
#include "shell/document_file.h"
#include "shell/frame_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QSlider>
#include <QStyle>

namespace tessaly {

namespace {

// Prefers the desktop theme's icon under the given name; when the theme has none, the window
// style's standard pixmap is used, so the button never ends up without an icon.
QIcon standardIcon(QWidget* w, const char* theme, QStyle::StandardPixmap fallback) {
    const QIcon themed = QIcon::fromTheme(QLatin1String(theme));
    return themed.isNull() ? w->style()->standardIcon(fallback) : themed;
}

} // namespace

// The DocumentFile is created here with the window's project dialogs and is held as a plain
// pointer that the destructor deletes.
FileCommands::FileCommands(QMainWindow& frame, CollageSession& collage, Ribbon& commandRibbon,
                           std::function<void()> refreshStates)
    : window(frame)
    , session(collage)
    , ribbon(commandRibbon)
    , refresh(std::move(refreshStates))
    , file(new DocumentFile(collage, projectDialogs(&frame), &frame)) {}

FileCommands::~FileCommands() {
    delete file;
}

// Each entry pairs an action with an optional enabled test. Undo and Redo ask the session's undo
// stack. Find Missing Photos is enabled only while the project lists missing photos.
void FileCommands::bind(CommandTable& table) {
    QUndoStack& stack = session.history().stack();
    table.add(ID_FILE_NEW, {[this] { file->newDocument(); }});
    table.add(ID_FILE_OPEN, {[this] { file->open(); }});
    table.add(ID_FILE_SAVE, {[this] { file->save(); }});
    table.add(ID_FILE_SAVE_AS, {[this] { file->saveAs(); }});
    // The lambdas hold a reference to the session's stack, so the session's history must outlive
    // the table's entries.
    table.add(ID_EDIT_UNDO, {[&stack] { stack.undo(); }, [&stack] { return stack.canUndo(); }});
    table.add(ID_EDIT_REDO, {[&stack] { stack.redo(); }, [&stack] { return stack.canRedo(); }});
    table.add(ID_FIND_MISSING_PHOTOS,
              {[this] { file->findMissingPhotos(); }, [this] { return !file->missingPhotos().isEmpty(); }});

    // Redo answers to both Ctrl+Shift+Z and Ctrl+Y, in place of whatever shortcuts the ribbon gave
    // it.
    if (QAction* redo = ribbon.commandAction(ID_EDIT_REDO))
        redo->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    const std::pair<int, QIcon> icons[] = {
        {ID_FILE_SAVE, standardIcon(&window, "document-save", QStyle::SP_DialogSaveButton)},
        {ID_EDIT_UNDO, standardIcon(&window, "edit-undo", QStyle::SP_ArrowBack)},
        {ID_EDIT_REDO, standardIcon(&window, "edit-redo", QStyle::SP_ArrowForward)},
    };
    // An icon is set only where the action has none, so an icon the ribbon already gave wins over
    // the theme or style one.
    for (const auto& [id, icon] : icons)
        if (QAction* a = ribbon.commandAction(id); a && a->icon().isNull()) a->setIcon(icon);
    // Any move through the history, or a change to its clean state, renames the Undo and Redo
    // steps and refreshes the ribbon's states. The call just below names them once for the empty
    // history.
    connect(&stack, &QUndoStack::indexChanged, this, &FileCommands::nameSteps);
    connect(&stack, &QUndoStack::cleanChanged, this, &FileCommands::nameSteps);
    nameSteps();

    // A slider drag is one step: pressing and releasing it start and end the run that merges.
    for (int id :
         {ID_SLIDER_MARGIN_LEFT, ID_SLIDER_MARGIN_TOP, ID_SLIDER_MARGIN_RIGHT, ID_SLIDER_MARGIN_BOTTOM,
          ID_SLIDER_SHADOW_X, ID_SLIDER_SHADOW_Y, ID_SLIDER_TXT_OPAQUE, ID_SLIDER_TX, ID_SLIDER_TY})
        if (auto* s = qobject_cast<LabeledSlider*>(ribbon.control(id))) {
            connect(s->slider(), &QSlider::sliderPressed, this, [this] { session.history().breakMerge(); });
            connect(s->slider(), &QSlider::sliderReleased, this, [this] { session.history().breakMerge(); });
        }

    connect(file, &DocumentFile::titleChanged, this, &FileCommands::showTitle);
    connect(file, &DocumentFile::recentDocumentsChanged, &ribbon, &Ribbon::setRecentDocuments);
    // A recent project is opened by path, without the open dialog, and then the ribbon's states
    // are recomputed for the new document.
    connect(&ribbon, &Ribbon::recentDocumentChosen, this, [this](const QString& path) {
        file->openPath(path);
        refresh();
    });
    ribbon.setRecentDocuments(DocumentFile::recentDocuments());
    showTitle();
}

// For example, an undo text of "Move Photo" gives "Undo Move Photo", translated through the
// history's context. An empty text gives just "Undo". The tooltip also shows the action's
// shortcut.
void FileCommands::nameSteps() {
    const QUndoStack& stack = session.history().stack();
    const std::pair<int, QString> steps[] = {{ID_EDIT_UNDO, stack.undoText()},
                                             {ID_EDIT_REDO, stack.redoText()}};
    for (const auto& [id, step] : steps) {
        QAction* a = ribbon.commandAction(id);
        if (!a) continue;
        const QString verb = id == ID_EDIT_UNDO ? tr("Undo") : tr("Redo");
        const QString what =
            step.isEmpty()
                ? verb
                : QStringLiteral("%1 %2").arg(
                      verb, QCoreApplication::translate(kHistoryContext, step.toUtf8().constData()));
        a->setToolTip(commandTip(what, {}, a->shortcut()));
        a->setStatusTip(what);
    }
    refresh();
}

// The title and the modified flag both come from the DocumentFile, so this is called once at bind
// and again on each titleChanged.
void FileCommands::showTitle() {
    window.setWindowTitle(file->windowTitle());
    window.setWindowModified(file->isModified());
}

void FileCommands::openPhotos(const QStringList& paths) {
    // Named on the command line or dropped from a file manager, photos take one path: into the
    // empty cells in order, the fresh grid first grown to hold them all when they are more than
    // its cells. Files that are not photos Tessaly reads are named, not left out silently.
    QStringList files;
    // Only files that isDroppablePhotoFile accepts are counted, so other files never make the grid
    // grow.
    int photos = 0;
    for (const QString& p : paths) {
        // Paths are made absolute first, so relative names from the command line still resolve
        // once the drop handles them.
        files.push_back(QFileInfo(p).absoluteFilePath());
        if (isDroppablePhotoFile(files.back())) ++photos;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Growing the grid and dropping happen inside one recorded step, so a single Undo takes both
    // back.
    session.record(tr("Open Photos"), [&] {
        const CollageDocument& d = session.document();
        // The grid grows only when the photos outnumber its cells. For example, a 2×2 grid (4
        // cells) with 6 photos is resized to gridSizeForPhotos(6), whose height becomes the rows
        // and width the columns.
        if (d.style == CollageStyle::Grid && photos > d.rows * d.cols) {
            const QSize grid = gridSizeForPhotos(photos);
            session.setGridSize(grid.height(), grid.width());
        }
        session.dropForeignFiles(files);
    });
    QApplication::restoreOverrideCursor();
}

} // namespace tessaly
