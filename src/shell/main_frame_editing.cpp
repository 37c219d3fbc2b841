#include "editing/canvas_widget.h"
#include "shell/command_ids.h"
#include "shell/main_frame.h"
#include "shell/ribbon.h"
#include "shell/view.h"
#include "text/edit_text_dialog.h"

namespace tessaly {

void MainFrame::connectEditor() {
    CanvasEditor& editor = tessalyView->canvasWindow()->editor();
    connect(&editor, &CanvasEditor::deletePhotoRequested, this,
            [this] { runCommand(ID_BUTTON_PHOTO_DELETE); });
    connect(&editor, &CanvasEditor::deleteTextRequested, this, [this] { runCommand(ID_BTN_DEL_TEXT); });
    connect(&editor, &CanvasEditor::editTextRequested, this, [this, &editor](int caption) {
        canvas().selectText(caption);
        if (editSelectedTextInDialog(canvas(), this)) editor.showTextOverlay();
        ribbon->refreshStates(table);
    });
}

} // namespace tessaly
