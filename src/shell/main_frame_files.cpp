// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/collage_commands.h"
#include "commands/command_ids.h"
#include "commands/command_names.h"
#include "io/image_io.h"
#include "io/native_path.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_controls.h"
#include "session/file_folders.h"
#include "session/history.h"
#include "session/photo_drag.h"
#include "session/photo_problem.h"
#include "shell/document_file.h"
#include "shell/main_frame.h"
#include "shell/recovery_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStyle>

namespace tessaly {

namespace {

// The open and save dialogs share this filter, so both list only project files.
QString projectFilter() {
    return QObject::tr("Tessaly projects (*.tsp)");
}

// lastFolderFor and noteFolderFor keep the project folder under this key, apart from the "Photos"
// key that chooseFolder starts from.
const QString kProjectFolders = QStringLiteral("Projects");

// Each ProjectDialogs callback is filled with a modal dialog parented to `parent`;
// bindFileCommands hands the set to the DocumentFile it creates.
ProjectDialogs frameDialogs(QWidget* parent) {
    ProjectDialogs d;
    // Save is the default button, and any answer other than Save or Discard, such as closing the
    // box, maps to SaveChoice::Cancel.
    d.askToSave = [parent](const QString& name) {
        QMessageBox box(QMessageBox::Warning, QObject::tr("Tessaly"),
                        QObject::tr("Save the changes to \"%1\" before closing it?").arg(name),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setInformativeText(QObject::tr("Your changes are lost if you don't save them."));
        box.setDefaultButton(QMessageBox::Save);
        const int answer = box.exec();
        return answer == QMessageBox::Save      ? SaveChoice::Save
               : answer == QMessageBox::Discard ? SaveChoice::Discard
                                                : SaveChoice::Cancel;
    };
    // The dialog starts in the last project folder. The chosen path goes to noteFolderFor either
    // way, and it is empty when the dialog is cancelled.
    d.chooseOpenPath = [parent] {
        const QString chosen = QFileDialog::getOpenFileName(parent, QObject::tr("Open Project"),
                                                            lastFolderFor(kProjectFolders), projectFilter());
        noteFolderFor(kProjectFolders, chosen);
        return chosen;
    };
    // The dialog starts at the path DocumentFile suggests rather than at the remembered folder,
    // but it still notes the folder chosen for the next Open.
    d.chooseSavePath = [parent](const QString& suggested) {
        const QString chosen =
            QFileDialog::getSaveFileName(parent, QObject::tr("Save Project As"), suggested, projectFilter());
        noteFolderFor(kProjectFolders, chosen);
        return chosen;
    };
    d.warn = [parent](const QString& message) {
        QMessageBox::warning(parent, QObject::tr("Tessaly"), message);
    };
    d.offerFindMissing = [parent](const QStringList& missing, const QStringList& unreadable) {
        // Photos not found can be looked for; photos found but unreadable cannot, so the two
        // are told apart in the message and in the list.
        QStringList lines;
        // Adds a heading and at most 12 paths, with a blank line between the two groups. For
        // example, 15 missing paths give the heading, 12 lines and "… and 3 more". Unreadable
        // paths go through unreadablePhotosDetails to carry their reasons, and missing ones
        // through displayPath.
        auto list = [&lines](const QString& heading, const QStringList& paths, bool withReason) {
            if (paths.isEmpty()) return;
            if (!lines.isEmpty()) lines.push_back(QString());
            lines.push_back(heading);
            const QStringList shown =
                withReason ? unreadablePhotosDetails(paths.mid(0, 12)) : paths.mid(0, 12);
            for (const QString& p : shown)
                lines.push_back(QStringLiteral("  ") + (withReason ? p : displayPath(p)));
            if (paths.size() > 12) lines.push_back(QObject::tr("  … and %1 more").arg(paths.size() - 12));
        };
        list(QObject::tr("Not found:"), missing, false);
        list(QObject::tr("Found but cannot be read:"), unreadable, true);
        QStringList said;
        if (!missing.isEmpty())
            said.push_back(
                missing.size() == 1
                    ? QObject::tr("A photo of this collage could not be found.")
                    : QObject::tr("%1 photos of this collage could not be found.").arg(missing.size()));
        if (!unreadable.isEmpty())
            said.push_back(unreadable.size() == 1
                               ? QObject::tr("A photo of this collage is there but cannot be read.")
                               : QObject::tr("%1 photos of this collage are there but cannot be read.")
                                     .arg(unreadable.size()));
        // The singular is used only when the two lists hold one photo in all. For example, one
        // missing and none unreadable gives "Its cell stays empty.".
        said.push_back(missing.size() + unreadable.size() == 1 ? QObject::tr("Its cell stays empty.")
                                                               : QObject::tr("Their cells stay empty."));
        // The title is "Missing photos" whenever any photo is missing, and "Unreadable photos"
        // only when every listed photo was found.
        QMessageBox box(QMessageBox::Warning,
                        missing.isEmpty() ? QObject::tr("Unreadable photos") : QObject::tr("Missing photos"),
                        said.join(QLatin1Char(' ')), QMessageBox::NoButton, parent);
        box.setInformativeText(lines.join(QLatin1Char('\n')));
        QPushButton* find = nullptr;
        if (!missing.isEmpty())
            find = box.addButton(QObject::tr("Find Missing Photos…"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Close);
        box.exec();
        // This is true only if the Find button exists and was clicked. With unreadable photos
        // alone there is no button, so the answer is false.
        return find && box.clickedButton() == find;
    };
    // The dialog starts in the remembered photos folder, and unlike the project dialogs it notes
    // nothing afterwards.
    d.chooseFolder = [parent] {
        return QFileDialog::getExistingDirectory(parent, QObject::tr("Find Missing Photos: Choose a Folder"),
                                                 lastFolderFor(QStringLiteral("Photos")));
    };
    d.offerRecovery = [parent](const QList<RecoveryCopy>& copies) {
        return askAboutRecoveryCopies(parent, copies);
    };
    return d;
}

// An icon from the desktop theme is preferred, and the style's built-in pixmap is used only when
// the theme has none.
QIcon standardIcon(QWidget* w, const char* theme, QStyle::StandardPixmap fallback) {
    const QIcon themed = QIcon::fromTheme(QLatin1String(theme));
    return themed.isNull() ? w->style()->standardIcon(fallback) : themed;
}

} // namespace

// The DocumentFile must exist before any of the lambdas below run, since every file command
// reaches it through `file`.
void MainFrame::bindFileCommands() {
    file = new DocumentFile(session(), frameDialogs(this), this);
    QUndoStack& stack = session().history().stack();

    table.add(ID_FILE_NEW, {[this] { file->newDocument(); }, {}, {}});
    table.add(ID_FILE_OPEN, {[this] { file->open(); }, {}, {}});
    table.add(ID_FILE_SAVE, {[this] { file->save(); }, {}, {}});
    table.add(ID_FILE_SAVE_AS, {[this] { file->saveAs(); }, {}, {}});
    // Undo and Redo go straight to the session's QUndoStack, and they are enabled only while the
    // stack can move that way.
    table.add(ID_EDIT_UNDO, {[&stack] { stack.undo(); }, [&stack] { return stack.canUndo(); }, {}});
    table.add(ID_EDIT_REDO, {[&stack] { stack.redo(); }, [&stack] { return stack.canRedo(); }, {}});
    // Find Missing Photos is enabled only while the document file reports at least one missing
    // photo.
    table.add(
        ID_FIND_MISSING_PHOTOS,
        {[this] { file->findMissingPhotos(); }, [this] { return !file->missingPhotos().isEmpty(); }, {}});

    // Redo answers both Ctrl+Shift+Z and Ctrl+Y.
    if (QAction* redo = ribbon->commandAction(ID_EDIT_REDO))
        redo->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    const std::pair<int, QIcon> icons[] = {
        {ID_FILE_SAVE, standardIcon(this, "document-save", QStyle::SP_DialogSaveButton)},
        {ID_EDIT_UNDO, standardIcon(this, "edit-undo", QStyle::SP_ArrowBack)},
        {ID_EDIT_REDO, standardIcon(this, "edit-redo", QStyle::SP_ArrowForward)},
    };
    // A themed icon is set only where the ribbon's action has no icon yet, so an icon the ribbon
    // already gave is kept.
    for (const auto& [id, icon] : icons)
        if (QAction* a = ribbon->commandAction(id); a && a->icon().isNull()) a->setIcon(icon);
    // Names the next undo and redo steps in the tooltips and status tips, for example "Undo Open
    // Photos", translating the step in the history's context. An empty step leaves the bare verb.
    // It then refreshes the ribbon so the enabled states follow the stack.
    auto nameSteps = [this, &stack] {
        const std::pair<int, QString> steps[] = {{ID_EDIT_UNDO, stack.undoText()},
                                                 {ID_EDIT_REDO, stack.redoText()}};
        for (const auto& [id, step] : steps) {
            QAction* a = ribbon->commandAction(id);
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
        refreshRibbon();
    };
    // The names are renewed on every index or clean change of the stack, and the call below names
    // the starting state once.
    connect(&stack, &QUndoStack::indexChanged, this, nameSteps);
    connect(&stack, &QUndoStack::cleanChanged, this, nameSteps);
    nameSteps();

    // A slider drag is one step: pressing and releasing it start and end the run that merges.
    for (int id :
         {ID_SLIDER_MARGIN_LEFT, ID_SLIDER_MARGIN_TOP, ID_SLIDER_MARGIN_RIGHT, ID_SLIDER_MARGIN_BOTTOM,
          ID_SLIDER_SHADOW_X, ID_SLIDER_SHADOW_Y, ID_SLIDER_TXT_OPAQUE, ID_SLIDER_TX, ID_SLIDER_TY})
        if (auto* s = qobject_cast<LabeledSlider*>(ribbon->control(id))) {
            // Breaking the merge at both press and release bounds one merged run, so a whole drag
            // undoes as one step and does not join the changes before or after it.
            connect(s->slider(), &QSlider::sliderPressed, this, [this] { session().history().breakMerge(); });
            connect(s->slider(), &QSlider::sliderReleased, this,
                    [this] { session().history().breakMerge(); });
        }

    connect(file, &DocumentFile::titleChanged, this, &MainFrame::showTitle);
    connect(file, &DocumentFile::recentDocumentsChanged, ribbon, &Ribbon::setRecentDocuments);
    // Opening a recent project can change what is enabled, so the ribbon is refreshed afterwards.
    connect(ribbon, &Ribbon::recentDocumentChosen, this, [this](const QString& path) {
        file->openPath(path);
        refreshRibbon();
    });
    // Any change to the document, such as an open, an undo or a new document, shows it again in
    // the ribbon and the canvas.
    connect(&session(), &CollageSession::documentChanged, this, [this] { showDocument(); });
    // The recent list and the title are set once here, and the signals above keep them current
    // afterwards.
    ribbon->setRecentDocuments(DocumentFile::recentDocuments());
    showTitle();
}

void MainFrame::showTitle() {
    setWindowTitle(file->windowTitle());
    // The modified flag drives Qt's [*] mark in the window title.
    setWindowModified(file->isModified());
}

void MainFrame::placePhotos(const QStringList& paths) {
    // Named on the command line or dropped from a file manager, photos take one path: into the
    // empty cells in order, the fresh grid first grown to hold them all when they are more than
    // its cells. Files that are not photos Tessaly reads are named, not left out silently.
    QStringList files;
    // Only files that isDroppablePhotoFile accepts count toward growing the grid. Every file is
    // still handed to dropForeignFiles, so the others can be named there.
    int photos = 0;
    for (const QString& p : paths) {
        files.push_back(QFileInfo(p).absoluteFilePath());
        if (isDroppablePhotoFile(files.back())) ++photos;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Growing the grid and dropping the files form one history step, "Open Photos", so a single
    // undo removes both. The grid grows only in the grid style when the photos outnumber rows
    // times cols.
    session().record(tr("Open Photos"), [&] {
        const CollageDocument& d = session().document();
        if (d.style == CollageStyle::Grid && photos > d.rows * d.cols) {
            const QSize grid = gridSizeForPhotos(photos);
            session().setGridSize(grid.height(), grid.width());
        }
        session().dropForeignFiles(files);
    });
    QApplication::restoreOverrideCursor();
    showDocument();
}

void MainFrame::listUnreadablePhotos(const QStringList& paths) {
    // One photo is said in the status line alone; several are listed as well.
    if (paths.size() < 2) return;
    // When a test sets the hook, it replaces the message box.
    if (listUnreadable) {
        listUnreadable(paths);
        return;
    }
    // The box is non-modal and deletes itself when closed. Its informative text shows the first 12
    // lines and the count of the rest, for example 20 lines give "… and 8 more", while the
    // detailed text holds them all.
    auto* box = new QMessageBox(QMessageBox::Information, tr("Photos left out"),
                                tr("%1 photos could not be used and were left out.").arg(paths.size()),
                                QMessageBox::Close, this);
    const QStringList lines = unreadablePhotosDetails(paths);
    box->setInformativeText(lines.mid(0, 12).join(QLatin1Char('\n')) +
                            (lines.size() > 12 ? tr("\n… and %1 more").arg(lines.size() - 12) : QString()));
    box->setDetailedText(lines.join(QLatin1Char('\n')));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

} // namespace tessaly
