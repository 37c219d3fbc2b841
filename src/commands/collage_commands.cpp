// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/collage_commands.h"

#include "commands/command_ids.h"
#include "commands/command_names.h"
#include "ribbon/command_table.h"
#include "session/collage_session.h"

namespace tessaly {

namespace {

CommandServices completed(CommandServices services) {
    services.completeWithDefaults();
    return services;
}

} // namespace

CollageCommands::CollageCommands(CollageSession& session, Ribbon& ribbon, CommandServices services)
    : context{session, ribbon, completed(std::move(services))}
    , styleTab(context)
    , pageTab(context)
    , photoTab(context, styleTab)
    , textTab(context) {}

void CollageCommands::bind(CommandTable& table) {
    styleTab.bind(table);
    pageTab.bind(table);
    photoTab.bind(table);
    textTab.bind(table);
}

bool CollageCommands::run(const CommandTable& table, int id, const QVariant& value) {
    bool ran = false;
    context.session.interruptGesture(true);
    // Every command is at most one step of the history; those that change nothing leave none.
    context.session.record(
        historyName(id), [&] { ran = table.execute(id, value); }, historyMergeId(id));
    return ran;
}

void CollageCommands::preview(int id, QColor color) {
    CollageSession& c = context.session;
    // Shown at once, but no step of its own: the choice that follows starts from before it.
    c.preview([&] {
        switch (id) {
        case ID_BUTTON_PAGE_COLOR:
            if (!c.document().transparent) pageTab.setColor(color);
            break;
        case ID_BUTTON_BORDER_COLOR:
            photoTab.setBorderColor(color);
            break;
        case ID_BUTTON_SHADOW_COLOR:
            photoTab.setShadowColor(color);
            break;
        case ID_BUTTON_TEXT_COLOR:
            textTab.setColor(color);
            break;
        case ID_BUTTON_TEXT_BK_COLOR:
            if (c.canEditTextBackground()) textTab.setBackColor(color);
            break;
        case ID_TXT_SHADOW_COLOR:
            if (c.canEditTextShadow()) textTab.setShadowColor(color);
            break;
        default:
            break;
        }
    });
}

void CollageCommands::dismissPreview() {
    // The collage goes back (and with it, through showDocument, every control); the Text tab
    // shows the caption's values again even when nothing had been previewed.
    context.session.dismissPreview();
    textTab.showTextTab();
}

void CollageCommands::showDocument() {
    const CollageDocument& d = context.session.document();
    styleTab.showDocument(d);
    pageTab.showDocument(d);
    photoTab.showDocument(d);
}

} // namespace tessaly
