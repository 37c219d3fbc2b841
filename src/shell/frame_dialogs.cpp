// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/frame_dialogs.h"

#include "io/native_path.h"
#include "session/file_folders.h"
#include "session/photo_problem.h"
#include "shell/main_frame.h"
#include "shell/recovery_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTreeView>

namespace tessaly {

namespace {

// The same filter serves both the open and the save dialogs, so only .tsp files are offered.
QString projectFilter() {
    return QObject::tr("Tessaly projects (*.tsp)");
}

// The settings key under which the open and save dialogs remember their last folder.
const QString kProjectFolders = QStringLiteral("Projects");

} // namespace

// Each member is a callback that DocumentFile invokes. Each callback captures the parent widget,
// so the dialogs sit over the window.
ProjectDialogs projectDialogs(QWidget* parent) {
    ProjectDialogs d;
    d.askToSave = [parent](const QString& name) {
        QMessageBox box(QMessageBox::Warning, QObject::tr("Tessaly"),
                        QObject::tr("Save the changes to \"%1\" before closing it?").arg(name),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setInformativeText(QObject::tr("Your changes are lost if you don't save them."));
        box.setDefaultButton(QMessageBox::Save);
        const int answer = box.exec();
        // Any answer other than Save or Discard, including closing the box, counts as Cancel.
        return answer == QMessageBox::Save      ? SaveChoice::Save
               : answer == QMessageBox::Discard ? SaveChoice::Discard
                                                : SaveChoice::Cancel;
    };
    // The dialog starts in the last project folder, and the chosen path is noted for that same key
    // before it is returned.
    d.chooseOpenPath = [parent] {
        const QString chosen = QFileDialog::getOpenFileName(parent, QObject::tr("Open Project"),
                                                            lastFolderFor(kProjectFolders), projectFilter());
        noteFolderFor(kProjectFolders, chosen);
        return chosen;
    };
    // Unlike opening, the dialog starts at the suggested path from the caller and not at the
    // remembered folder; the choice is still noted under the projects key.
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
        // Adds one section: a blank line before any section after the first, then the heading,
        // then at most 12 entries indented by two spaces. Unreadable entries come from
        // unreadablePhotosDetails; missing ones go through displayPath. For example, 15 missing
        // paths show 12 lines and "… and 3 more".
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
        // The closing sentence is singular only when exactly one photo in total is affected: one
        // missing and none unreadable, or the other way round.
        said.push_back(missing.size() + unreadable.size() == 1 ? QObject::tr("Its cell stays empty.")
                                                               : QObject::tr("Their cells stay empty."));
        // The title says "Unreadable photos" only when nothing is missing; any missing photo makes
        // it "Missing photos".
        QMessageBox box(QMessageBox::Warning,
                        missing.isEmpty() ? QObject::tr("Unreadable photos") : QObject::tr("Missing photos"),
                        said.join(QLatin1Char(' ')), QMessageBox::NoButton, parent);
        box.setInformativeText(lines.join(QLatin1Char('\n')));
        QPushButton* find = nullptr;
        // The Find button exists only when some photo is missing, since unreadable photos cannot
        // be searched for.
        if (!missing.isEmpty())
            find = box.addButton(QObject::tr("Find Missing Photos…"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Close);
        box.exec();
        // Answers true only when the Find button was made and was the one clicked; Close or
        // dismissing the box gives false.
        return find && box.clickedButton() == find;
    };
    // Starts in the folder last remembered for photos; the choice is returned without being noted.
    d.chooseFolder = [parent] {
        return QFileDialog::getExistingDirectory(parent, QObject::tr("Find Missing Photos: Choose a Folder"),
                                                 lastFolderFor(QStringLiteral("Photos")));
    };
    // The choice is passed to askAboutRecoveryCopies, and its answer is returned unchanged.
    d.offerRecovery = [parent](const QList<RecoveryCopy>& copies) {
        return askAboutRecoveryCopies(parent, copies);
    };
    return d;
}

// Opens a file dialog in the folder last used for its kind of file, at the size the user last
// gave it (a roomy one with a readable name column the first time), and remembers folder, size
// and columns for the next time. `proposedName` fills in the name of a file to save.
bool runRememberedDialog(QFileDialog& dialog, const QString& name, const QString& proposedName) {
    QSettings settings;
    const QString key = QStringLiteral("FileDialog/") + name;
    dialog.setOption(QFileDialog::DontUseNativeDialog); // the remembered columns are Qt's own
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setDirectory(lastFolderFor(name));
    if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
    // When there is no stored geometry (the first time), restoreGeometry fails and the dialog
    // opens at 900×560.
    if (!dialog.restoreGeometry(settings.value(key + QStringLiteral("/Geometry")).toByteArray()))
        dialog.resize(900, 560);
    // Column widths are set only when no saved state can be restored. They apply to the dialog's
    // detail list, found by its object name; if it is not found, the columns keep Qt's widths.
    if (!dialog.restoreState(settings.value(key + QStringLiteral("/State")).toByteArray()))
        if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
            // Name, size, kind, date: each wide enough to read whole.
            const int widths[] = {340, 90, 140, 180};
            for (int c = 0; c < 4; ++c)
                files->header()->resizeSection(c, widths[c]);
        }
    // Geometry and state are stored whether the dialog was accepted or cancelled. The folder is
    // noted only on acceptance with a selection.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    settings.setValue(key + QStringLiteral("/Geometry"), dialog.saveGeometry());
    settings.setValue(key + QStringLiteral("/State"), dialog.saveState());
    if (accepted && !dialog.selectedFiles().isEmpty()) noteFolderFor(name, dialog.selectedFiles().first());
    return accepted;
}

// Said in the window's own words (its translation context).
SaveAsImageDialogs saveAsImageDialogs(QWidget* parent, const std::function<QString()>& projectPath) {
    SaveAsImageDialogs d;
    d.choosePath = [parent, projectPath] {
        QFileDialog dialog(parent, MainFrame::tr("Save as Image"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite); // the program asks its own question
        const QStringList filters{MainFrame::tr("JPG (*.jpg)"),   MainFrame::tr("BMP (*.bmp)"),
                                  MainFrame::tr("PNG (*.png)"),   MainFrame::tr("GIF (*.gif)"),
                                  MainFrame::tr("TIFF (*.tiff)"), MainFrame::tr("PDF (*.pdf)")};
        dialog.setNameFilters(filters);
        // Starts at jpg to match the first filter and the proposed ".jpg" name.
        dialog.setDefaultSuffix(QStringLiteral("jpg"));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, filters](const QString& f) {
                             // The suffixes follow the filters' order. For example, picking "PNG
                             // (*.png)" gives index 2 and the suffix "png"; a filter text not in
                             // the list leaves the suffix as it was.
                             static const QStringList suffixes{"jpg", "bmp", "png", "gif", "tiff", "pdf"};
                             const int i = int(filters.indexOf(f));
                             if (i >= 0) dialog.setDefaultSuffix(suffixes[i]);
                         });
        // The project's name, or a plain word for a collage not saved yet.
        const QString project = projectPath();
        // completeBaseName drops only the last extension. For example, "trip.v2.tsp" proposes
        // "trip.v2.jpg".
        const QString proposed =
            project.isEmpty() ? MainFrame::tr("Collage") : QFileInfo(project).completeBaseName();
        // Empty when the dialog is cancelled or no file is selected.
        return runRememberedDialog(dialog, QStringLiteral("Images"), proposed + QStringLiteral(".jpg")) &&
                       !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
    };
    d.replaceExisting = [parent](const QString& existing) {
        QMessageBox box(
            QMessageBox::Question, MainFrame::tr("Save as Image"),
            MainFrame::tr("\u201C%1\u201D already exists. Replace it?").arg(QFileInfo(existing).fileName()),
            QMessageBox::NoButton, parent);
        box.setInformativeText(
            MainFrame::tr("Keep Both saves the new image under a numbered name beside it."));
        // Only Replace gives true. Keep Both, or closing the box, answers false.
        QPushButton* replace = box.addButton(MainFrame::tr("Replace"), QMessageBox::AcceptRole);
        box.addButton(MainFrame::tr("Keep Both"), QMessageBox::RejectRole);
        box.setDefaultButton(replace);
        box.exec();
        return box.clickedButton() == replace;
    };
    d.saved = [parent](const QString& path) {
        SaveSuccessDialog done(path, parent);
        // A message, not a window to maximise.
        done.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint);
        // With a fixed size constraint, the dialog takes its layout's size and cannot be resized.
        if (done.layout()) done.layout()->setSizeConstraint(QLayout::SetFixedSize);
        done.exec();
    };
    d.failed = [parent](const QString& why) {
        QMessageBox::warning(parent, MainFrame::tr("Save as Image"), why);
    };
    // The parent is handed over with the callbacks, for the caller's use.
    d.parent = parent;
    return d;
}

} // namespace tessaly
