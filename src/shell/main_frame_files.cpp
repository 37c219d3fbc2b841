#include "io/image_io.h"
#include "io/native_path.h"
#include "session/history.h"
#include "session/photo_drag.h"
#include "shell/command_ids.h"
#include "shell/document_file.h"
#include "shell/main_frame.h"
#include "shell/recovery_dialog.h"
#include "shell/ribbon.h"
#include "shell/ribbon_controls.h"
#include "shell/view_commands.h"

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

const QString kProjectFilter = QObject::tr("Tessaly projects (*.tsp)");

ProjectDialogs frameDialogs(QWidget* parent) {
    ProjectDialogs d;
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
    d.chooseOpenPath = [parent] {
        return QFileDialog::getOpenFileName(parent, QObject::tr("Open"), QString(), kProjectFilter);
    };
    d.chooseSavePath = [parent](const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, QObject::tr("Save As"), suggested, kProjectFilter);
    };
    d.warn = [parent](const QString& message) {
        QMessageBox::warning(parent, QObject::tr("Tessaly"), message);
    };
    d.offerFindMissing = [parent](const QStringList& missing) {
        QStringList shown;
        for (const QString& p : missing.mid(0, 12))
            shown.push_back(displayPath(p));
        if (missing.size() > 12) shown.push_back(QObject::tr("… and %1 more").arg(missing.size() - 12));
        QMessageBox box(QMessageBox::Warning, QObject::tr("Missing photos"),
                        QObject::tr("%n photo(s) of this collage could not be found; their cells stay blank.",
                                    nullptr, int(missing.size())),
                        QMessageBox::NoButton, parent);
        box.setDetailedText(shown.join(QLatin1Char('\n')));
        box.setInformativeText(shown.join(QLatin1Char('\n')));
        QPushButton* find = box.addButton(QObject::tr("Find missing photos…"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Close);
        box.exec();
        return box.clickedButton() == find;
    };
    d.chooseFolder = [parent] {
        return QFileDialog::getExistingDirectory(parent, QObject::tr("Find missing photos"));
    };
    d.offerRecovery = [parent](const QList<RecoveryCopy>& copies) {
        return askAboutRecoveryCopies(parent, copies);
    };
    return d;
}

QIcon standardIcon(QWidget* w, const char* theme, QStyle::StandardPixmap fallback) {
    const QIcon themed = QIcon::fromTheme(QLatin1String(theme));
    return themed.isNull() ? w->style()->standardIcon(fallback) : themed;
}

} // namespace

void MainFrame::bindFileCommands() {
    file = new DocumentFile(canvas(), frameDialogs(this), this);
    QUndoStack& stack = canvas().history().stack();

    table.add(ID_FILE_NEW, {[this] { file->newDocument(); }, {}, {}});
    table.add(ID_FILE_OPEN, {[this] { file->open(); }, {}, {}});
    table.add(ID_FILE_SAVE, {[this] { file->save(); }, {}, {}});
    table.add(ID_FILE_SAVE_AS, {[this] { file->saveAs(); }, {}, {}});
    table.add(ID_EDIT_UNDO, {[&stack] { stack.undo(); }, [&stack] { return stack.canUndo(); }, {}});
    table.add(ID_EDIT_REDO, {[&stack] { stack.redo(); }, [&stack] { return stack.canRedo(); }, {}});
    table.add(
        ID_FIND_MISSING_PHOTOS,
        {[this] { file->findMissingPhotos(); }, [this] { return !file->missingPhotos().isEmpty(); }, {}});

    if (QAction* redo = ribbon->commandAction(ID_EDIT_REDO))
        redo->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    const std::pair<int, QIcon> icons[] = {
        {ID_FILE_SAVE, standardIcon(this, "document-save", QStyle::SP_DialogSaveButton)},
        {ID_EDIT_UNDO, standardIcon(this, "edit-undo", QStyle::SP_ArrowBack)},
        {ID_EDIT_REDO, standardIcon(this, "edit-redo", QStyle::SP_ArrowForward)},
    };
    for (const auto& [id, icon] : icons)
        if (QAction* a = ribbon->commandAction(id); a && a->icon().isNull()) a->setIcon(icon);
    auto nameSteps = [this, &stack] {
        const std::pair<int, QString> steps[] = {{ID_EDIT_UNDO, stack.undoText()},
                                                 {ID_EDIT_REDO, stack.redoText()}};
        for (const auto& [id, step] : steps) {
            QAction* a = ribbon->commandAction(id);
            if (!a) continue;
            const QString verb = id == ID_EDIT_UNDO ? tr("Undo") : tr("Redo");
            const QString what = step.isEmpty() ? verb : QStringLiteral("%1 %2").arg(verb, step);
            a->setToolTip(commandTip(what, {}, a->shortcut()));
            a->setStatusTip(what);
        }
        ribbon->refreshStates(table);
    };
    connect(&stack, &QUndoStack::indexChanged, this, nameSteps);
    connect(&stack, &QUndoStack::cleanChanged, this, nameSteps);
    nameSteps();

    // A slider drag is one step: pressing and releasing it start and end the run that merges.
    for (int id :
         {ID_SLIDER_MARGIN_LEFT, ID_SLIDER_MARGIN_TOP, ID_SLIDER_MARGIN_RIGHT, ID_SLIDER_MARGIN_BOTTOM,
          ID_SLIDER_SHADOW_X, ID_SLIDER_SHADOW_Y, ID_SLIDER_TXT_OPAQUE, ID_SLIDER_TX, ID_SLIDER_TY})
        if (auto* s = qobject_cast<LabeledSlider*>(ribbon->control(id))) {
            connect(s->slider(), &QSlider::sliderPressed, this, [this] { canvas().history().breakMerge(); });
            connect(s->slider(), &QSlider::sliderReleased, this, [this] { canvas().history().breakMerge(); });
        }

    connect(file, &DocumentFile::titleChanged, this, &MainFrame::showTitle);
    connect(file, &DocumentFile::recentDocumentsChanged, ribbon, &Ribbon::setRecentDocuments);
    connect(ribbon, &Ribbon::recentDocumentChosen, this, [this](const QString& path) {
        file->openPath(path);
        ribbon->refreshStates(table);
    });
    connect(&canvas(), &Canvas::documentChanged, this, [this] { handlers->showDocument(); });
    ribbon->setRecentDocuments(DocumentFile::recentDocuments());
    showTitle();
}

void MainFrame::showTitle() {
    setWindowTitle(file->windowTitle());
    setWindowModified(file->isModified());
}

void MainFrame::placePhotos(const QStringList& paths) {
    // Named on the command line or dropped from a file manager, photos take one path: only
    // readable photo files, into the empty cells in order. The fresh grid first grows to hold
    // them all when they are more than its cells.
    QStringList photos;
    for (const QString& p : paths)
        if (const QString full = QFileInfo(p).absoluteFilePath(); isDroppablePhotoFile(full))
            photos.push_back(full);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    canvas().record(tr("Open Photos"), [&] {
        const CollageDocument& d = canvas().doc;
        if (d.style == CollageStyle::Grid && photos.size() > d.rows * d.cols) {
            const QSize grid = gridSizeForPhotos(int(photos.size()));
            canvas().setGridSize(grid.height(), grid.width());
        }
        canvas().dropForeignFiles(photos);
    });
    QApplication::restoreOverrideCursor();
    handlers->showDocument();
}

} // namespace tessaly
