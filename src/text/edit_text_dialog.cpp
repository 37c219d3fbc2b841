// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/edit_text_dialog.h"

#include "model/caption.h"
#include "session/collage_session.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

TextEdit::TextEdit(const QString& text, QWidget* parent)
    : QDialog(parent)
    , edit(new QPlainTextEdit(this)) {
    setWindowTitle(tr("Edit Text"));
    auto* column = new QVBoxLayout(this);
    edit->setObjectName(QStringLiteral("text"));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the buttons, as in any dialog; Enter stays a line break in the edit.
    edit->setTabChangesFocus(true);
    edit->setPlainText(text);
    column->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Enter belongs to the edit: no button takes it as the default.
    for (QAbstractButton* b : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(b)) push->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    resize(460, 200);
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
}

QString TextEdit::text() const {
    return edit->toPlainText();
}

std::optional<QString> runEditTextDialog(QWidget* parent, const QString& text) {
    TextEdit dialog(text, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.text();
}

bool editSelectedTextInDialog(CollageSession& session, QWidget* parent) {
    const Caption* item = session.selectedCaption();
    if (!item) return false;
    const std::optional<QString> typed = runEditTextDialog(parent, item->text);
    // The dialog is modal, but an undo may still have run under it: check the selection again.
    return typed && session.captionEditing().editText(*typed);
}

} // namespace tessaly
