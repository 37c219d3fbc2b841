#include "shell/command_ids.h"
#include "shell/view.h"
#include "shell/view_commands.h"

namespace tessaly {

void ViewCommands::bindText(CommandTable& t) {
    auto textSelected = [this] { return canvas().selectedText >= 0; };
    // One switch each for all text items of all styles.
    t.add(ID_CHECK_TXT_BK,
          {[this] { canvas().setTextBackgroundEnabled(!canvas().doc.textBackgroundEnabled); }, textSelected,
           [this] { return canvas().doc.textBackgroundEnabled != 0; }});
    t.add(ID_CHECK_TXT_SHADOW, {[this] { canvas().setTextShadowEnabled(!canvas().doc.textShadowEnabled); },
                                textSelected, [this] { return canvas().doc.textShadowEnabled != 0; }});
}

} // namespace tessaly
