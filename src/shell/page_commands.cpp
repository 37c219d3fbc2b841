// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/page_size.h"
#include "commands/command_ids.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_controls.h"
#include "shell/view.h"
#include "shell/view_commands.h"

namespace tessaly {

// Shared by both size edits; `widthFirst` tells which edit was committed. Each edit must hold a
// positive leading number and is rewritten as that bare number before the pair is checked by
// pageSizeError. Example: the height edit committed with 300 while the width edit holds 200 gives
// w=200, h=300. A rejected size is reported and the edits go back to the size in force. An
// accepted size becomes a custom page, the canvas is refitted and the preset combo moves to
// Custom. If either number is missing, only the status line is refreshed.
void ViewCommands::typedSize(bool widthFirst) {
    CollageSession& c = session();
    const int ownId = widthFirst ? ID_EDIT_PAGE_WIDTH : ID_EDIT_PAGE_HEIGHT;
    const int otherId = widthFirst ? ID_EDIT_PAGE_HEIGHT : ID_EDIT_PAGE_WIDTH;
    const int own = leadingNumber(ribbon.text(ownId));
    if (own > 0) {
        ribbon.setText(ownId, QString::number(own));
        const int other = leadingNumber(ribbon.text(otherId));
        if (other > 0) {
            ribbon.setText(otherId, QString::number(other));
            const int w = widthFirst ? own : other;
            const int h = widthFirst ? other : own;
            const QString error = pageSizeError(w, h);
            if (!error.isEmpty()) {
                services.warn(error);
                showPageSize(); // the edits show the size in force
            } else {
                c.setCustomPageSize(w, h);
                view.fitCanvas();
                ribbon.setCurrentIndex(ID_COMBO_PAGE_SIZE, kPresetCustom);
            }
        }
    }
    view.refreshStatus();
}

// A square page is left alone, which matches the command's enabled test. A preset with a turned
// twin switches to that preset. Any other size has its sides swapped into a custom size, so
// 800×600 becomes 600×800.
void ViewCommands::turnPage() {
    CollageSession& c = session();
    const QSize now = c.getPageSize();
    if (now.width() == now.height()) return;
    const int twin = turnedPreset(c.document().pagePreset);
    if (twin >= 0) {
        c.setPagePreset(twin);
        ribbon.setCurrentIndex(ID_COMBO_PAGE_SIZE, twin);
    } else {
        c.setCustomPageSize(now.height(), now.width());
        ribbon.setCurrentIndex(ID_COMBO_PAGE_SIZE, kPresetCustom);
    }
    view.fitCanvas();
    showPageSize();
    view.refreshStatus();
}

// Starts from the document's four current margins and replaces only the one whose slider moved, so
// the other three are passed back unchanged. The order left, top, right, bottom matches the
// argument order of setMargins.
void ViewCommands::marginChanged(int id) {
    const CollageSession& c = session();
    int margins[4] = {c.document().marginLeft, c.document().marginTop, c.document().marginRight,
                      c.document().marginBottom};
    const int ids[4] = {ID_SLIDER_MARGIN_LEFT, ID_SLIDER_MARGIN_TOP, ID_SLIDER_MARGIN_RIGHT,
                        ID_SLIDER_MARGIN_BOTTOM};
    for (int i = 0; i < 4; ++i)
        if (ids[i] == id) margins[i] = ribbon.position(id);
    session().setMargins(margins[0], margins[1], margins[2], margins[3]);
}

void ViewCommands::bindPage(CommandTable& t) {
    // Page colour, image and pattern are disabled while the page is transparent.
    auto opaquePage = [this] { return !view.transparentChecked; };

    t.add(ID_COMBO_PAGE_SIZE, {[this] {
                                   const int preset = ribbon.currentIndex(ID_COMBO_PAGE_SIZE);
                                   // Ignores an index outside the preset list, such as -1 when the
                                   // combo has no current item.
                                   if (preset < 0 || preset >= kPresetCount) return;
                                   session().setPagePreset(preset);
                                   view.fitCanvas();
                                   showPageSize();
                                   view.refreshStatus();
                               },
                               {},
                               {}});
    t.add(ID_EDIT_PAGE_WIDTH, {[this] { typedSize(true); }, {}, {}});
    t.add(ID_BUTTON_TURN_PAGE, {[this] { turnPage(); },
                                [this] {
                                    const QSize s = session().getPageSize();
                                    return s.width() != s.height();
                                },
                                {}});
    t.add(ID_EDIT_PAGE_HEIGHT, {[this] { typedSize(false); }, {}, {}});
    t.add(ID_CHECK_TRANSPARENT, {[this] {
                                     // The view's flag is the only source for this check box. It
                                     // is flipped first, then pushed to the session, and the
                                     // checked test below reads it back.
                                     view.transparentChecked = !view.transparentChecked;
                                     session().setTransparent(view.transparentChecked);
                                 },
                                 {},
                                 [this] { return view.transparentChecked; }});
    t.add(
        ID_BUTTON_PAGE_COLOR,
        {[this] { session().setBackgroundColor(argb(ribbon.color(ID_BUTTON_PAGE_COLOR))); }, opaquePage, {}});
    t.add(ID_BUTTON_PAGE_IMAGE, {[this] {
                                     const QString path = services.chooseBackgroundImage();
                                     if (!path.isEmpty()) session().setBackgroundImage(path, 0);
                                 },
                                 opaquePage,
                                 {}});
    t.add(ID_GALLERY_PATTERN, {[this] {
                                   const int i = ribbon.currentIndex(ID_GALLERY_PATTERN);
                                   const QString path = services.patternPath(i);
                                   // The pattern is applied only for a real gallery choice with a
                                   // known path. An index of -1 or an empty path leaves the
                                   // background as it is.
                                   if (i >= 0 && !path.isEmpty()) session().setBackgroundImage(path, 1);
                               },
                               opaquePage,
                               {}});
    for (int id :
         {ID_SLIDER_MARGIN_LEFT, ID_SLIDER_MARGIN_TOP, ID_SLIDER_MARGIN_RIGHT, ID_SLIDER_MARGIN_BOTTOM})
        t.add(id, {[this, id] { marginChanged(id); }, {}, {}});
}

} // namespace tessaly
