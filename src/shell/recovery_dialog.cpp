// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/recovery_dialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Picks a separate phrase for zero, one and many photos, so each can be translated on its own.
QString photoCountText(const RecoveryCopy& copy) {
    if (copy.photoCount == 0) return QCoreApplication::translate("RecoveryDialog", "no photos");
    if (copy.photoCount == 1) return QCoreApplication::translate("RecoveryDialog", "1 photo");
    return QCoreApplication::translate("RecoveryDialog", "%1 photos").arg(copy.photoCount);
}

// The question for a single copy. The index is always 0, the only copy offered. Restore is the
// default button and Escape means Later. Any outcome other than Restore or Discard, including
// closing the box, counts as Later.
RecoveryAnswer askAboutOne(QWidget* parent, const RecoveryCopy& copy) {
    QMessageBox box(
        QMessageBox::Question, QCoreApplication::translate("RecoveryDialog", "Recover Unsaved Changes"),
        QCoreApplication::translate("RecoveryDialog", "Restore the unsaved changes to %1 from %2?")
            .arg(copy.projectName(), copy.savedAtText()),
        QMessageBox::NoButton, parent);
    box.setInformativeText(QCoreApplication::translate(
                               "RecoveryDialog",
                               "Tessaly did not close properly and kept a copy of this collage, with %1. "
                               "Discard deletes the copy; Later keeps it for the next start.")
                               .arg(photoCountText(copy)));
    QPushButton* restore =
        box.addButton(QCoreApplication::translate("RecoveryDialog", "Restore"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QCoreApplication::translate("RecoveryDialog", "Discard"), QMessageBox::DestructiveRole);
    QPushButton* later =
        box.addButton(QCoreApplication::translate("RecoveryDialog", "Later"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore) return {RecoveryAction::Restore, 0};
    if (box.clickedButton() == discard) return {RecoveryAction::Discard, 0};
    return {RecoveryAction::Later, 0};
}

} // namespace

RecoveryAnswer askAboutRecoveryCopies(QWidget* parent, const QList<RecoveryCopy>& copies) {
    // With no copies, the default answer is returned: Later with index 0.
    if (copies.isEmpty()) return {};
    if (copies.size() == 1) return askAboutOne(parent, copies.front());

    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("RecoveryDialog", "Recover Unsaved Changes"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* intro = new QLabel(QCoreApplication::translate(
                                 "RecoveryDialog", "Tessaly did not close properly. Copies of the unsaved "
                                                   "changes of %1 collages were kept. Restore one, discard "
                                                   "those you no longer need, or keep them all for the next "
                                                   "start.")
                                 .arg(copies.size()),
                             &dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* list = new QListWidget(&dialog);
    // Rows are added in the order of `copies`, so a row number is also the index into that list.
    for (const RecoveryCopy& copy : copies)
        list->addItem(QCoreApplication::translate("RecoveryDialog", "%1 \u2014 %2 \u2014 %3")
                          .arg(copy.projectName(), copy.savedAtText(), photoCountText(copy)));
    // The first row is preselected, so pressing Restore or Discard without touching the list acts
    // on the first copy.
    list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* restore = buttons->addButton(QCoreApplication::translate("RecoveryDialog", "Restore"),
                                              QDialogButtonBox::AcceptRole);
    QPushButton* discard = buttons->addButton(QCoreApplication::translate("RecoveryDialog", "Discard"),
                                              QDialogButtonBox::DestructiveRole);
    QPushButton* later = buttons->addButton(QCoreApplication::translate("RecoveryDialog", "Later"),
                                            QDialogButtonBox::RejectRole);
    restore->setDefault(true);
    layout->addWidget(buttons);
    RecoveryAnswer answer;
    // Restore and Discard record the action together with the selected row and then accept. The
    // lambdas capture locals by reference, which is valid because exec() below runs before this
    // function returns.
    const auto choose = [&](RecoveryAction action) {
        answer = {action, list->currentRow()};
        dialog.accept();
    };
    QObject::connect(restore, &QPushButton::clicked, &dialog, [&] { choose(RecoveryAction::Restore); });
    QObject::connect(discard, &QPushButton::clicked, &dialog, [&] { choose(RecoveryAction::Discard); });
    // Later rejects the dialog without touching `answer`.
    QObject::connect(later, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Double-clicking a row restores that copy.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog,
                     [&] { choose(RecoveryAction::Restore); });
    // A rejected dialog (Later, Escape or closing the window) returns the default answer, Later
    // with index 0.
    if (dialog.exec() != QDialog::Accepted) return {};
    return answer;
}

} // namespace tessaly
