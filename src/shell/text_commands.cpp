#include "shell/command_ids.h"
#include "shell/view.h"
#include "shell/view_commands.h"

namespace tessaly {

void ViewCommands::bindText(CommandTable& t) {
    auto textSelected = [this] { return canvas().selectedText != nullptr; };
    // One switch each for all text items of all styles.
    t.add(ID_CHECK_TXT_BK, {[this] {
                                canvas().textBackgroundEnabled = canvas().textBackgroundEnabled ? 0 : 1;
                                canvas().repaintRequested(QRect());
                            },
                            textSelected, [this] { return canvas().textBackgroundEnabled != 0; }});
    t.add(ID_CHECK_TXT_SHADOW, {[this] {
                                    canvas().textShadowEnabled = canvas().textShadowEnabled ? 0 : 1;
                                    canvas().repaintRequested(QRect());
                                },
                                textSelected, [this] { return canvas().textShadowEnabled != 0; }});
}

} // namespace tessaly
