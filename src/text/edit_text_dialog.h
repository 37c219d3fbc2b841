// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QPlainTextEdit;

namespace tessaly {

class CollageSession;

// "Edit Text": one multi-line edit where Enter starts a new line and lines never wrap (both
// scroll bars instead), with "OK" and "Cancel".
class TextEdit : public QDialog {
    Q_OBJECT
public:
    // `text` as a caption keeps it (CR LF line breaks).
    explicit TextEdit(const QString& text, QWidget* parent = nullptr);
    // The text as typed; CollageSession::captionText turns it into a caption's text.
    QString text() const;
    QPlainTextEdit* editor() const { return edit; }

private:
    QPlainTextEdit* edit;
};

// Opens "Edit Text" on `text`: the typed text after "OK", nothing after "Cancel".
std::optional<QString> runEditTextDialog(QWidget* parent, const QString& text);

// Double-click, Enter or F2 on the selected caption: "Edit Text" on its text, and "OK" changes
// it as one history entry. False when no caption is selected or the dialog was cancelled.
bool editSelectedTextInDialog(CollageSession& session, QWidget* parent);

} // namespace tessaly
